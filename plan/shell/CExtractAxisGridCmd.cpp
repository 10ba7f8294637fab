/*
 * Pairs the axis bubbles of a selection with nearby lines and builds one grid entity from the
 * positions found. CollectAxes does the pairing without prompting or changing the drawing. Execute
 * then refuses when either direction is empty and asks for an unused name; the entity and its
 * layer are created only after that, so a cancelled prompt leaves nothing behind.
 */
#include "plan/shell/CExtractAxisGridCmd.h"

#include "plan/shell/PlanCommandEntry.h"

#include "common/base/CRefusalUtil.h"
#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CGetInputUtil.h"
#include "common/drawing/CLayerUtil.h"
#include "common/drawing/CSelectUtil.h"
#include "common/base/CStringUtil.h"

#include "entities/device/CAxisNameValue.h"
#include "entities/device/OstrelRdAxisGrid.h"

#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Line.h"
#include "host/geometry/Extents3d.h"
#include "host/platform/CommandLineOutput.h"

#include <cmath>
#include <set>

namespace {

// Serves twice: as the slack added to a bubble's reach and as the largest difference in x or y at
// which a line still counts as vertical or horizontal.
constexpr double kAxisGridTolerance = 0.001;
const wchar_t* const kAxisGridLayer = L"坐标轴网";

struct AxisGridLineEnds {
    cad::Point3d start;
    cad::Point3d end;
};

// The lines of the selection in selection order, read once: a bubble looks
// through them all, so plans with many bubbles open each line only once.
std::vector<AxisGridLineEnds> AxisGridCollectLines(const cad::ObjectIdArray& ids)
{
    std::vector<AxisGridLineEnds> lines;
    for (const cad::ObjectId& id : ids) {
        cad::ObjectGuard<cad::Line> line(id, cad::OpenMode::forRead);
        if (line)
            lines.push_back({line->startPoint(), line->endPoint()});
    }
    return lines;
}

bool AxisGridIsBubble(const cad::ObjectId& id)
{
    cad::ObjectGuard<cad::BlockReference> reference(id, cad::OpenMode::forRead);
    return reference && CStringUtil::CompareNoCase(CBlockUtil::GetBlkDefName(reference.object()), L"_AXISO") == 0;
}

} // namespace

CExtractAxisGridCmd::CExtractAxisGridCmd() : m_dReachFactor(1.5) {}

CExtractAxisGridCmd::Axes CExtractAxisGridCmd::CollectAxes(const cad::ObjectIdArray& ids) const
{
    Axes axes;
    const std::vector<AxisGridLineEnds> lines = AxisGridCollectLines(ids);
    std::set<std::wstring> horizontalNames;
    std::set<std::wstring> verticalNames;
    for (const cad::ObjectId& id : ids) {
        if (!AxisGridIsBubble(id))
            continue;
        std::wstring name;
        if (!CBlockUtil::GetAttributeValue(id, L"A", name))
            continue;
        // A name counts once across both directions, so an axis with a bubble at each end gives
        // one entry. The name is recorded only when a line yields a position; a first bubble
        // without such a line leaves it free for the second.
        if (horizontalNames.contains(name) || verticalNames.contains(name))
            continue;
        cad::Extents3d extents;
        CBlockUtil::GetBlkRefExtent(id, extents);
        // Half the width of the block's extents. It is stored before a line is looked for, so a
        // bubble that finds none still sets the radius.
        axes.radius = (extents.maxPoint().x - extents.minPoint().x) * 0.5;
        const cad::Point3d centre((extents.minPoint().x + extents.maxPoint().x) / 2.0,
                                  (extents.minPoint().y + extents.maxPoint().y) / 2.0,
                                  (extents.minPoint().z + extents.maxPoint().z) / 2.0);
        // With a radius of 400 and the factor 1.5 the reach is 600.001, so a line that ends on the
        // circle, 400 from the centre, is well inside it.
        const double reach = axes.radius * m_dReachFactor + kAxisGridTolerance;
        for (const AxisGridLineEnds& line : lines) {
            // One end within reach is enough; a line is passed over only when both ends are too
            // far away.
            if (line.start.distanceTo(centre) >= reach && line.end.distanceTo(centre) >= reach)
                continue;
            // A line from (3000, 0) to (3000, 9000) has equal x at both ends and gives a
            // horizontal axis at 3000.
            if (std::abs(line.start.x - line.end.x) < kAxisGridTolerance) {
                if (!horizontalNames.contains(name)) {
                    axes.horizontal.emplace_back(name.c_str(), line.start.x);
                    horizontalNames.insert(name);
                }
            } else if (std::abs(line.start.y - line.end.y) < kAxisGridTolerance && !verticalNames.contains(name)) {
                axes.vertical.emplace_back(name.c_str(), line.start.y);
                verticalNames.insert(name);
            }
            // The first line within reach ends the search, so the selection order decides when
            // several lines end near one bubble.
            break;
        }
    }
    return axes;
}

void CExtractAxisGridCmd::Execute()
{
    cad::ObjectIdArray ids;
    if (!CSelectUtil::PromptSelectEnts(L"\n选择天正的坐标轴图块和线:", ids) || ids.empty())
        return;
    const Axes axes = CollectAxes(ids);
    if (axes.horizontal.empty()) {
        CRefusalUtil::Print(L"\n没有找到水平坐标!", L"no axis grid was extracted: the selection holds no horizontal axis");
        return;
    }
    if (axes.vertical.empty()) {
        CRefusalUtil::Print(L"\n没有找到垂直坐标!", L"no axis grid was extracted: the selection holds no vertical axis");
        return;
    }
    std::wstring name;
    if (!PromptGridName(name))
        return;

    auto* grid = new OstrelRdAxisGrid();
    grid->HorizontalAxiss(axes.horizontal);
    grid->VerticalAxiss(axes.vertical);
    grid->setColorIndex(2);
    grid->Radius(axes.radius);
    grid->ShowInternalGrid(true);
    grid->Hal(kHorizontalAxisBoth);
    grid->Val(kVerticalAxisBoth);
    grid->SetAGName(name.c_str());
    // The layer has to exist before the entity is posted to it.
    CLayerUtil::CreateIfNotExist(kAxisGridLayer, 7, cad::workingDatabase());
    CDwgDatabaseUtil::PostToModelSpace(grid, kAxisGridLayer);
}

bool CExtractAxisGridCmd::PromptGridName(std::wstring& strName)
{
    std::wstring last;
    while (CGetInputUtil::GetString(L"\n坐标轴网的名称:", last.c_str(), strName)) {
        if (!GridNameExists(strName))
            return true;
        cad::printToCommandLine(L"\n指定的轴网名称已经存在, 请重新输入!");
        // The rejected name goes back into the next prompt, so the user can alter it rather than
        // type it again.
        last = strName;
    }
    return false;
}

// Goes through the entities of the working database and skips those that do not open as an axis
// grid. Case is ignored, so "a1" is refused when "A1" exists.
bool CExtractAxisGridCmd::GridNameExists(const std::wstring& strName)
{
    for (const cad::ObjectId& id : CDwgDatabaseUtil::GetAllEntityIds(nullptr, cad::workingDatabase())) {
        cad::ObjectGuard<OstrelRdAxisGrid> grid(id, cad::OpenMode::forRead);
        if (grid && CStringUtil::CompareNoCase(grid->GetAGName(), strName) == 0)
            return true;
    }
    return false;
}

void RunExtractAxisGrid()
{
    RunPlanCommand<CExtractAxisGridCmd>();
}
