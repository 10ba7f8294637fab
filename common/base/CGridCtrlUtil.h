#pragma once

#include "common/VrelCommonLibExport.h"
#include "host/ui/ColorRef.h"

#include <string>
#include <vector>

namespace cad {
class Grid;
}

// The chores every dialog does with its grids: set-up with a header row,
// cell types, read-only cells in a fixed colour scheme, row colours,
// selection, search, row deletion and reading all texts back. Rows and
// columns are 0-based and count the fixed ones.
class VRELCOMMONLIB_API CGridCtrlUtil {
public:
    CGridCtrlUtil();
    virtual ~CGridCtrlUtil();

    static void SetGridProperty(cad::Grid& grid);
    static void InitGridHeader(const std::vector<std::wstring>& headers, cad::Grid& grid, int nFixedRowCount,
                               bool bSortOnHeaderClick);
    static void SetTextBkColor(cad::Grid& grid);
    // Backgrounds of the cells outside the fixed rows and columns, by their
    // read-only state.
    static void SetCellBackColorTheme(cad::Grid& grid, cad::ColorRef editableColor, cad::ColorRef readOnlyColor);
    static void SetCellBackColorTheme1(cad::Grid& grid);

    static void SetCellEditType(cad::Grid& grid, int nRow, int nColumn);
    static void SetCellComboType(cad::Grid& grid, int nRow, int nColumn);
    static void SetCellButtonType(cad::Grid& grid, int nRow, int nColumn);
    static void SetCellCheckType(bool bChecked, cad::Grid& grid, int nRow, int nColumn);
    static bool CellIsCheckType(cad::Grid& grid, int nRow, int nColumn);
    // True only for a check cell whose state is exactly "checked".
    static bool GetCellChecked(cad::Grid& grid, int nRow, int nColumn);
    static void SetCellChecked(cad::Grid& grid, int nRow, int nColumn, bool bChecked);
    // For drop-down cells only (set the type first); other cells are left alone.
    static void SetCellComboOptions(cad::Grid& grid, int nRow, int nColumn, const std::vector<std::wstring>& options);
    static void SetCellComboDwStyle(cad::Grid& grid, int nRow, int nColumn, unsigned nStyle);
    static bool SetCellReadOnlyState(cad::Grid& grid, int nRow, int nColumn, bool bReadOnly);

    // Writes the value's text into the cell, then its read-only state.
    static void AddValueToCell(const std::wstring& strValue, cad::Grid& grid, int nRow, int nColumn, bool bReadOnly);
    static void AddValueToCell(const wchar_t* szValue, cad::Grid& grid, int nRow, int nColumn, bool bReadOnly)
    {
        AddValueToCell(std::wstring(szValue ? szValue : L""), grid, nRow, nColumn, bReadOnly);
    }
    static void AddValueToCell(int nValue, cad::Grid& grid, int nRow, int nColumn, bool bReadOnly);
    static void AddValueToCell(bool bValue, cad::Grid& grid, int nRow, int nColumn, bool bReadOnly);
    // Six decimals without trailing zeros (2.5, 3, 10); nDecimals is unused.
    static void AddValueToCell(double dValue, cad::Grid& grid, int nRow, int nColumn, int nDecimals, bool bReadOnly);

    static void SetReadOnlyItemBkColor(cad::Grid& grid, int nRow, int nColumn);
    static void SetItemFgColorToRed(cad::Grid& grid, int nRow, int nColumn);
    static void SetItemFgColorToGreen(cad::Grid& grid, int nRow, int nColumn);
    static void SetItemFgColorToBlue(cad::Grid& grid, int nRow, int nColumn);
    static void SetItemFgColorToDefault(cad::Grid& grid, int nRow, int nColumn);
    static void SetRowFgColor(cad::Grid& grid, int nRow, const cad::ColorRef& color);
    static void SetRowFgColorToRed(cad::Grid& grid, int nRow);
    static void SetRowFgColorToGreen(cad::Grid& grid, int nRow);
    static void SetRowFgColorToBlue(cad::Grid& grid, int nRow);
    static void SetRowFgColorToDeepGreen(cad::Grid& grid, int nRow);
    static void SetRowFgColorToBlack(cad::Grid& grid, int nRow);

    // The new row takes the height of the row above it and is scrolled into view.
    static void InsertRow(cad::Grid& grid, const std::wstring& strHeading, int nIndex);
    // Afterwards the row above the deleted one is selected.
    static void DeleteRow(cad::Grid& grid, int nRow);
    static void DeleteAllNotFixRow(cad::Grid& grid);
    // Deletes the selected rows, the last first.
    static void DeleteRows(cad::Grid& grid);

    // With nothing selected: the row count and -1.
    static int GetMinSelectedRow(cad::Grid& grid);
    static int GetMaxSelectedRow(cad::Grid& grid);
    static bool GetSelectedRowIndexs(cad::Grid& grid, std::vector<int>& rows);
    static int GetSelectedRowCount(cad::Grid& grid);
    // The text in the lowest selected row; false when nothing is selected.
    static bool GetSelectedRowItemText(cad::Grid& grid, int nColumn, std::wstring& strText);
    static void SetRowSelected(cad::Grid& grid, int nRow);
    static void SetSelectAll(cad::Grid& grid);
    static void SetSelectNone(cad::Grid& grid);
    static void SetFocusCell(cad::Grid& grid, int nRow, int nColumn);
    static void EnsureVisibleRow(cad::Grid& grid, int nRow);
    // The first row (fixed ones included) whose text in the column equals the
    // text, ignoring case.
    static bool GetRowIndexByItemText(cad::Grid& grid, int nColumn, const std::wstring& strText, int& nRow);
    // Selects the first row from row 1 with a cell holding the text, ignoring
    // case; with no match nothing is selected.
    static void SearchTextInGrid(const std::wstring& strText, cad::Grid& grid);
    static void SearchTextInGrid(const std::wstring& strText, cad::Grid& grid, int nColumn);

    static bool GetFirstRowText(cad::Grid& grid, std::vector<std::wstring>& texts);
    static bool GetFirstRowTextButFixCol(cad::Grid& grid, std::vector<std::wstring>& texts);
    static bool GetAllItemText(cad::Grid& grid, std::vector<std::vector<std::wstring>>& table);
    static bool GetAllItemTextButFixRow(cad::Grid& grid, std::vector<std::vector<std::wstring>>& table);
    static bool GetNotFixItemText(cad::Grid& grid, std::vector<std::vector<std::wstring>>& table);

private:
    static bool IsValidRow(cad::Grid& grid, int nRow);
    static bool IsValidColumn(cad::Grid& grid, int nColumn);
    static std::vector<std::wstring> RowTexts(cad::Grid& grid, int nRow, int nFirstColumn);
    static bool GetFirstRowTexts(cad::Grid& grid, int nFirstColumn, std::vector<std::wstring>& texts);
    static bool GetItemTexts(cad::Grid& grid, int nFirstRow, int nFirstColumn,
                             std::vector<std::vector<std::wstring>>& table);
    static void SetItemText(cad::Grid& grid, int nRow, int nColumn, const std::wstring& strText);
    // Selects the first row from row 1 where one of the columns holds the
    // text; the matching cell of that row, or of the given column, is
    // scrolled into view.
    static void SearchRows(const std::wstring& strText, cad::Grid& grid, int nFirstColumn, int nLastColumn,
                           int nVisibleColumn);
};
