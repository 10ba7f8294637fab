/*
 * Totals hatch areas and curve lengths by layer and block references by name within a closed
 * polyline. Execute settles the output kind and checks the boundary and the output target before
 * any measuring. It then sorts the model-space entities near the boundary into three id lists, and
 * one listing method works through each list. These methods write through shared helpers that
 * either append to one text buffer or fill the next Excel row. The order of the calls is therefore
 * the order of the report, and the text file is saved only at the end.
 */
#include "common/commands/CListQuantitiesCmd.h"

#include "common/base/CAppDirectoryUtil.h"
#include "common/base/CConvertUtil.h"
#include "common/base/CExcelUtil.h"
#include "common/base/CRefusalUtil.h"
#include "common/base/CTextFileUtil.h"
#include "common/drawing/CEntityUtil.h"
#include "common/drawing/CExtentUtil.h"
#include "common/drawing/CGetInputUtil.h"
#include "common/drawing/CHatchUtil.h"
#include "common/drawing/CLayerUtil.h"
#include "common/drawing/CSelectUtil.h"
#include "common/geometry/CCurveUtil.h"
#include "common/geometry/CPolylineUtil.h"
#include "host/data/ExcelApplication.h"
#include "host/database/BlockTableRecord.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Hatch.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/Polyline.h"
#include "host/database/entities/Polyline2d.h"
#include "host/geometry/Plane.h"
#include "host/platform/Clock.h"
#include "host/platform/CommandLineOutput.h"
#include "host/platform/Format.h"
#include "host/platform/Path.h"
#include "host/platform/Shell.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>

namespace {

// Points are judged inside, on or outside the boundary at this tolerance.
constexpr double kQuantityPointTol = 1e-7;
// Smaller curve parts and smaller layer totals are left out.
constexpr double kQuantityMinPart = 1e-4;
constexpr double kQuantityMinTotal = 0.001;
// Fitted 2D polylines are measured along samples this far apart.
constexpr double kQuantitySampleStep = 1.0;

// Rounding noise of a zero area must not print as "-0".
std::wstring QuantityText(double value)
{
    // A value such as -0.0003 becomes a plain 0, while -0.0005 is passed on unchanged.
    return CConvertUtil::ToString(std::abs(value) < 0.0005 ? 0.0 : value, 3, true);
}

int QuantityPointRelation(const cad::Polyline* pBoundary, const cad::Point3d& pt)
{
    // Z is dropped, so the test is made in plan. The callers read a negative result as outside, 0
    // as on the boundary and a positive one as inside.
    return CPolylineUtil::PtRelationToPoly(pBoundary, cad::Point2d(pt.x, pt.y), kQuantityPointTol);
}

void DeleteLoops(std::vector<cad::Polyline*>& loops)
{
    // The vectors handed in own their polylines, which are not in the drawing, so they must be
    // deleted here; clearing leaves no dangling pointers behind.
    for (cad::Polyline* loop : loops)
        delete loop;
    loops.clear();
}

void RefuseOutputFile(const std::wstring& path)
{
    CRefusalUtil::Print(cad::format(L"文件%s已经被打开，必须关闭它之后才能继续执行!\n", path.c_str()),
                        L"no quantities were listed: " + path + L" could not be written");
}

} // namespace

void CListQuantitiesCmd::Execute()
{
    if (!CGetInputUtil::GetKeyword(L"指定输出方式[文本文件(T)/Excel文件(E)]", L"T E", L"文本文件(T)", 0,
                                   m_nOutputKind))
        return;
    cad::printToCommandLine(L"\n请注意: \n(1)对于要统计面积的图案填充，请确保它的边界没有两层以上的嵌套(也就是最多包含一层内边界).");
    cad::printToCommandLine(L"\n(2)如果您的图形中包含了二维多段线(多段线拟合之后的结果), 统计时将对其按长度为1进行采样统计长度.");
    cad::Entity* pEnt = nullptr;
    if (!CSelectUtil::PromptSelectEntity(L"\n选择多段线:", pEnt, cad::Polyline::desc()))
        return;
    // The boundary is measured against a copy, so no query moves it.
    const std::unique_ptr<cad::Polyline> pBoundary(static_cast<cad::Polyline*>(pEnt->clone()));
    // The id is taken before the entity is closed, so that CollectEntities can leave the boundary
    // itself out of the lengths.
    const cad::ObjectId boundaryId = pEnt->objectId();
    pEnt->close();
    if (!pBoundary->isClosed()) {
        CRefusalUtil::Print(L"多段线必须闭合!", L"no quantities were listed: the boundary chosen is not closed");
        return;
    }
    // Paths shown to the user carry one separator, the host's own.
    m_strOutputPath = CAppDirectoryUtil::GetCurrentDirectoryW(ThisModuleInstance()) + L"/ListResult.txt";
    // 1 stands for the Excel choice, the second keyword; the other value means the text file.
    if (m_nOutputKind == 1) {
        if (!CExcelUtil::RunExcelApp(m_excelApp, false, false))
            return;
        std::shared_ptr<cad::ExcelWorkbook> workbook;
        CExcelUtil::NewWorkBook(m_excelApp, workbook);
        CExcelUtil::GetActiveWorkSheet(workbook, m_sheet);
    } else if (!std::ofstream(cad::fsPath(m_strOutputPath), std::ios::app)) {
        RefuseOutputFile(m_strOutputPath);
        return;
    }
    cad::Extents3d extents;
    pBoundary->getGeomExtents(extents);
    CollectEntities(extents, boundaryId);
    ListHatchAreas(pBoundary.get());
    ListCurveLengths(pBoundary.get());
    ListBlockReferences(pBoundary.get());
    // The Excel result is shown once it is complete and left open for the user; the text file is
    // not written in this case.
    if (m_nOutputKind == 1) {
        m_excelApp->setVisible(true);
        return;
    }
    if (!SaveTextFile()) {
        RefuseOutputFile(m_strOutputPath);
        return;
    }
    cad::sleepMilliseconds(1000);
    cad::shellOpen(m_strOutputPath, L"list of quantities");
}

void CListQuantitiesCmd::CollectEntities(const cad::Extents3d& boundaryExtents, const cad::ObjectId& boundaryId)
{
    cad::ObjectIdArray ids;
    {
        // The block limits how long model space stays open: the ids are copied out and it is
        // closed before any entity is opened.
        cad::ObjectGuard<cad::BlockTableRecord> space(cad::workingDatabase()->modelSpaceId(), cad::OpenMode::forRead);
        if (!space)
            return;
        ids = space->entityIds();
    }
    for (const cad::ObjectId& id : ids) {
        if (id == boundaryId)
            continue;
        // Write access leaves out what lies on locked layers.
        cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forWrite);
        cad::Extents3d extents;
        // A cheap test on bounding boxes that spares the exact geometry for distant entities.
        // Entities without extents drop out here as well.
        if (!entity || entity->getGeomExtents(extents) != cad::Status::ok ||
            !CExtentUtil::Intersect(extents, boundaryExtents))
            continue;
        // What is neither curve, hatch nor block reference falls through and is not counted. Only
        // ids are kept, so the listing methods open the entities again for read.
        if (cad::Curve::cast(entity.object()))
            m_curveIds.push_back(id);
        else if (cad::Hatch::cast(entity.object()))
            m_hatchIds.push_back(id);
        else if (cad::BlockReference::cast(entity.object()))
            m_blockRefIds.push_back(id);
    }
}

double CListQuantitiesCmd::GetAreaInside(const cad::Polyline* pBoundary, const cad::Polyline* pLoop)
{
    // The overlap may fall into several separate loops, whose areas are added: parts of 3 and 2
    // give 5. The loops returned are owned here and deleted after measuring.
    std::vector<cad::Polyline*> common = CPolylineUtil::GetIntersectPolys(pBoundary, pLoop);
    double area = 0;
    for (const cad::Polyline* pl : common) {
        double part = 0;
        pl->getArea(part);
        area += part;
    }
    DeleteLoops(common);
    return area;
}

void CListQuantitiesCmd::ListHatchAreas(const cad::Polyline* pBoundary)
{
    std::map<std::wstring, double> areas;
    for (const cad::ObjectId& id : m_hatchIds) {
        cad::ObjectGuard<cad::Hatch> hatch(id, cad::OpenMode::forRead);
        if (!hatch)
            continue;
        std::vector<cad::Polyline*> outer, inner;
        CHatchUtil::GetBoundaryPolylines(hatch.object(), outer, inner);
        double area = 0;
        // Holes are clipped by the boundary just like the outer loops, so a cut hatch stays
        // consistent. If half of a 100 area with a centred hole of 30 lies inside, the sum is 50 -
        // 15 = 35.
        for (const cad::Polyline* loop : outer)
            area += GetAreaInside(pBoundary, loop);
        for (const cad::Polyline* loop : inner)
            area -= GetAreaInside(pBoundary, loop);
        DeleteLoops(outer);
        DeleteLoops(inner);
        // The map entry is created even for an area of 0, so the layer still appears in the list.
        areas[hatch->layer()] += area;
    }
    WriteLine(L"面积统计结果:\n");
    // With a minimum of -1 a total of 0 is still printed, unlike in the list of lengths.
    WriteValues(areas, -1);
    SkipExcelRow();
}

// Cuts the curve where it meets the boundary and adds up the pieces whose midpoints are not
// outside. A line from x = 0 to 10 through a boundary spanning 2 to 6 gives pieces of 2, 4 and 4
// with midpoints 1, 4 and 8, so the result is 4. bOnBoundary tells the caller that the counted
// length lies on the boundary itself.
double CListQuantitiesCmd::GetLengthInside(const cad::Polyline* pBoundary, const cad::Curve* pCurve,
                                           bool& bOnBoundary)
{
    bOnBoundary = false;
    cad::Point3dArray points;
    // A failed intersection counts as length 0, with the flag left false.
    if (pCurve->intersectWith(pBoundary, cad::Intersect::onBothOperands, cad::Plane::kXYPlane, points) !=
        cad::Status::ok)
        return 0;
    const cad::DoubleArray params = CCurveUtil::GetParams(pCurve, points, false);
    // Without a cutting point the curve does not change sides, so one midpoint decides for its
    // whole length. A curve lying on the boundary counts in full.
    if (params.empty()) {
        const int relation = QuantityPointRelation(pBoundary, CCurveUtil::GetMiddlePoint(pCurve));
        bOnBoundary = relation == 0;
        return relation >= 0 ? CCurveUtil::GetLength(pCurve) : 0;
    }
    cad::EntityArray pieces;
    // If the split fails, a clone of the whole curve stands in as the only piece and is judged by
    // its midpoint. Cloning keeps the clean-up below uniform, since it deletes all the pieces and
    // must not touch the drawing's own curve.
    if (pCurve->getSplitCurves(params, pieces) != cad::Status::ok || pieces.empty()) {
        CEntityUtil::DeleteEnts(pieces);
        pieces = {static_cast<cad::Entity*>(pCurve->clone())};
    }
    // Starts true and is cleared by the first piece found off the boundary, so a curve that only
    // partly follows it is not flagged.
    bOnBoundary = true;
    double length = 0;
    for (const cad::Entity* piece : pieces) {
        const auto* curve = cad::Curve::cast(piece);
        if (!curve)
            continue;
        const int relation = QuantityPointRelation(pBoundary, CCurveUtil::GetMiddlePoint(curve));
        if (relation >= 0)
            length += CCurveUtil::GetLength(curve);
        if (relation != 0)
            bOnBoundary = false;
    }
    CEntityUtil::DeleteEnts(pieces);
    return length;
}

// Replaces the curve by short chords and clips each of them with GetLengthInside. The result is
// the chord length, slightly below the true length on curved stretches.
double CListQuantitiesCmd::GetSampledLengthInside(const cad::Polyline* pBoundary, const cad::Curve* pCurve)
{
    cad::Point3dArray points;
    cad::Point3d ptStart;
    pCurve->getStartPoint(ptStart);
    // With no crossings and the start outside, the whole curve is outside and the sampling can be
    // spared. A failed intersection does not take this way out, because its empty point list
    // proves nothing.
    if (pBoundary->intersectWith(pCurve, cad::Intersect::onBothOperands, cad::Plane::kXYPlane, points) ==
            cad::Status::ok &&
        points.empty() && QuantityPointRelation(pBoundary, ptStart) < 0)
        return 0;
    const cad::Point3dArray samples = CCurveUtil::GetSamplePoints(pCurve, kQuantitySampleStep);
    double length = 0;
    // Starts at 1 because a chord needs the sample before it: five samples give four chords, and
    // fewer than two give 0.
    for (std::size_t i = 1; i < samples.size(); ++i) {
        const cad::Line piece(samples[i - 1], samples[i]);
        // The flag is required by the call but not used, so sampled curves do not appear in the
        // overlap notes.
        bool onBoundary = false;
        length += GetLengthInside(pBoundary, &piece, onBoundary);
    }
    return length;
}

void CListQuantitiesCmd::ListCurveLengths(const cad::Polyline* pBoundary)
{
    std::map<std::wstring, double> lengths;
    cad::ObjectIdArray onBoundaryIds;
    for (const cad::ObjectId& id : m_curveIds) {
        cad::ObjectGuard<cad::Curve> curve(id, cad::OpenMode::forRead);
        if (!curve)
            continue;
        double length = 0;
        if (cad::Polyline2d::cast(curve.object())) {
            length = GetSampledLengthInside(pBoundary, curve.object());
        } else {
            bool onBoundary = false;
            length = GetLengthInside(pBoundary, curve.object(), onBoundary);
            // Noted whatever its length, so a curve too short for the totals can still be named in
            // the overlap list.
            if (onBoundary)
                onBoundaryIds.push_back(id);
        }
        if (length > kQuantityMinPart)
            lengths[curve->layer()] += length;
    }
    WriteLine(L"\n长度统计结果:\n");
    WriteValues(lengths, kQuantityMinTotal);
    SkipExcelRow();
    // Without overlapping curves the notice and its closing separator are left out.
    if (onBoundaryIds.empty())
        return;
    WriteLine(L"请注意, 下面的线与多段线(部分)重叠, 其长度也被统计到结果中:");
    for (std::size_t i = 0; i < onBoundaryIds.size(); ++i) {
        cad::ObjectGuard<cad::Curve> curve(onBoundaryIds[i], cad::OpenMode::forRead);
        if (!curve)
            continue;
        cad::Point3d s, e;
        CCurveUtil::GetStartAndEndPoint(curve.object(), s, e);
        // The number comes from the position in the list, so a curve that cannot be reopened
        // leaves a gap in the numbering. The leading line break ends the previous line in the text
        // file; in Excel it is trimmed off.
        WriteLine(cad::format(L"\n(%d)图层: %s, 起点: (%.4f,%.4f,%.4f), 终点: (%.4f,%.4f,%.4f)",
                              static_cast<int>(i + 1), curve->layer().c_str(), s.x, s.y, s.z, e.x, e.y, e.z));
    }
    // Leaves a gap before the next section: a skipped row in Excel, or the line break that the
    // last text entry still lacks.
    if (m_nOutputKind == 1)
        SkipExcelRow();
    else
        WriteLine(L"\n");
}

void CListQuantitiesCmd::ListBlockReferences(const cad::Polyline* pBoundary)
{
    const cad::ObjectIdArray visibleLayers = CLayerUtil::GetVisibleLayers();
    // Shown, hidden, total.
    std::map<std::wstring, std::array<int, 3>> counts;
    for (const cad::ObjectId& id : m_blockRefIds) {
        cad::ObjectGuard<cad::BlockReference> ref(id, cad::OpenMode::forRead);
        if (!ref)
            continue;
        const cad::Point3d pt = ref->position();
        // The insertion point alone decides, so a block reaching into the boundary from an
        // insertion point outside is not counted.
        if (!CPolylineUtil::IsIn(pBoundary, cad::Point2d(pt.x, pt.y), kQuantityPointTol))
            continue;
        cad::ObjectGuard<cad::BlockTableRecord> block(ref->blockTableRecord(), cad::OpenMode::forRead);
        if (!block)
            continue;
        // Shown or hidden depends on the reference's own layer, not on the layers of the entities
        // inside the block.
        const bool shown = std::find(visibleLayers.begin(), visibleLayers.end(), ref->layerId()) != visibleLayers.end();
        // A name met for the first time starts with three zeros. Three references of one block,
        // one of them on a layer not visible, end as 2, 1 and 3.
        std::array<int, 3>& count = counts[block->getName()];
        ++count[shown ? 0 : 1];
        ++count[2];
    }
    WriteLine(L"\n块参照统计结果:\n");
    for (const auto& [name, count] : counts) {
        const std::wstring text = cad::format(L"显示%d个 隐藏%d个 合计%d个", count[0], count[1], count[2]);
        if (m_nOutputKind == 1)
            WriteCells(name, text);
        else
            WriteLine(name + L" : " + text + L"\n");
    }
}

void CListQuantitiesCmd::WriteValues(const std::map<std::wstring, double>& values, double minimum)
{
    for (const auto& [layer, value] : values) {
        // A value equal to the minimum is left out too.
        if (value <= minimum)
            continue;
        if (m_nOutputKind == 1)
            WriteCells(layer, QuantityText(value));
        else
            WriteLine(layer + L" : " + QuantityText(value) + L"\n");
    }
}

void CListQuantitiesCmd::WriteLine(const std::wstring& text)
{
    // The text is appended as it stands, so the callers supply the line breaks themselves.
    if (m_nOutputKind != 1) {
        m_strText += text;
        return;
    }
    // A call fills one cell in Excel, so line breaks at both ends are cut off while inner ones
    // stay. Text made up of line breaks alone has no first character to find; it gives an empty
    // cell and still uses up a row.
    const std::size_t first = text.find_first_not_of(L'\n');
    const std::size_t last = text.find_last_not_of(L'\n');
    CExcelUtil::SetCellValue(m_sheet, m_nExcelRow++, 1,
                             first == std::wstring::npos ? std::wstring() : text.substr(first, last - first + 1));
}

void CListQuantitiesCmd::WriteCells(const std::wstring& first, const std::wstring& second)
{
    if (m_nOutputKind != 1) {
        m_strText += first + second;
        return;
    }
    // The row advances with the second cell only, which keeps the name and its value side by side.
    CExcelUtil::SetCellValue(m_sheet, m_nExcelRow, 1, first);
    CExcelUtil::SetCellValue(m_sheet, m_nExcelRow++, 2, second);
}

void CListQuantitiesCmd::SkipExcelRow()
{
    // Blank rows separate the sections in Excel; the text output gets its gaps from the line
    // breaks in the headings.
    if (m_nOutputKind == 1)
        ++m_nExcelRow;
}

// GBK with CR LF, written whole through a temporary file.
bool CListQuantitiesCmd::SaveTextFile() const
{
    // Cuts the buffer at its line breaks, which are not kept in the pieces. "A\n\nB" gives "A", an
    // empty line and "B".
    std::vector<std::wstring> lines;
    std::size_t start = 0;
    for (std::size_t end = m_strText.find(L'\n'); end != std::wstring::npos; end = m_strText.find(L'\n', start)) {
        lines.push_back(m_strText.substr(start, end - start));
        start = end + 1;
    }
    // Picks up a last line without a line break. If the text ends with one, start equals the size
    // and no extra empty line is added.
    if (start < m_strText.size())
        lines.push_back(m_strText.substr(start));
    return CTextFileUtil::Save(m_strOutputPath, lines, false);
}
