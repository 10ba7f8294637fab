/*
 * Replaces the stored pricing norms with the rows of an Excel workbook that the user picks.
 * Execute asks for the file and passes its path to Import, which lets ReadNorms collect the rows
 * of the sheets in a vector and only then hands the whole vector to the database in one call. A
 * failed read returns before that call, so the table is not touched. ReadNorms starts Excel itself
 * and closes it again, also after a host error.
 */
#include "plan/library/CImportDingDbCmd.h"

#include "plan/shell/PlanCommandEntry.h"

#include "appcommon/projectdb/CDingEDbUtil.h"

#include "common/base/CConvertUtil.h"
#include "common/base/CExcelUtil.h"
#include "common/base/CRefusalUtil.h"
#include "common/base/CSelectFileFolderUtil.h"
#include "common/geometry/CMathUtil.h"

#include "host/data/ExcelApplication.h"
#include "host/data/ExcelWorkbook.h"
#include "host/data/ExcelWorksheet.h"
#include "host/platform/ComError.h"
#include "host/ui/MessageBox.h"

namespace {

constexpr int kNormSheetCount = 3;
constexpr int kPriceColumn = 7;

std::wstring CellText(const cad::ExcelRange& cells, int row, int column)
{
    std::wstring text;
    CExcelUtil::GetCellValue(cells, row, column, text);
    return text;
}

// Rows 2 to the used range's row count of one sheet.
void ReadSheet(const std::shared_ptr<cad::ExcelWorksheet>& sheet, std::vector<CDingE>& norms)
{
    const cad::ExcelRange cells = sheet->cells();
    const int rowCount = CExcelUtil::GetRowCount(CExcelUtil::GetUsedRange(sheet));
    // Excel counts rows from 1 and row 1 holds the headings, so a row count of 4 gives three
    // norms, and a count of 1 gives none.
    for (int row = 2; row <= rowCount; ++row) {
        CDingE norm;
        norm.Number = CellText(cells, row, 1);
        norm.Name = CellText(cells, row, 2);
        norm.Unit = CellText(cells, row, 3);
        norm.Price = CImportDingDbCmd::PriceOf(CellText(cells, row, kPriceColumn));
        norms.push_back(std::move(norm));
    }
}

} // namespace

double CImportDingDbCmd::PriceOf(const std::wstring& strCell)
{
    return CMathUtil::Round(CConvertUtil::ToDouble(strCell), 2);
}

bool CImportDingDbCmd::ReadNorms(const std::wstring& strPath, std::vector<CDingE>& norms)
{
    norms.clear();
    std::shared_ptr<cad::ExcelApplication> app;
    if (!CExcelUtil::RunExcelApp(app, true, false))
        return false;
    std::shared_ptr<cad::ExcelWorkbook> workbook;
    bool read = false;
    try {
        if (CExcelUtil::OpenWorkBook(app, strPath, workbook, true)) {
            for (int index = 1; index <= kNormSheetCount; ++index) {
                std::shared_ptr<cad::ExcelWorksheet> sheet;
                if (CExcelUtil::GetWorkSheet(workbook, index, sheet))
                    ReadSheet(sheet, norms);
            }
            // Set only after the last sheet, so an exception in between leaves it false.
            read = true;
        }
    } catch (const cad::ComError& error) {
        CRefusalUtil::ShowBox(L"读取定额清单失败: " + error.description(),
                              L"no pricing norm was imported: " + strPath + L" could not be read");
    }
    // Runs after success and after a caught error alike; the workbook is still null when it did
    // not open.
    if (workbook)
        workbook->close();
    app->quit();
    // Rows of sheet 1 may already be in the list when sheet 2 throws; the caller must not get a
    // partial list.
    if (!read)
        norms.clear();
    return read;
}

bool CImportDingDbCmd::Import(const std::wstring& strPath)
{
    std::vector<CDingE> norms;
    if (!ReadNorms(strPath, norms))
        return false;
    if (CDingEDbUtil::ReplaceAllDingEs(norms))
        return true;
    CRefusalUtil::Print(L"\n定额导入失败, 数据库中的定额没有改变.", L"no pricing norm was imported: the database was not written");
    return false;
}

void CImportDingDbCmd::Execute()
{
    cad::MessageBox::show(L"使用前请先关闭access数据库表与数据源excel表，然后再继续");
    std::wstring path;
    if (CSelectFileFolderUtil::SelectFileToOpen(L"定额清单", L"xls", path))
        Import(path);
}

void RunDingEImport() { RunPlanCommand<CImportDingDbCmd>(); }
