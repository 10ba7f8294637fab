/*
 * Sets up a grid with its header row and fills it with records. InitPlanRecordGrid comes first,
 * since filling writes no headers.
 */
#include "plan/shell/PlanRecordGrid.h"

#include "common/base/CGridCtrlUtil.h"
#include "host/ui/Grid.h"

void InitPlanRecordGrid(cad::Grid& grid, const std::vector<std::wstring>& headers)
{
    grid.setRowCount(1);
    grid.setFixedColumnCount(1);
    CGridCtrlUtil::InitGridHeader(headers, grid, 1, false);
    grid.setEditable(false);
}

void FillPlanRecordGrid(cad::Grid& grid, const std::vector<std::pair<int, std::vector<std::wstring>>>& records)
{
    // The extra row is the header: three records make four rows, and no records leave the header
    // alone.
    grid.setRowCount(static_cast<int>(records.size()) + 1);
    int row = 1;
    for (const auto& [id, texts] : records) {
        grid.setItemData(row, 0, static_cast<std::uintptr_t>(id));
        grid.setItemText(row, 0, std::to_wstring(row));
        // Column 0 holds the row number, so texts[0] lands in column 1.
        for (int column = 0; column < static_cast<int>(texts.size()); ++column)
            grid.setItemText(row, column + 1, texts[column]);
        ++row;
    }
    grid.autoSize();
    grid.refresh();
}
