/*
 * Splits a list of drawing files into separate sheet files. Run reads each file into a database of
 * its own and hands it to SplitDrawing, which has the areas found, then named, then written
 * through a CSheetWriter. The plot-layout mode leaves that path early and goes to CLayoutSplitUtil
 * instead. Run stores its list in m_runPaths before the first drawing, because SplitDrawing builds
 * the writer's list of protected files from it.
 */
#include "compare/CBatchSplitter.h"

#include "compare/CLayoutSplitUtil.h"
#include "compare/CSheetFileName.h"
#include "compare/CSheetWindowUtil.h"
#include "compare/CSheetWriter.h"

#include "common/base/CRefusalUtil.h"
#include "common/base/CStringUtil.h"
#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CDwgDatabaseUtil.h"

#include "host/database/BlockTableRecord.h"
#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/Attribute.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Polyline.h"
#include "host/database/entities/Text.h"
#include "host/geometry/Extents3d.h"
#include "host/platform/CommandLineOutput.h"

#include <memory>

namespace {

constexpr double kSheetGroupingTolerance = 1e-7;

// False both for an entity that does not open and for one without extents; the extents are then
// not to be used.
bool ExtentsOf(cad::ObjectId id, cad::Extents3d& extents)
{
    cad::ObjectGuard<cad::Entity> ent(id, cad::OpenMode::forRead);
    return ent && ent->getGeomExtents(extents) == cad::Status::ok;
}

// The first area holding the centre of the extents; null when none does.
CSheetWindow* AreaAround(std::vector<CSheetWindow>& areas, const cad::Extents3d& extents)
{
    const double x = (extents.minPoint().x + extents.maxPoint().x) / 2;
    const double y = (extents.minPoint().y + extents.maxPoint().y) / 2;
    for (CSheetWindow& area : areas)
        if (area.Contains(x, y))
            return &area;
    return nullptr;
}

// RunPrefix(2, 5) gives "第2个文件(共5个):", which the callers put before each status text.
std::wstring RunPrefix(int number, int count)
{
    return L"第" + std::to_wstring(number) + L"个文件(共" + std::to_wstring(count) + L"个):";
}

} // namespace

// The callback is called without a test for empty, so it must hold a function.
CBatchSplitter::CBatchSplitter(const CSplitSettings& settings, Progress progress)
    : m_settings(settings), m_progress(std::move(progress))
{
}

std::vector<CSheetWindow> CBatchSplitter::FindAreas(cad::Database* pDb) const
{
    std::vector<CSheetWindow> areas;
    cad::Extents3d extents;
    switch (m_settings.m_nSplitMode) {
    case CSplitSettings::kPolylinesOnLayer:
        // Whatever on the layer does not open as a polyline, or has no extents, gives no area.
        for (const cad::ObjectId& id : CDwgDatabaseUtil::GetAllEntityIds(m_settings.m_strLayerName.c_str(), pDb)) {
            cad::ObjectGuard<cad::Polyline> polyline(id, cad::OpenMode::forRead);
            if (polyline && polyline->getGeomExtents(extents) == cad::Status::ok)
                areas.emplace_back(extents);
        }
        break;
    case CSplitSettings::kTitleBlocks: {
        std::vector<std::wstring> names;
        CStringUtil::Split(m_settings.m_strBlockName, L",", names, true);
        for (const std::wstring& name : names) {
            // A name without a readable block definition is passed over; the remaining names still
            // give areas.
            cad::ObjectGuard<cad::BlockTableRecord> block(CBlockUtil::GetBlkDefId(name, pDb), cad::OpenMode::forRead);
            cad::ObjectIdArray references;
            if (!block || block->getBlockReferenceIds(references) != cad::Status::ok)
                continue;
            for (const cad::ObjectId& id : references)
                if (ExtentsOf(id, extents))
                    areas.emplace_back(extents);
        }
        break;
    }
    case CSplitSettings::kByPosition: CSheetWindowUtil::FindSheetsByPosition(pDb, areas, kSheetGroupingTolerance); break;
    // The plot-layout mode ends here with no areas; SplitDrawing turns it off to the layouts
    // before calling this.
    default: break;
    }
    return areas;
}

void CBatchSplitter::NameAreas(cad::Database* pDb, const std::wstring& path, std::vector<CSheetWindow>& areas) const
{
    std::wstring folder, title;
    CSheetFileName::SplitSourcePath(path, folder, title);
    const std::wstring& rule = m_settings.m_strNumberRule;
    // Names from the drawing's texts stay in its folder (CSheetFileName); a
    // text that cleans to nothing leaves the area's default name.
    auto nameAfter = [&](CSheetWindow* area, const std::wstring& text) {
        // The area is null when the text lies outside all of them. A later match in the same area
        // overwrites an earlier one, so the last one found names the sheet.
        if (area && !CSheetFileName::Clean(text).empty())
            area->m_strPath = CSheetFileName::InFolder(folder, text, title);
    };
    // An empty rule would be found in every text, so it has to switch the search off altogether.
    if (!rule.empty()) {
        for (const cad::ObjectId& id : CDwgDatabaseUtil::GetAllEntityIds(nullptr, pDb)) {
            cad::ObjectGuard<cad::Entity> ent(id, cad::OpenMode::forRead);
            cad::Extents3d extents;
            if (!ent || ent->getGeomExtents(extents) != cad::Status::ok)
                continue;
            if (const auto* text = cad::Text::cast(ent.object());
                text && text->textString().find(rule) != std::wstring::npos) {
                nameAfter(AreaAround(areas, extents), text->textString());
            } else if (const auto* reference = cad::BlockReference::cast(ent.object())) {
                // An attribute is placed by the extents of its whole block reference, not by its
                // own position.
                for (const cad::ObjectId& attributeId : reference->attributeIds()) {
                    cad::ObjectGuard<cad::Attribute> attribute(attributeId, cad::OpenMode::forRead);
                    if (attribute && attribute->textString().find(rule) != std::wstring::npos)
                        nameAfter(AreaAround(areas, extents), attribute->textString());
                }
            }
        }
    }
    // The number is the area's place in the list, not a count of the unnamed ones: of three areas
    // with the second named by a text, the others end in -1 and -3. Reordering the areas changes
    // these names.
    for (size_t k = 0; k < areas.size(); ++k)
        if (areas[k].m_strPath.empty())
            areas[k].m_strPath = folder + title + L"-" + std::to_wstring(k + 1) + L".dwg";
}

int CBatchSplitter::SplitDrawing(cad::Database* pDb, const std::wstring& path, const std::wstring& prefix)
{
    m_progress(20, prefix + L"获取拆分区域...");
    // No sheet replaces a drawing of the run, split already or still to be.
    std::vector<std::wstring> sources = m_runPaths;
    // Keeps the source protected even when this is called outside Run, with m_runPaths still
    // empty.
    sources.push_back(path);
    const CSheetWriter writer(sources);
    if (m_settings.m_nSplitMode == CSplitSettings::kPlotLayouts)
        return CLayoutSplitUtil::SplitByLayouts(pDb, path, prefix, m_progress, writer);
    std::vector<CSheetWindow> areas = FindAreas(pDb);
    NameAreas(pDb, path, areas);
    // Every area counts but those whose sheet was refused or could not be
    // written. The extents are read once for all areas.
    const auto boxes = CSheetWindowUtil::GetModelSpaceBoxes(pDb);
    int written = 0;
    for (size_t j = 0; j < areas.size(); ++j) {
        // The bar runs from 40 to 100: four areas give 55, 70, 85 and 100. Multiplying before the
        // integer division matters, as (j + 1) / size alone stays 0 until the last area.
        m_progress(40 + static_cast<int>(60 * (j + 1) / areas.size()), prefix + L"拆分文件...");
        written += writer.WriteWindow(pDb, boxes, areas[j]);
    }
    return written;
}

void CBatchSplitter::Run(const std::vector<std::wstring>& paths)
{
    m_runPaths = paths;
    const int count = static_cast<int>(paths.size());
    for (int i = 0; i < count; ++i) {
        const std::wstring prefix = RunPrefix(i + 1, count);
        m_progress(0, prefix + L"打开文件...");
        // The database is freed at the end of each pass, also on continue, so only one drawing of
        // the run is held here at a time.
        auto db = std::make_unique<cad::Database>(false, true);
        // An unreadable file costs only its own sheets; the run goes on with the next.
        if (db->readDwgFile(paths[i], cad::FileShareMode::denyNone, false) != cad::Status::ok) {
            CRefusalUtil::Print(L"文件\"" + paths[i] + L"\"打开失败.");
            continue;
        }
        const int written = SplitDrawing(db.get(), paths[i], prefix);
        cad::print(L"\n文件\"%s\"拆分成%d个文件.", paths[i].c_str(), written);
    }
    m_progress(100, L"完成.");
}
