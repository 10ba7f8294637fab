/*
 * Moves label items from a vector into a seven-column grid and back. Filling writes a header and
 * one row per item, then sets which cells can be edited; reading goes by position, so grid row r
 * belongs to items[r - 1] and neither side may be reordered in between. The flag m_bPlainText
 * decides in both directions which column carries an item's m_strText, so the writer and the
 * reader must keep to the same column layout.
 */
#include "plan/shell/CDynamicControlUtil.h"

#include "appcommon/CDimensionItem.h"

#include "common/base/CConvertUtil.h"
#include "common/base/CGridCtrlUtil.h"

#include "host/ui/Grid.h"
#include "host/ui/GridCell.h"

#include <algorithm>

namespace {

constexpr int kItemGridColumns = 7;
const wchar_t* const kItemGridHeaders[kItemGridColumns] = {L"名称", L"工程名称", L"规格", L"单位",
                                                           L"数量", L"根数", L"备注"};
const wchar_t* const kItemGridCustomText = L"自定义文字";

void ItemGridWriteRow(cad::Grid& grid, int row, const CDimensionItem& item)
{
    const bool custom = item.m_bPlainText;
    const std::wstring texts[kItemGridColumns] = {custom ? kItemGridCustomText : item.m_strText,
                                                  custom ? L"" : item.m_strMaterialName,
                                                  custom ? L"" : item.m_strSpec,
                                                  custom ? L"" : item.m_strUnit,
                                                  CConvertUtil::ToString(item.m_dLength, 2, true),
                                                  CConvertUtil::ToString(item.m_nCount),
                                                  custom ? item.m_strText : item.m_strRemark};
    for (int column = 0; column < kItemGridColumns; ++column)
        grid.setItemText(row, column, texts[column]);
}

} // namespace

CDynamicControlUtil::~CDynamicControlUtil() = default;

void CDynamicControlUtil::FillDimensionItemGrid(cad::Grid& grid, const std::vector<CDimensionItem>& items)
{
    // Going down to the header row before growing makes the item rows new ones instead of reusing
    // those of an earlier fill.
    grid.setRowCount(1);
    grid.setRowCount(static_cast<int>(items.size()) + 1);
    grid.setFixedRowCount(1);
    grid.setColumnCount(kItemGridColumns);
    for (int column = 0; column < kItemGridColumns; ++column)
        grid.setItemText(0, column, kItemGridHeaders[column]);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        ItemGridWriteRow(grid, row, items[i]);
        SetDimensionItemRowCells(grid, row);
    }
    grid.autoSize();
    grid.refresh();
}

void CDynamicControlUtil::ReadDimensionItemGrid(cad::Grid& grid, std::vector<CDimensionItem>& items)
{
    // The smaller count bounds the loop: a grid of 6 rows with 3 items is read for rows 1 to 3
    // only. A grid without rows gives -1 and nothing is read.
    const int rows = std::min(grid.rowCount() - 1, static_cast<int>(items.size()));
    for (int row = 1; row <= rows; ++row) {
        CDimensionItem& item = items[row - 1];
        // Column 0 of a custom row holds only the fixed caption, so reading it as m_strText would
        // replace the item's own text, which comes from column 6.
        if (!item.m_bPlainText) {
            item.m_strText = grid.itemText(row, 0);
            item.m_strMaterialName = grid.itemText(row, 1);
            item.m_strSpec = grid.itemText(row, 2);
            item.m_strUnit = grid.itemText(row, 3);
            item.m_strRemark = grid.itemText(row, 6);
        } else {
            item.m_strText = grid.itemText(row, 6);
        }
        // Both numbers are parsed from the cell text, so an item takes the value as displayed even
        // where the user changed nothing.
        item.m_dLength = CConvertUtil::ToDouble(grid.itemText(row, 4));
        item.m_nCount = CConvertUtil::ToLong(grid.itemText(row, 5));
    }
}

void CDynamicControlUtil::SetDimensionItemRowCells(cad::Grid& grid, int nRow)
{
    // The read-only bit is or-ed in so that the other state bits of the cell survive.
    for (int column = 0; column < 4; ++column)
        grid.setItemState(nRow, column, grid.itemState(nRow, column) | cad::GridCell::kReadOnly);
    for (int column = 4; column < kItemGridColumns; ++column)
        CGridCtrlUtil::SetCellEditType(grid, nRow, column);
}
