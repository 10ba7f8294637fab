/*
 * Checks the import of pricing norms from a workbook into the DingE table, and the reading of a
 * price cell on its own. The fixture seeds one norm with one relation, so a test can tell replaced
 * rows from kept ones. TwoNormWorkbook writes a real .xlsx into the test folder, Import reads it
 * back by path, and Norms turns the table into one string to compare.
 */
#include "LibraryTestSupport.h"

#include "plan/library/CImportDingDbCmd.h"

#include "common/base/CExcelUtil.h"

#include "host/data/ExcelApplication.h"
#include "host/data/ExcelWorkbook.h"

#include <fstream>

// Blanks before the number and a unit after it are ignored, and text without a number gives 0. A
// half goes up, not away from zero: 12.345 gives 12.35, but -1.005 gives -1.0.
TEST(CImportDingDbCmdPriceTest, TheLeadingNumberToTwoDecimalsHalvesUp)
{
    const std::pair<const wchar_t*, double> cases[] = {
        {L"12.346", 12.35}, {L"12.344", 12.34}, {L"12.345", 12.35}, {L"单价", 0.0},
        {L"", 0.0},         {L" 8.5元", 8.5},   {L"-1.005", -1.0},  {L"1e3", 1000.0},
    };
    for (const auto& [cell, price] : cases)
        EXPECT_DOUBLE_EQ(CImportDingDbCmd::PriceOf(cell), price) << cell;
}

class CImportDingDbCmdTest : public LibraryTest {
protected:
    void SetUp() override
    {
        LibraryTest::SetUp();
        UseSchemaDatabase("INSERT INTO DingE (DingEID, Name, [Number], Price) VALUES (7, '旧定额', 'J-1', 3);"
                          "INSERT INTO RDItemDingERelation (RDItemType, RDItemID, DingEID, Formula) "
                          "VALUES (2, 1, 7, '[数量]');");
    }
    // A workbook of one sheet: the header and two norms.
    std::wstring TwoNormWorkbook()
    {
        std::shared_ptr<cad::ExcelApplication> app;
        CExcelUtil::RunExcelApp(app, false, false);
        std::shared_ptr<cad::ExcelWorkbook> workbook;
        CExcelUtil::NewWorkBook(app, workbook);
        std::shared_ptr<cad::ExcelWorksheet> sheet;
        CExcelUtil::GetWorkSheet(workbook, 1, sheet);
        // The importer's layout: number, name and unit in columns 1 to 3, price in column 7.
        // Columns 4 to 6 have no heading, and the stray x there must not disturb the row.
        const wchar_t* rows[][7] = {{L"编号", L"名称", L"单位", L"", L"", L"", L"单价"},
                                    {L"A-1", L"敷设光缆", L"m", L"x", L"", L"", L"2.5"},
                                    {L"A-2", L"安装摄像机", L"台", L"", L"", L"", L"120"}};
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 7; ++column)
                CExcelUtil::SetCellValue(sheet, row + 1, column + 1, rows[row][column]);
        // The workbook is saved, closed and its application quit before the path is handed out, so
        // Import opens a finished file.
        const std::wstring path = cad::fromFsPath(m_folder / "norms.xlsx");
        workbook->saveAs(path);
        workbook->close();
        app->quit();
        return path;
    }
    // QueryCurrent joins rows with '|', and the price prints as a real number, so 120 reads 120.0.
    std::string Norms() { return QueryCurrent("SELECT Number || ',' || Name || ',' || Price FROM DingE ORDER BY 1"); }
};

TEST_F(CImportDingDbCmdTest, TheNormsAreReplacedWithTheirRelations)
{
    EXPECT_TRUE(CImportDingDbCmd::Import(TwoNormWorkbook()));
    EXPECT_EQ(Norms(), "A-1,敷设光缆,2.5|A-2,安装摄像机,120.0");
    EXPECT_EQ(QueryCurrent("SELECT count(*) FROM RDItemDingERelation"), "0");
}

TEST_F(CImportDingDbCmdTest, AWorkbookThatCannotBeReadOrStoredChangesNothing)
{
    const std::string before = Norms();
    std::ofstream(m_folder / "broken.xls", std::ios::binary) << "no workbook";
    EXPECT_FALSE(CImportDingDbCmd::Import(cad::fromFsPath(m_folder / "broken.xls")));
    EXPECT_FALSE(CImportDingDbCmd::Import(cad::fromFsPath(m_folder / "absent.xlsx")));
    EXPECT_EQ(Norms(), before);

    // The second insert fails: the deletion goes back with the first.
    Execute("CREATE TRIGGER refuse BEFORE INSERT ON DingE WHEN NEW.Number = 'A-2' "
            "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    // A-1 still passes the trigger and A-2 aborts, so the old norm and its relation survive only
    // if deletion and inserts share one transaction.
    EXPECT_FALSE(CImportDingDbCmd::Import(TwoNormWorkbook()));
    EXPECT_EQ(Norms(), before);
    EXPECT_EQ(QueryCurrent("SELECT count(*) FROM RDItemDingERelation"), "1");
    EXPECT_NE(cad::CommandLine::instance().transcript().find(L"定额导入失败"), std::wstring::npos);
}
