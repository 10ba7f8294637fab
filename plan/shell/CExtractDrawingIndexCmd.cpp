/*
 * Numbers the selected frames in reading order and draws a table that lists them. BuildIndex
 * settles the scale, frames, prefix and insertion point first, so cancelling a prompt leaves the
 * drawing unchanged. It then sorts the frames, writes each number into its frame and collects
 * pairs of number and name, which PostIndexTable turns into rows.
 */
#include "plan/shell/CExtractDrawingIndexCmd.h"

#include "plan/shell/PlanCommandEntry.h"

#include "plan/shell/CDrawingFrameUtil.h"

#include "common/base/CRefusalUtil.h"
#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CDwgScaleUtil.h"
#include "common/drawing/CGetInputUtil.h"
#include "common/drawing/CGetPointUtil.h"
#include "common/table/OstrelDwgRegionTable.h"

#include "host/database/Database.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kIndexRowTolerance = 1e-5;
const wchar_t* const kIndexHeaders[] = {L"序号", L"图纸名称", L"张数", L"图号", L"备注"};

struct IndexFrame {
    cad::ObjectId id;
    cad::Point3d position;
};

// Of two frames' insertion points, whether a comes first in reading order:
// on one row (y within the tolerance) the left one, else the upper one.
bool IsBeforeInReadingOrder(const cad::Point3d& a, const cad::Point3d& b)
{
    // With a tolerance this order is not transitive over many rows: a may share a row with b, and
    // b with c, while a and c do not. A sort over all frames needs the grouping in SortFrames; the
    // comparison alone suits only frames of one row.
    if (std::abs(a.y - b.y) < kIndexRowTolerance)
        return a.x < b.x;
    return a.y > b.y;
}

} // namespace

void CExtractDrawingIndexCmd::Execute()
{
    BuildIndex();
}

void CExtractDrawingIndexCmd::SortFrames(cad::ObjectIdArray& frames)
{
    // The insertion points are read once up front, so the sorts compare stored values and do not
    // go back to the blocks.
    std::vector<IndexFrame> placed;
    for (const cad::ObjectId& id : frames)
        placed.push_back({id, CBlockUtil::GetInsertPoint(id)});
    std::stable_sort(placed.begin(), placed.end(),
                     [](const IndexFrame& a, const IndexFrame& b) { return a.position.y > b.position.y; });
    frames.clear();
    for (auto rowStart = placed.begin(); rowStart != placed.end();) {
        // A row is measured from its topmost frame, not from neighbour to neighbour. With y at 10,
        // 9.999995 and 9.999988 the second frame joins the row, while the third is 0.000012 below
        // the top and starts a new one.
        const double rowY = rowStart->position.y;
        const auto rowEnd = std::find_if(rowStart, placed.end(), [rowY](const IndexFrame& frame) {
            return std::abs(frame.position.y - rowY) >= kIndexRowTolerance;
        });
        // Within one row the reading order is that of x.
        std::stable_sort(rowStart, rowEnd, [](const IndexFrame& a, const IndexFrame& b) {
            // Every y in the row lies within the tolerance below rowY, so any two differ by less
            // than that and the comparison comes down to x.
            return IsBeforeInReadingOrder(a.position, b.position);
        });
        for (auto frame = rowStart; frame != rowEnd; ++frame)
            frames.push_back(frame->id);
        rowStart = rowEnd;
    }
}

bool CExtractDrawingIndexCmd::CompareFramePosition(const cad::ObjectId& a, const cad::ObjectId& b)
{
    return IsBeforeInReadingOrder(CBlockUtil::GetInsertPoint(a), CBlockUtil::GetInsertPoint(b));
}

cad::ObjectId CExtractDrawingIndexCmd::PostIndexTable(
    const std::vector<std::pair<std::wstring, std::wstring>>& entries, double dTextHeight,
    const cad::Point3d& ptInsert)
{
    auto* table = new OstrelDwgRegionTable();
    // Two rows come on top of the entries, the header and the cover sheet, so 3 frames make 5
    // rows.
    const int rows = static_cast<int>(entries.size()) + 2;
    table->SetRowColumnCount(rows, 5);
    for (int column = 0; column < 5; ++column)
        table->SetCellText(0, column, kIndexHeaders[column]);
    table->SetConstantTextHeight(dTextHeight);
    table->SetConstantHorAlignment(CTableCell::kLeftAlignment);
    table->SetConstantWidthFactor(0.7);
    for (int column = 0; column < 5; ++column)
        table->SetCellHorAlignment(0, column, CTableCell::kCenterAlignment);
    table->SetCellText(1, 0, L"1");
    table->SetCellText(1, 1, L"封面");
    table->SetCellText(1, 2, L"1");
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const int row = static_cast<int>(i) + 2;
        // The row index doubles as the sequence number: the cover has 1 in row 1, so the first
        // frame, in row 2, gets 2.
        table->SetCellText(row, 0, std::to_wstring(row));
        table->SetCellText(row, 1, entries[i].second);
        table->SetCellText(row, 2, L"1");
        table->SetCellText(row, 3, entries[i].first);
    }
    // Sizing waits until the texts, their height and width factor are set, because the cell sizes
    // depend on them.
    table->AutoSize(true, true);
    table->SetInsertPoint(ptInsert);
    return CDwgDatabaseUtil::PostToModelSpace(table);
}

void CExtractDrawingIndexCmd::BuildIndex()
{
    int infoScale = 1;
    int labelScale = 1;
    if (!CDwgScaleUtil::GetScale(infoScale, labelScale, cad::workingDatabase())) {
        CDwgScaleUtil::RefuseWithoutScale(L"\n绘图比例未设置,请设置绘图比例后重试.");
        return;
    }
    cad::ObjectIdArray frames;
    if (!CDrawingFrameUtil::SelectFrames(L"\n选择多个图框:", frames))
        return;
    // SelectFrames has succeeded here, so an empty list means that things were selected but none
    // of them was a frame.
    if (frames.empty()) {
        CRefusalUtil::Print(L"\n没有选择图框实体!", L"no drawing index was made: the selection holds no drawing frame");
        return;
    }
    std::wstring prefix;
    cad::Point3d insertPoint;
    if (!CGetInputUtil::GetString(L"\n输入编号前缀:", L"编号前缀", prefix) ||
        !CGetPointUtil::GetPoint(L"\n选择目录插入点:", insertPoint))
        return;
    SortFrames(frames);
    std::vector<std::pair<std::wstring, std::wstring>> entries;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        // Numbering starts at 1 for the first frame, so with the prefix "A" it becomes "A-1",
        // although its sequence number in the table is 2.
        const std::wstring number = prefix + L"-" + std::to_wstring(i + 1);
        CBlockUtil::SetBlockRefAttribute(frames[i], L"DRAWINGNUM", number);
        std::wstring name;
        CBlockUtil::GetAttributeValue(frames[i], L"DRAWINGNAME", name);
        entries.emplace_back(number, name);
    }
    // The text height grows with the label scale: at 100 it is 100 drawing units.
    PostIndexTable(entries, 1.0 * labelScale, insertPoint);
}

void RunExtractDrawingIndex()
{
    RunPlanCommand<CExtractDrawingIndexCmd>();
}
