// The allocation table "监控设备分配表" of the module-box wiring diagrams.
#include "main/fasbas/CFasWiringLayout.h"

#include "common/base/CConvertUtil.h"
#include "common/drawing/CDrawingPen.h"
#include "common/table/OstrelDwgTable.h"

#include "host/database/Database.h"
#include "host/platform/TextCase.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kAllocationTextHeight = 550, kAllocationRowHeight = 1040;

// "2X3": the count times the rows, empty without the count.
std::wstring AllocationCount(int nPoints, int nRows)
{
    return nPoints > 0 ? std::to_wstring(nPoints) + L"X" + std::to_wstring(nRows) : std::wstring();
}

} // namespace

// Rows keep the order in which names first appear, and the first device of a name supplies the DI
// and DO for all of them. Three devices of one name labelled A, B and C become one row with Count
// 3 and label "A B C".
std::vector<CFasWiringDevice> CFasWiringLayout::AggregateRows(const CFasWiringBox& box)
{
    std::vector<CFasWiringDevice> rows;
    for (const CFasWiringModule& module : box.Modules)
        for (const CFasWiringDevice& device : module.Devices) {
            const auto it = std::find_if(rows.begin(), rows.end(), [&](const CFasWiringDevice& row) {
                return cad::equalsNoCase(row.Name, device.Name);
            });
            if (it == rows.end()) {
                rows.push_back(device);
                // The count starts afresh here, whatever the copied device row held.
                rows.back().Count = 1;
            } else {
                ++it->Count;
                it->Label += L" " + device.Label;
            }
        }
    return rows;
}

int CFasWiringLayout::GetTableRowCount(const std::vector<CFasWiringBox>& boxes)
{
    int nRows = 0;
    // The 2 covers a box's total row and one more, which is the header for the first box and the
    // blank row above each later one. Boxes with 3 and 2 rows need 5 + 4 = 9.
    for (const CFasWiringBox& box : boxes)
        nRows += static_cast<int>(AggregateRows(box).size()) + 2;
    return nRows;
}

// Fills the rows in the layout that GetTableRowCount sized, so the two must change together.
const OstrelDwgTable* CFasWiringLayout::DrawAllocationTable(const std::vector<CFasWiringBox>& boxes,
                                                            const cad::Point3d& point, CDrawingPen& pen) const
{
    auto* table = new OstrelDwgTable();
    table->SetRowColumnCount(GetTableRowCount(boxes), 6);
    const wchar_t* headers[] = {L"序号", L"设备名称", L"设备编号", L"DI", L"DO", L"模块箱"};
    for (int c = 0; c < 6; ++c) {
        table->SetCellText(0, c, headers[c]);
        table->SetCellHorAlignment(0, c, CTableCell::kCenterAlignment);
    }
    table->SetTitleFontHeight(kAllocationTextHeight);
    table->SetFontHeight(kAllocationTextHeight);
    table->SetConstantWidthFactor(kWidthFactor);
    table->SetTextStyleId(m_textStyleId);
    int nRow = 1;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        // Boxes are numbered by their place in the list, so the order passed in decides which one
        // is MKX1.
        const std::wstring name = L"MKX" + std::to_wstring(i + 1);
        long long nDi = 0, nDo = 0;
        const std::vector<CFasWiringDevice> rows = AggregateRows(boxes[i]);
        for (std::size_t r = 0; r < rows.size(); ++r, ++nRow) {
            const CFasWiringDevice& row = rows[r];
            table->SetCellText(nRow, 0, std::to_wstring(r + 1));
            table->SetCellText(nRow, 1, row.Name);
            table->SetCellText(nRow, 2, row.Label);
            table->SetCellText(nRow, 3, AllocationCount(row.DI, row.Count));
            table->SetCellText(nRow, 4, AllocationCount(row.DO, row.Count));
            table->SetCellText(nRow, 5, name);
            // Totals multiply what the cell shows as text: "2X3" adds 6. The product is widened
            // first so that it cannot overflow an int.
            nDi += static_cast<long long>(row.DI) * row.Count;
            nDo += static_cast<long long>(row.DO) * row.Count;
        }
        table->SetCellText(nRow, 1, L"合计");
        table->SetCellText(nRow, 3, std::to_wstring(nDi));
        table->SetCellText(nRow, 4, std::to_wstring(nDo));
        // Steps over the total row and leaves one row blank before the next box.
        nRow += 2;
    }
    table->AutoSize(true, true);
    // Set after AutoSize, so that this fixed height is the one that stands.
    for (int r = 0; r < table->GetRowCount(); ++r)
        table->SetRowHeight(r, kAllocationRowHeight);
    table->SetInsertPoint(point);
    // Turns the table with the user's coordinate system: an X axis pointing along world Y, (0, 1),
    // gives a quarter turn.
    const cad::Vector3d xAxis = CConvertUtil::UcsToWcsVector(cad::Vector3d::kXAxis);
    table->SetRotation(std::atan2(xAxis.y, xAxis.x));
    table->InitDraw();
    pen.Add(table);
    return table;
}
