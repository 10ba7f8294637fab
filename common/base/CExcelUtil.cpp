/*
 * Drives the spreadsheet application through the host's wrapper classes and exports drawing tables
 * and grids with it. The usual path runs from RunExcelApp to a workbook, then to a worksheet and
 * its cell range, on which the cell, merge, font and border methods work. Most sheet overloads
 * only fetch a range and pass it to the range overload, so a rule is kept in one place. No state
 * is held between calls: the caller owns the shared pointers and must pass valid ones, since they
 * are used without a null test. The two exports at the end chain these same steps.
 */
#include "common/base/CExcelUtil.h"

#include "common/base/BaseSupport.h"
#include "common/base/CRefusalUtil.h"
#include "common/table/OstrelDwgTable.h"
#include "host/data/ExcelApplication.h"
#include "host/data/ExcelBorders.h"
#include "host/data/ExcelConstants.h"
#include "host/data/ExcelFont.h"
#include "host/data/ExcelWorkbook.h"
#include "host/data/ExcelWorkbooks.h"
#include "host/data/ExcelWorksheet.h"
#include "host/platform/ComError.h"
#include "host/platform/Format.h"
#include "host/platform/Path.h"
#include "host/platform/TextCase.h"
#include "host/ui/Grid.h"

namespace {

// The border weight the system's frames use for the outer edges.
constexpr std::int32_t kOuterFrameWeight = 3;

} // namespace

CExcelUtil::CExcelUtil() = default;

CExcelUtil::~CExcelUtil() = default;

bool CExcelUtil::RunExcelApp(std::shared_ptr<cad::ExcelApplication>& app, bool bVisible, bool bUserControl)
{
    // An instance that is already running is preferred, and a new one is started only when none is
    // found. The two settings below are applied to either kind.
    app = cad::ExcelApplication::running();
    if (!app)
        app = cad::ExcelApplication::create();
    if (!app) {
        CRefusalUtil::ShowBox(L"当前计算机没有安装Excel!", L"no workbook was made or read: no spreadsheet application");
        return false;
    }
    app->setVisible(bVisible);
    app->setUserControl(bUserControl);
    return true;
}

void CExcelUtil::NewWorkBook(const std::shared_ptr<cad::ExcelApplication>& app,
                             std::shared_ptr<cad::ExcelWorkbook>& workbook)
{
    workbook = app->workbooks().add();
}

bool CExcelUtil::NewWorkBook(const std::shared_ptr<cad::ExcelApplication>& app, const std::wstring& strTemplateFile,
                             std::shared_ptr<cad::ExcelWorkbook>& workbook)
{
    // Tested up front so that a missing template gives a clear message and leaves the workbook
    // pointer as it was.
    if (!cad::pathExists(strTemplateFile)) {
        CRefusalUtil::ShowBox(L"指定的Excel模板文件不存在!",
                              L"no workbook was made: its template " + strTemplateFile + L" does not exist");
        return false;
    }
    workbook = app->workbooks().add(cad::resolvePath(strTemplateFile));
    return true;
}

bool CExcelUtil::OpenWorkBook(const std::shared_ptr<cad::ExcelApplication>& app, const std::wstring& strFile,
                              std::shared_ptr<cad::ExcelWorkbook>& workbook, bool bReadOnly)
{
    // The assignment happens only after a successful open, so a failure leaves the caller's
    // workbook pointer untouched. Only ComError is turned into a message box and false.
    try {
        workbook = app->workbooks().open(cad::resolvePath(strFile), bReadOnly);
        return true;
    } catch (const cad::ComError& e) {
        CRefusalUtil::ShowBox(e.errorMessage(), L"the workbook " + strFile + L" was not opened: " + e.errorMessage());
        return false;
    }
}

cad::ExcelWorksheets CExcelUtil::GetWorkSheets(const std::shared_ptr<cad::ExcelWorkbook>& workbook)
{
    return workbook->worksheets();
}

void CExcelUtil::GetWorkSheets(const std::shared_ptr<cad::ExcelWorkbook>& workbook, std::vector<std::wstring>& names)
{
    names.clear();
    const cad::ExcelWorksheets sheets = GetWorkSheets(workbook);
    // The sheet collection counts from 1, so the loop includes count() itself.
    for (std::int32_t i = 1; i <= sheets.count(); ++i)
        names.push_back(sheets.item(i)->name());
}

int CExcelUtil::GetWorkSheetCount(const cad::ExcelWorksheets& sheets)
{
    return sheets.count();
}

bool CExcelUtil::GetWorkSheet(const cad::ExcelWorksheets& sheets, const std::wstring& strName,
                              std::shared_ptr<cad::ExcelWorksheet>& sheet)
{
    for (std::int32_t i = 1; i <= sheets.count(); ++i) {
        // The caller's pointer serves as the loop variable, so it changes even when nothing
        // matches and the result must be tested before the sheet is used. With no sheets at all it
        // stays as it was.
        sheet = sheets.item(i);
        if (cad::equalsNoCase(sheet->name(), strName))
            return true;
    }
    return false;
}

bool CExcelUtil::GetWorkSheet(const std::shared_ptr<cad::ExcelWorkbook>& workbook, const std::wstring& strName,
                              std::shared_ptr<cad::ExcelWorksheet>& sheet)
{
    return GetWorkSheet(GetWorkSheets(workbook), strName, sheet);
}

bool CExcelUtil::GetWorkSheet(const cad::ExcelWorksheets& sheets, int nPosition,
                              std::shared_ptr<cad::ExcelWorksheet>& sheet)
{
    if (nPosition < 1 || nPosition > sheets.count())
        return false;
    sheet = sheets.item(nPosition);
    return true;
}

bool CExcelUtil::GetWorkSheet(const std::shared_ptr<cad::ExcelWorkbook>& workbook, int nPosition,
                              std::shared_ptr<cad::ExcelWorksheet>& sheet)
{
    return GetWorkSheet(GetWorkSheets(workbook), nPosition, sheet);
}

void CExcelUtil::GetActiveWorkSheet(const std::shared_ptr<cad::ExcelWorkbook>& workbook,
                                    std::shared_ptr<cad::ExcelWorksheet>& sheet)
{
    sheet = workbook->activeSheet();
}

cad::ExcelRange CExcelUtil::GetUsedRange(const std::shared_ptr<cad::ExcelWorksheet>& sheet)
{
    return sheet->usedRange();
}

std::int32_t CExcelUtil::GetRowCount(const cad::ExcelRange& range)
{
    return range.rowCount();
}

std::int32_t CExcelUtil::GetColumnCount(const cad::ExcelRange& range)
{
    return range.columnCount();
}

std::int32_t CExcelUtil::GetRowCount(const std::shared_ptr<cad::ExcelWorksheet>& sheet)
{
    // This is the size of the used block, not the number of its last row: a block covering rows 3
    // to 7 gives 5.
    return GetRowCount(GetUsedRange(sheet));
}

std::int32_t CExcelUtil::GetColumnCount(const std::shared_ptr<cad::ExcelWorksheet>& sheet)
{
    return GetColumnCount(GetUsedRange(sheet));
}

bool CExcelUtil::SetCellValue(const cad::ExcelRange& range, int nRow, int nColumn, const std::wstring& strText)
{
    if (nRow < 1 || nColumn < 1)
        return false;
    range.item(nRow, nColumn).setValue(cad::Variant(strText));
    return true;
}

bool CExcelUtil::SetCellValue(const std::shared_ptr<cad::ExcelWorksheet>& sheet, int nRow, int nColumn,
                              const std::wstring& strText)
{
    // cells() starts at A1, so row and column are the sheet's own numbers here.
    return SetCellValue(sheet->cells(), nRow, nColumn, strText);
}

bool CExcelUtil::SetCellValue(const std::shared_ptr<cad::ExcelWorksheet>& sheet, int nRow, int nColumn,
                              const cad::Variant& value)
{
    sheet->cells().item(nRow, nColumn).setValue(value);
    return true;
}

bool CExcelUtil::GetCellValue(const cad::ExcelRange& range, int nRow, int nColumn, std::wstring& strText)
{
    strText = range.item(nRow, nColumn).value().toText();
    return true;
}

bool CExcelUtil::GetCellValue(const std::shared_ptr<cad::ExcelWorksheet>& sheet, int nRow, int nColumn,
                              std::wstring& strText)
{
    // Positions are relative to the used range, unlike in SetCellValue. When that range starts at
    // B3, position (1, 1) reads B3, while SetCellValue with (1, 1) writes A1. The two agree only
    // when the used range starts at A1.
    return GetCellValue(GetUsedRange(sheet), nRow, nColumn, strText);
}

int CExcelUtil::GetColumnNumberIndex(const std::wstring& strColumn)
{
    // Trimming and upper-casing come first because the arithmetic below relies on 'A' being 65,
    // which makes " ab " and "AB" equal.
    const std::wstring letters = cad::toUpper(base_support::Trim(strColumn, base_support::kWhiteSpace));
    if (letters.size() == 1)
        return letters[0] - 64;
    // The first letter counts whole alphabets: "AB" gives 26 * 1 + 2 = 28, and "ZZ" gives 26 * 26
    // + 26 = 702.
    if (letters.size() == 2)
        return 26 * (letters[0] - 64) + (letters[1] - 64);
    return -1;
}

std::wstring CExcelUtil::GetColumnName(int nColumn)
{
    // There is no zero digit in column names, so 1 is subtracted before dividing. Column 52 gives
    // 51 / 26 = 1 and 51 % 26 = 25, hence "AZ"; column 28 gives "AB". Names have at most two
    // letters, so the valid range is 1 to 702. The braces build the text from a list of
    // characters, not from a count and a character.
    if (nColumn > 26)
        return {static_cast<wchar_t>((nColumn - 1) / 26 + 64), static_cast<wchar_t>((nColumn - 1) % 26 + 65)};
    return {static_cast<wchar_t>(nColumn + 64)};
}

void CExcelUtil::MergeCells(const cad::ExcelRange& range, int nRow, int nColumn, int nRowCount, int nColumnCount,
                            bool bCenter)
{
    // The block starts at the given cell and is stretched to the given size, so both counts
    // include that cell.
    const cad::ExcelRange block = range.item(nRow, nColumn).resize(nRowCount, nColumnCount);
    // False merges the block into a single cell; true would merge each row on its own.
    block.merge(false);
    if (bCenter)
        SetHorizontalCenter(block);
}

void CExcelUtil::MergeCells(const std::shared_ptr<cad::ExcelWorksheet>& sheet, int nRow, int nColumn, int nRowCount,
                            int nColumnCount, bool bCenter)
{
    MergeCells(sheet->cells(), nRow, nColumn, nRowCount, nColumnCount, bCenter);
}

double CExcelUtil::GetRowHeight(const std::shared_ptr<cad::ExcelWorksheet>& sheet, int nRow)
{
    // The height belongs to the whole row, so the cell in column 1 stands for it.
    return sheet->cells().item(nRow, 1).rowHeight();
}

void CExcelUtil::SetRowHeight(const std::shared_ptr<cad::ExcelWorksheet>& sheet, int nRow, double dHeight)
{
    sheet->cells().item(nRow, 1).setRowHeight(dHeight);
}

double CExcelUtil::GetColumnWidth(const std::shared_ptr<cad::ExcelWorksheet>& sheet, int nColumn)
{
    // The width belongs to the whole column, so the cell in row 1 stands for it.
    return sheet->cells().item(1, nColumn).columnWidth();
}

void CExcelUtil::SetColumnWidth(const std::shared_ptr<cad::ExcelWorksheet>& sheet, int nColumn, double dWidth)
{
    sheet->cells().item(1, nColumn).setColumnWidth(dWidth);
}

void CExcelUtil::SetCellFontInfo(const std::shared_ptr<cad::ExcelWorksheet>& sheet, int nRow, int nColumn, int nSize,
                                 bool bBold)
{
    const cad::ExcelFont font = sheet->cells().item(nRow, nColumn).font();
    font.setBold(bBold);
    font.setSize(nSize);
}

void CExcelUtil::SetHorizontalCenter(const cad::ExcelRange& range)
{
    range.setHorizontalAlignment(cad::xl::center);
}

void CExcelUtil::SetHorizontalCenter(const std::shared_ptr<cad::ExcelWorksheet>& sheet, int nRow, int nColumn)
{
    SetHorizontalCenter(sheet->cells().item(nRow, nColumn));
}

void CExcelUtil::SetAutoWrap(const cad::ExcelRange& range, bool bWrap)
{
    range.setWrapText(bWrap);
}

void CExcelUtil::SetFrame(const cad::ExcelRange& range, bool bOuter, bool bInner)
{
    // The two flags work independently, and a flag that is false leaves the borders it covers as
    // they are instead of removing them.
    const cad::ExcelBorders borders = range.borders();
    if (bOuter)
        for (const std::int32_t edge : {cad::xl::edgeLeft, cad::xl::edgeTop, cad::xl::edgeBottom, cad::xl::edgeRight}) {
            borders.item(edge).setLineStyle(cad::xl::continuous);
            borders.item(edge).setWeight(kOuterFrameWeight);
        }
    if (bInner)
        for (const std::int32_t inside : {cad::xl::insideVertical, cad::xl::insideHorizontal}) {
            borders.item(inside).setLineStyle(cad::xl::continuous);
            borders.item(inside).setWeight(cad::xl::thin);
        }
}

void CExcelUtil::DwgTableToExcel(OstrelDwgTable* pTable, int nStartRow)
{
    // Checked before the application is touched, so a null or empty table starts nothing.
    if (!pTable || pTable->GetRowCount() <= 0)
        return;
    std::shared_ptr<cad::ExcelApplication> app;
    // The application stays hidden while the cells are filled and is shown only at the end.
    if (!RunExcelApp(app, false, false))
        return;
    std::shared_ptr<cad::ExcelWorkbook> workbook;
    NewWorkBook(app, workbook);
    const cad::ExcelRange cells = workbook->activeSheet()->cells();
    for (int row = 0; row < pTable->GetRowCount(); ++row)
        for (int column = 0; column < pTable->GetColumnCount(); ++column) {
            // Table indexes count from 0 and sheet cells from 1. The start row is already a sheet
            // row, so only the column gets + 1: with start row 3, table cell (0, 0) goes to row 3,
            // column 1.
            SetCellValue(cells, nStartRow + row, column + 1, pTable->GetCellText(row, column));
            const CTableCell cell = pTable->GetCellInfo(row, column);
            // Only the origin cell of a merged block carries out the merge, so a block is merged
            // once. Going row by row, the loop reaches the origin before it writes the other cells
            // of that block.
            if (cell.GetMergeType() == CTableCell::kMergeOrigin)
                MergeCells(cells, nStartRow + row, column + 1, cell.GetRowSpan(), cell.GetColumnSpan(), false);
        }
    // Showing saves the new workbook into the output folder and opens it.
    app->setVisible(true);
}

void CExcelUtil::GridToExcel(cad::Grid& grid, const std::wstring& strTemplateFile, const std::wstring& strOutputFile,
                             int nStartRow, bool /*bFlag: kept for callers, it changes nothing*/)
{
    if (grid.rowCount() <= 0)
        return;
    std::shared_ptr<cad::ExcelApplication> app;
    if (!RunExcelApp(app, false, false))
        return;
    std::shared_ptr<cad::ExcelWorkbook> workbook;
    if (strTemplateFile.empty()) {
        NewWorkBook(app, workbook);
    } else if (!cad::pathExists(strTemplateFile) || !NewWorkBook(app, strTemplateFile, workbook)) {
        CRefusalUtil::Print(cad::format(L"\n模板文件\"%s\"不存在.", strTemplateFile.c_str()),
                            L"the table was not written to " + strOutputFile + L": its template " + strTemplateFile +
                                L" does not exist");
        return;
    }
    const std::shared_ptr<cad::ExcelWorksheet> sheet = workbook->activeSheet();
    const cad::ExcelRange cells = sheet->cells();
    for (int row = 0; row < grid.rowCount(); ++row)
        for (int column = 0; column < grid.columnCount(); ++column) {
            SetCellValue(cells, nStartRow + row, column + 1, grid.itemText(row, column));
            const cad::GridCell* cell = grid.cell(row, column);
            // The grid may have no cell object at a position; its text is still copied above, but
            // there is no merge to read.
            if (cell && cell->isMerged()) {
                const cad::GridCellRange merged = cell->mergeRange();
                MergeCells(cells, nStartRow + row, column + 1, merged.rowSpan(), merged.colSpan(), false);
            }
        }
    // With alerts off, saving over an existing file does not stop at a question in an application
    // the user cannot see.
    app->setDisplayAlerts(false);
    try {
        sheet->saveAs(cad::resolvePath(strOutputFile));
    } catch (const cad::ComError&) {
        // The failure is reported and not passed on, so control still reaches the lines that turn
        // alerts back on and quit the application.
        CRefusalUtil::PrintUnwritten(strOutputFile, L"the table was not written");
    }
    app->setDisplayAlerts(true);
    app->quit();
}

void CExcelUtil::GridToExcel(cad::Grid& grid, const std::wstring& strOutputFile, int nStartRow, bool bFlag)
{
    // An empty template name makes the full overload start from a blank workbook.
    GridToExcel(grid, std::wstring(), strOutputFile, nStartRow, bFlag);
}
