#pragma once

#include "common/VrelCommonLibExport.h"
#include "host/data/ExcelRange.h"
#include "host/data/ExcelWorksheets.h"
#include "host/data/Variant.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace cad {
class ExcelApplication;
class ExcelWorkbook;
class ExcelWorksheet;
class Grid;
}

class OstrelDwgTable;

// Operations over the spreadsheet application: starting or attaching to it,
// workbooks, worksheets, cell texts, merges, sizes, fonts, alignment,
// wrapping and borders, and the export of table entities and grids. Rows and
// columns count from 1, as in the spreadsheet. Failures other than those
// named below reach the caller as cad::ComError.
class VRELCOMMONLIB_API CExcelUtil {
public:
    CExcelUtil();
    virtual ~CExcelUtil();

    // Attaches to the running application or starts one, then sets its
    // visibility and user control.
    static bool RunExcelApp(std::shared_ptr<cad::ExcelApplication>& app, bool bVisible, bool bUserControl);
    static void NewWorkBook(const std::shared_ptr<cad::ExcelApplication>& app,
                            std::shared_ptr<cad::ExcelWorkbook>& workbook);
    // A workbook from a template; false, with a message box, when the
    // template file is missing.
    static bool NewWorkBook(const std::shared_ptr<cad::ExcelApplication>& app, const std::wstring& strTemplateFile,
                            std::shared_ptr<cad::ExcelWorkbook>& workbook);
    // False, with the failure in a message box, when the file cannot be opened.
    static bool OpenWorkBook(const std::shared_ptr<cad::ExcelApplication>& app, const std::wstring& strFile,
                             std::shared_ptr<cad::ExcelWorkbook>& workbook, bool bReadOnly);

    static cad::ExcelWorksheets GetWorkSheets(const std::shared_ptr<cad::ExcelWorkbook>& workbook);
    static void GetWorkSheets(const std::shared_ptr<cad::ExcelWorkbook>& workbook, std::vector<std::wstring>& names);
    static int GetWorkSheetCount(const cad::ExcelWorksheets& sheets);
    // By name, ignoring case. Without a match the sheet is the last one
    // looked at and the result false.
    static bool GetWorkSheet(const cad::ExcelWorksheets& sheets, const std::wstring& strName,
                             std::shared_ptr<cad::ExcelWorksheet>& sheet);
    static bool GetWorkSheet(const std::shared_ptr<cad::ExcelWorkbook>& workbook, const std::wstring& strName,
                             std::shared_ptr<cad::ExcelWorksheet>& sheet);
    // By 1-based position; false (sheet untouched) outside 1 .. count.
    static bool GetWorkSheet(const cad::ExcelWorksheets& sheets, int nPosition,
                             std::shared_ptr<cad::ExcelWorksheet>& sheet);
    static bool GetWorkSheet(const std::shared_ptr<cad::ExcelWorkbook>& workbook, int nPosition,
                             std::shared_ptr<cad::ExcelWorksheet>& sheet);
    static void GetActiveWorkSheet(const std::shared_ptr<cad::ExcelWorkbook>& workbook,
                                   std::shared_ptr<cad::ExcelWorksheet>& sheet);
    static cad::ExcelRange GetUsedRange(const std::shared_ptr<cad::ExcelWorksheet>& sheet);
    static std::int32_t GetRowCount(const cad::ExcelRange& range);
    static std::int32_t GetColumnCount(const cad::ExcelRange& range);
    // Of the sheet's used range.
    static std::int32_t GetRowCount(const std::shared_ptr<cad::ExcelWorksheet>& sheet);
    static std::int32_t GetColumnCount(const std::shared_ptr<cad::ExcelWorksheet>& sheet);

    // False, writing nothing, for a row or column below 1.
    static bool SetCellValue(const cad::ExcelRange& range, int nRow, int nColumn, const std::wstring& strText);
    // Counted from the sheet's cell A1.
    static bool SetCellValue(const std::shared_ptr<cad::ExcelWorksheet>& sheet, int nRow, int nColumn,
                             const std::wstring& strText);
    static bool SetCellValue(const std::shared_ptr<cad::ExcelWorksheet>& sheet, int nRow, int nColumn,
                             const wchar_t* szText)
    {
        return SetCellValue(sheet, nRow, nColumn, std::wstring(szText ? szText : L""));
    }
    // Any value, without a bounds test.
    static bool SetCellValue(const std::shared_ptr<cad::ExcelWorksheet>& sheet, int nRow, int nColumn,
                             const cad::Variant& value);
    // The cell's value as text; an empty cell gives the empty text.
    static bool GetCellValue(const cad::ExcelRange& range, int nRow, int nColumn, std::wstring& strText);
    // Counted from the first cell of the sheet's used range.
    static bool GetCellValue(const std::shared_ptr<cad::ExcelWorksheet>& sheet, int nRow, int nColumn,
                             std::wstring& strText);
    // "A" 1 ... "ZZ" 702; -1 for other lengths.
    static int GetColumnNumberIndex(const std::wstring& strColumn);
    static std::wstring GetColumnName(int nColumn);

    static void MergeCells(const cad::ExcelRange& range, int nRow, int nColumn, int nRowCount, int nColumnCount,
                           bool bCenter);
    static void MergeCells(const std::shared_ptr<cad::ExcelWorksheet>& sheet, int nRow, int nColumn, int nRowCount,
                           int nColumnCount, bool bCenter);
    static double GetRowHeight(const std::shared_ptr<cad::ExcelWorksheet>& sheet, int nRow);
    static void SetRowHeight(const std::shared_ptr<cad::ExcelWorksheet>& sheet, int nRow, double dHeight);
    static double GetColumnWidth(const std::shared_ptr<cad::ExcelWorksheet>& sheet, int nColumn);
    static void SetColumnWidth(const std::shared_ptr<cad::ExcelWorksheet>& sheet, int nColumn, double dWidth);
    static void SetCellFontInfo(const std::shared_ptr<cad::ExcelWorksheet>& sheet, int nRow, int nColumn, int nSize,
                                bool bBold);
    static void SetHorizontalCenter(const cad::ExcelRange& range);
    static void SetHorizontalCenter(const std::shared_ptr<cad::ExcelWorksheet>& sheet, int nRow, int nColumn);
    static void SetAutoWrap(const cad::ExcelRange& range, bool bWrap);
    // Outer: the four edges continuous with weight 3; inner: the inside lines
    // continuous and thin.
    static void SetFrame(const cad::ExcelRange& range, bool bOuter, bool bInner);

    // Copies a table entity into a new sheet, merges included (table cell
    // (r, c) to sheet cell (start row + r, c + 1)), and shows it.
    static void DwgTableToExcel(OstrelDwgTable* pTable, int nStartRow);
    // Copies a grid, fixed rows and columns included, into a new sheet (from
    // a template when one is given) and saves it to the output file.
    static void GridToExcel(cad::Grid& grid, const std::wstring& strTemplateFile, const std::wstring& strOutputFile,
                            int nStartRow, bool bFlag);
    static void GridToExcel(cad::Grid& grid, const std::wstring& strOutputFile, int nStartRow, bool bFlag);
};
