/*
 * Sets up, fills, colours, selects, searches and reads out a grid control, working on the grid
 * passed to each call. Text and read-only state are set together by the AddValueToCell overloads,
 * and the background colour follows from that state. Check and combo settings reach a cell through
 * a dynamic_cast, so the cell must be given its type first; otherwise they are silently skipped.
 * Rows are addressed by index, and deleting one moves both the later indexes and the selection,
 * which sets the order of the bulk deletions.
 */
#include "common/base/CGridCtrlUtil.h"

#include "common/base/CConvertUtil.h"
#include "common/base/CGridCellButton.h"
#include "host/platform/Format.h"
#include "host/platform/TextCase.h"
#include "host/ui/Grid.h"
#include "host/ui/GridCellCheck.h"
#include "host/ui/GridCellCombo.h"
#include "host/ui/SystemColors.h"

#include <algorithm>
#include <functional>

namespace {

// The colours the dialogs rely on.
constexpr cad::ColorRef kEditableTint = cad::rgb(255, 255, 224);
constexpr cad::ColorRef kWhite = cad::rgb(255, 255, 255);
constexpr cad::ColorRef kRed = cad::rgb(255, 0, 0);
constexpr cad::ColorRef kGreen = cad::rgb(0, 255, 0);
constexpr cad::ColorRef kBlue = cad::rgb(0, 0, 255);
constexpr cad::ColorRef kDeepGreen = cad::rgb(0, 128, 0);
constexpr cad::ColorRef kBlack = 0;

// Asked for at each call, unlike the constants above, so it follows the system's colours; cells
// coloured earlier are not revisited.
cad::ColorRef ReadOnlyBackground()
{
    return cad::SystemColors::get(cad::SystemColor::buttonFace);
}

// Gives null for a cell of another type, which the callers use both as a type test and as a guard.
cad::GridCellCheck* CheckCell(cad::Grid& grid, int nRow, int nColumn)
{
    return dynamic_cast<cad::GridCellCheck*>(grid.cell(nRow, nColumn));
}

cad::GridCellCombo* ComboCell(cad::Grid& grid, int nRow, int nColumn)
{
    return dynamic_cast<cad::GridCellCombo*>(grid.cell(nRow, nColumn));
}

} // namespace

CGridCtrlUtil::CGridCtrlUtil() = default;

CGridCtrlUtil::~CGridCtrlUtil() = default;

bool CGridCtrlUtil::IsValidRow(cad::Grid& grid, int nRow)
{
    return nRow >= 0 && nRow < grid.rowCount();
}

bool CGridCtrlUtil::IsValidColumn(cad::Grid& grid, int nColumn)
{
    return nColumn >= 0 && nColumn < grid.columnCount();
}

// The mask marks the text as the one field filled in here. The grid is not refreshed, so a caller
// can write many cells first.
void CGridCtrlUtil::SetItemText(cad::Grid& grid, int nRow, int nColumn, const std::wstring& strText)
{
    cad::GridItem item;
    item.mask = cad::GridItem::kText;
    item.row = nRow;
    item.col = nColumn;
    item.text = strText;
    grid.setItem(item);
}

// Gives the whole grid the editable tint; SetTextBkColor replaces it with white and so has to be
// called afterwards to have an effect.
void CGridCtrlUtil::SetGridProperty(cad::Grid& grid)
{
    grid.setTextBkColor(kEditableTint);
    grid.setFixedColumnSelection(true);
    grid.setFixedRowSelection(true);
    grid.enableColumnHide(true);
    grid.setGridLines(3);
    grid.autoSize(0);
    grid.setCompareFunction(&cad::Grid::numericCompare);
    grid.refresh();
}

void CGridCtrlUtil::InitGridHeader(const std::vector<std::wstring>& headers, cad::Grid& grid, int nFixedRowCount,
                                   bool bSortOnHeaderClick)
{
    grid.setEditable(true);
    grid.setHeaderSort(bSortOnHeaderClick);
    grid.setAutoSizeStyle(cad::Grid::kAutoSizeBoth);
    // The columns must exist before the loop below writes their titles. An empty header list
    // leaves the grid with no columns.
    grid.setColumnCount(static_cast<int>(headers.size()));
    grid.setFixedRowCount(nFixedRowCount);
    // The titles land in row 0, whatever nFixedRowCount is.
    for (size_t i = 0; i < headers.size(); ++i)
        SetItemText(grid, 0, static_cast<int>(i), headers[i]);
}

void CGridCtrlUtil::SetTextBkColor(cad::Grid& grid)
{
    grid.setTextBkColor(kWhite);
}

// Colours the cells one by one according to their read-only flag as it is now, so run it after the
// flags are set. Fixed rows and columns are left out, and a missing cell counts as editable.
void CGridCtrlUtil::SetCellBackColorTheme(cad::Grid& grid, cad::ColorRef editableColor, cad::ColorRef readOnlyColor)
{
    for (int row = grid.fixedRowCount(); row < grid.rowCount(); ++row)
        for (int column = grid.fixedColumnCount(); column < grid.columnCount(); ++column) {
            const cad::GridCell* cell = grid.cell(row, column);
            grid.setItemBkColor(row, column, cell && cell->isReadOnly() ? readOnlyColor : editableColor);
        }
}

// Here the tint marks read-only cells, the reverse of SetCellReadOnlyState, which tints editable
// ones. A later call to that method recolours its cell in the other scheme.
void CGridCtrlUtil::SetCellBackColorTheme1(cad::Grid& grid)
{
    SetCellBackColorTheme(grid, kWhite, kEditableTint);
}

void CGridCtrlUtil::SetCellEditType(cad::Grid& grid, int nRow, int nColumn)
{
    grid.setCellType<cad::GridCell>(nRow, nColumn);
}

void CGridCtrlUtil::SetCellComboType(cad::Grid& grid, int nRow, int nColumn)
{
    grid.setCellType<cad::GridCellCombo>(nRow, nColumn);
}

void CGridCtrlUtil::SetCellButtonType(cad::Grid& grid, int nRow, int nColumn)
{
    grid.setCellType<CGridCellButton>(nRow, nColumn);
}

void CGridCtrlUtil::SetCellCheckType(bool bChecked, cad::Grid& grid, int nRow, int nColumn)
{
    grid.setCellType<cad::GridCellCheck>(nRow, nColumn);
    // Looked up again because the conversion has put a different cell object in place; null means
    // there is no check cell here.
    if (cad::GridCellCheck* cell = CheckCell(grid, nRow, nColumn))
        cell->setCheck(bChecked ? 1 : 0);
}

bool CGridCtrlUtil::CellIsCheckType(cad::Grid& grid, int nRow, int nColumn)
{
    return CheckCell(grid, nRow, nColumn) != nullptr;
}

// False means either unchecked or not a check cell; CellIsCheckType tells the two apart.
bool CGridCtrlUtil::GetCellChecked(cad::Grid& grid, int nRow, int nColumn)
{
    const cad::GridCellCheck* cell = CheckCell(grid, nRow, nColumn);
    return cell && cell->check() == 1;
}

void CGridCtrlUtil::SetCellChecked(cad::Grid& grid, int nRow, int nColumn, bool bChecked)
{
    if (cad::GridCellCheck* cell = CheckCell(grid, nRow, nColumn))
        cell->setCheck(bChecked ? 1 : 0);
}

// Has no effect until SetCellComboType has made the cell a combo.
void CGridCtrlUtil::SetCellComboOptions(cad::Grid& grid, int nRow, int nColumn, const std::vector<std::wstring>& options)
{
    if (cad::GridCellCombo* cell = ComboCell(grid, nRow, nColumn))
        cell->setOptions(options);
}

void CGridCtrlUtil::SetCellComboDwStyle(cad::Grid& grid, int nRow, int nColumn, unsigned nStyle)
{
    if (cad::GridCellCombo* cell = ComboCell(grid, nRow, nColumn))
        cell->setStyle(nStyle);
}

bool CGridCtrlUtil::SetCellReadOnlyState(cad::Grid& grid, int nRow, int nColumn, bool bReadOnly)
{
    // The present state is read first so that only the read-only bit changes and the other flags
    // of the cell survive.
    const unsigned state = grid.itemState(nRow, nColumn);
    if (bReadOnly) {
        grid.setItemState(nRow, nColumn, state | cad::GridCell::kReadOnly);
        SetReadOnlyItemBkColor(grid, nRow, nColumn);
        return true;
    }
    const bool exists = grid.setItemState(nRow, nColumn, state & ~cad::GridCell::kReadOnly);
    // Replaces whatever background the cell had, including a colour set by a theme.
    grid.setItemBkColor(nRow, nColumn, kEditableTint);
    return exists;
}

void CGridCtrlUtil::AddValueToCell(const std::wstring& strValue, cad::Grid& grid, int nRow, int nColumn,
                                   bool bReadOnly)
{
    SetItemText(grid, nRow, nColumn, strValue);
    SetCellReadOnlyState(grid, nRow, nColumn, bReadOnly);
}

void CGridCtrlUtil::AddValueToCell(int nValue, cad::Grid& grid, int nRow, int nColumn, bool bReadOnly)
{
    AddValueToCell(cad::format(L"%d", nValue), grid, nRow, nColumn, bReadOnly);
}

void CGridCtrlUtil::AddValueToCell(bool bValue, cad::Grid& grid, int nRow, int nColumn, bool bReadOnly)
{
    // The conditional yields an int and so selects the int overload; passing bValue itself would
    // call this same method without end. The cell shows 1 or 0.
    AddValueToCell(bValue ? 1 : 0, grid, nRow, nColumn, bReadOnly);
}

void CGridCtrlUtil::AddValueToCell(double dValue, cad::Grid& grid, int nRow, int nColumn, int, bool bReadOnly)
{
    AddValueToCell(CConvertUtil::ToString(dValue, 6, true), grid, nRow, nColumn, bReadOnly);
}

void CGridCtrlUtil::SetReadOnlyItemBkColor(cad::Grid& grid, int nRow, int nColumn)
{
    grid.setItemBkColor(nRow, nColumn, ReadOnlyBackground());
}

void CGridCtrlUtil::SetItemFgColorToRed(cad::Grid& grid, int nRow, int nColumn)
{
    grid.setItemFgColor(nRow, nColumn, kRed);
}

void CGridCtrlUtil::SetItemFgColorToGreen(cad::Grid& grid, int nRow, int nColumn)
{
    grid.setItemFgColor(nRow, nColumn, kGreen);
}

void CGridCtrlUtil::SetItemFgColorToBlue(cad::Grid& grid, int nRow, int nColumn)
{
    grid.setItemFgColor(nRow, nColumn, kBlue);
}

// Uses the system's window text colour, which need not be the fixed black of SetRowFgColorToBlack.
void CGridCtrlUtil::SetItemFgColorToDefault(cad::Grid& grid, int nRow, int nColumn)
{
    grid.setItemFgColor(nRow, nColumn, cad::SystemColors::get(cad::SystemColor::windowText));
}

// Colours fixed columns too, since it starts at column 0, and ignores a row out of range. It
// refreshes once after the loop, whereas the single-cell setters leave the refresh to the caller.
void CGridCtrlUtil::SetRowFgColor(cad::Grid& grid, int nRow, const cad::ColorRef& color)
{
    if (!IsValidRow(grid, nRow))
        return;
    for (int column = 0; column < grid.columnCount(); ++column)
        grid.setItemFgColor(nRow, column, color);
    grid.refresh();
}

void CGridCtrlUtil::SetRowFgColorToRed(cad::Grid& grid, int nRow)
{
    SetRowFgColor(grid, nRow, kRed);
}

void CGridCtrlUtil::SetRowFgColorToGreen(cad::Grid& grid, int nRow)
{
    SetRowFgColor(grid, nRow, kGreen);
}

void CGridCtrlUtil::SetRowFgColorToBlue(cad::Grid& grid, int nRow)
{
    SetRowFgColor(grid, nRow, kBlue);
}

void CGridCtrlUtil::SetRowFgColorToDeepGreen(cad::Grid& grid, int nRow)
{
    SetRowFgColor(grid, nRow, kDeepGreen);
}

void CGridCtrlUtil::SetRowFgColorToBlack(cad::Grid& grid, int nRow)
{
    SetRowFgColor(grid, nRow, kBlack);
}

void CGridCtrlUtil::InsertRow(cad::Grid& grid, const std::wstring& strHeading, int nIndex)
{
    // The returned index, not nIndex, says where the row went; a negative one means none was
    // added.
    const int row = grid.insertRow(strHeading, nIndex);
    if (row < 0)
        return;
    // The new row takes the height of the row above: one inserted at 3 copies row 2. Row 0 has
    // none above it and keeps its own. This comes before scrolling so that the final height
    // counts.
    if (row > 0)
        grid.setRowHeight(row, grid.rowHeight(row - 1));
    EnsureVisibleRow(grid, row);
    grid.refresh();
}

// Hands the selection to the row above, so deleting row 5 selects row 4. Code that deletes several
// selected rows must therefore gather their indexes first.
void CGridCtrlUtil::DeleteRow(cad::Grid& grid, int nRow)
{
    grid.deleteRow(nRow);
    EnsureVisibleRow(grid, nRow - 1);
    SetRowSelected(grid, nRow - 1);
    grid.refresh();
}

void CGridCtrlUtil::DeleteAllNotFixRow(cad::Grid& grid)
{
    // Going from the bottom up keeps the indexes still to be visited valid while the grid shrinks.
    for (int row = grid.rowCount() - 1; row >= grid.fixedRowCount(); --row)
        DeleteRow(grid, row);
}

void CGridCtrlUtil::DeleteRows(cad::Grid& grid)
{
    std::vector<int> rows;
    GetSelectedRowIndexs(grid, rows);
    // Highest first: with rows 2, 5 and 7 selected, deleting 2 first would turn 5 into 4 and the
    // wrong row would go.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    for (const int row : rows)
        DeleteRow(grid, row);
}

int CGridCtrlUtil::GetMinSelectedRow(cad::Grid& grid)
{
    return grid.selectedCellRange().minRow;
}

int CGridCtrlUtil::GetMaxSelectedRow(cad::Grid& grid)
{
    return grid.selectedCellRange().maxRow;
}

// The selected range spans from the first to the last selected row, so gaps are tested row by row:
// with 2 and 5 selected, 3 and 4 are visited but left out. The result is in ascending order. True
// says only that the range was not inverted, so check the list itself for rows.
bool CGridCtrlUtil::GetSelectedRowIndexs(cad::Grid& grid, std::vector<int>& rows)
{
    rows.clear();
    const int first = GetMinSelectedRow(grid);
    const int last = GetMaxSelectedRow(grid);
    if (first > last)
        return false;
    for (int row = first; row <= last; ++row)
        if (grid.isRowSelected(static_cast<unsigned>(row)))
            rows.push_back(row);
    return true;
}

// Counts the listed rows rather than the width of the range: 2 for rows 2 and 5, not 4.
int CGridCtrlUtil::GetSelectedRowCount(cad::Grid& grid)
{
    std::vector<int> rows;
    GetSelectedRowIndexs(grid, rows);
    return static_cast<int>(rows.size());
}

bool CGridCtrlUtil::GetSelectedRowItemText(cad::Grid& grid, int nColumn, std::wstring& strText)
{
    const int row = GetMinSelectedRow(grid);
    // Guards against a range without a usable row; strText is then left unchanged.
    if (!IsValidRow(grid, row))
        return false;
    strText = grid.itemText(row, nColumn);
    return true;
}

void CGridCtrlUtil::SetRowSelected(cad::Grid& grid, int nRow)
{
    grid.setRowSelected(nRow);
    grid.refresh();
}

// The range starts at cell 0, 0, so fixed rows and columns are included.
void CGridCtrlUtil::SetSelectAll(cad::Grid& grid)
{
    grid.setSelectedRange(0, 0, grid.rowCount() - 1, grid.columnCount() - 1);
    grid.refresh();
}

void CGridCtrlUtil::SetSelectNone(cad::Grid& grid)
{
    grid.setSelectedRange(0, 0, grid.rowCount() - 1, grid.columnCount() - 1, false, false);
    grid.refresh();
}

// Narrows the selection to the one cell as well as focusing it. A position outside the grid
// changes nothing.
void CGridCtrlUtil::SetFocusCell(cad::Grid& grid, int nRow, int nColumn)
{
    if (!IsValidRow(grid, nRow) || !IsValidColumn(grid, nColumn))
        return;
    grid.setFocusCell(nRow, nColumn);
    grid.setSelectedRange(nRow, nColumn, nRow, nColumn, true);
    grid.refresh();
}

void CGridCtrlUtil::EnsureVisibleRow(cad::Grid& grid, int nRow)
{
    grid.ensureVisible(nRow, 0);
}

// Compares the whole text, ignoring case, and returns the first match. The search starts at row 0,
// so a header title can match. nRow is unchanged when nothing is found.
bool CGridCtrlUtil::GetRowIndexByItemText(cad::Grid& grid, int nColumn, const std::wstring& strText, int& nRow)
{
    if (!IsValidColumn(grid, nColumn))
        return false;
    for (int row = 0; row < grid.rowCount(); ++row)
        if (cad::equalsNoCase(grid.itemText(row, nColumn), strText)) {
            nRow = row;
            return true;
        }
    return false;
}

void CGridCtrlUtil::SearchRows(const std::wstring& strText, cad::Grid& grid, int nFirstColumn, int nLastColumn,
                               int nVisibleColumn)
{
    // Cleared before the search, so a miss leaves nothing selected.
    SetSelectNone(grid);
    const std::wstring wanted = cad::foldCase(strText);
    // Starts below row 0, whatever the grid's fixed row count. Rows are tried from top to bottom
    // and the first hit ends the search.
    for (int row = 1; row < grid.rowCount(); ++row)
        for (int column = nFirstColumn; column <= nLastColumn; ++column)
            if (cad::foldCase(grid.itemText(row, column)).find(wanted) != std::wstring::npos) {
                // A negative nVisibleColumn means the column of the hit is scrolled into view.
                grid.ensureVisible(row, nVisibleColumn < 0 ? column : nVisibleColumn);
                SetRowSelected(grid, row);
                return;
            }
}

void CGridCtrlUtil::SearchTextInGrid(const std::wstring& strText, cad::Grid& grid)
{
    SearchRows(strText, grid, 0, grid.columnCount() - 1, -1);
}

void CGridCtrlUtil::SearchTextInGrid(const std::wstring& strText, cad::Grid& grid, int nColumn)
{
    // Passing 0 brings the start of the found row into view, not the column searched.
    SearchRows(strText, grid, nColumn, nColumn, 0);
}

// Runs to the last column; a first column past the end gives an empty list.
std::vector<std::wstring> CGridCtrlUtil::RowTexts(cad::Grid& grid, int nRow, int nFirstColumn)
{
    std::vector<std::wstring> texts;
    for (int column = nFirstColumn; column < grid.columnCount(); ++column)
        texts.push_back(grid.itemText(nRow, column));
    return texts;
}

// False when the grid has no rows or no column from nFirstColumn on; texts is then empty.
bool CGridCtrlUtil::GetFirstRowTexts(cad::Grid& grid, int nFirstColumn, std::vector<std::wstring>& texts)
{
    texts.clear();
    if (grid.rowCount() == 0)
        return false;
    texts = RowTexts(grid, 0, nFirstColumn);
    return !texts.empty();
}

bool CGridCtrlUtil::GetFirstRowText(cad::Grid& grid, std::vector<std::wstring>& texts)
{
    return GetFirstRowTexts(grid, 0, texts);
}

bool CGridCtrlUtil::GetFirstRowTextButFixCol(cad::Grid& grid, std::vector<std::wstring>& texts)
{
    return GetFirstRowTexts(grid, grid.fixedColumnCount(), texts);
}

// The table counts from its own zero: with nFirstRow 2, table[0] is grid row 2. The result depends
// on rows alone, so true can come with rows that hold no texts.
bool CGridCtrlUtil::GetItemTexts(cad::Grid& grid, int nFirstRow, int nFirstColumn,
                                 std::vector<std::vector<std::wstring>>& table)
{
    table.clear();
    for (int row = nFirstRow; row < grid.rowCount(); ++row)
        table.push_back(RowTexts(grid, row, nFirstColumn));
    return !table.empty();
}

bool CGridCtrlUtil::GetAllItemText(cad::Grid& grid, std::vector<std::vector<std::wstring>>& table)
{
    return GetItemTexts(grid, 0, 0, table);
}

bool CGridCtrlUtil::GetAllItemTextButFixRow(cad::Grid& grid, std::vector<std::vector<std::wstring>>& table)
{
    return GetItemTexts(grid, grid.fixedRowCount(), 0, table);
}

// With one fixed row and one fixed column, table[0][0] is grid cell (1, 1); add the fixed counts
// to get back to grid indexes.
bool CGridCtrlUtil::GetNotFixItemText(cad::Grid& grid, std::vector<std::vector<std::wstring>>& table)
{
    return GetItemTexts(grid, grid.fixedRowCount(), grid.fixedColumnCount(), table);
}
