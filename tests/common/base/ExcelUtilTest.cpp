/*
 * Tests CExcelUtil: column names, sheets, cells, formats, and the export of tables and grids to
 * workbooks. The fixture points the application's output at an Output folder in the test's own
 * folder, gathers command line text in commandLine_, and quits an application that a test left
 * running. Tests that save a workbook mostly read it back through Dump, which runs a Python script
 * on the file, so that merges, fonts and borders are judged by a second reader. Excel rows and
 * columns count from 1, those of tables and grids from 0, which is why the expected addresses are
 * shifted.
 */
#include "BaseTestSupport.h"

#include "common/base/CExcelUtil.h"
#include "common/table/OstrelDwgTable.h"
#include "host/data/ExcelApplication.h"
#include "host/data/ExcelWorkbook.h"
#include "host/data/ExcelWorksheet.h"
#include "host/data/ExcelWorksheets.h"
#include "host/platform/CodePage.h"
#include "host/platform/CommandLineOutput.h"
#include "host/platform/Path.h"
#include "host/platform/Refusals.h"
#include "host/ui/Grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;
using cad::ExcelApplication;
using cad::ExcelWorkbook;
using cad::ExcelWorksheet;

class ExcelUtilTest : public BaseFileTest {
protected:
    void SetUp() override
    {
        BaseFileTest::SetUp();
        fs::create_directories(folder_ / "Output");
        ExcelApplication::setOutputFolder(Path(L"Output"));
        // The sink captures this, so TearDown has to remove it before the fixture is destroyed.
        cad::setCommandLineSink([this](const std::wstring& text) { commandLine_ += text; });
    }
    void TearDown() override
    {
        // RunExcelApp attaches to a running application, so one left behind by a test would be
        // shared with the next.
        if (const auto running = ExcelApplication::running())
            running->quit();
        cad::setCommandLineSink(nullptr);
        BaseFileTest::TearDown();
    }

    // What openpyxl reads from a workbook: one line per fact (see xlsx_dump.py).
    std::vector<std::wstring> Dump(const fs::path& file, const std::string& cells = "")
    {
        const char* source = std::getenv("WCS_SOURCE_DIR");
        const fs::path script = fs::path(source ? source : ".") / "tests/common/base/xlsx_dump.py";
        // The cell list stays unquoted so that the shell splits "A1 A2" into two arguments. Errors
        // of the script join its output, and so show up in the message of a failed Has.
        const std::string command = "/usr/bin/python3 '" + script.string() + "' '" + file.string() + "' " + cells + " 2>&1";
        std::string output;
        if (FILE* pipe = ::popen(command.c_str(), "r")) {
            char buffer[4096];
            while (const size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
                output.append(buffer, n);
            ::pclose(pipe);
        }
        std::vector<std::wstring> lines;
        size_t start = 0;
        // A line counts once its line break is found; text after the last break is dropped. If the
        // script could not be started, the result is empty and a following Has fails.
        for (size_t end; (end = output.find('\n', start)) != std::string::npos; start = end + 1)
            lines.push_back(cad::fromUtf8(output.substr(start, end - start)));
        return lines;
    }
    // Compares whole lines, not parts of them, and lists what was read when the line is missing.
    static ::testing::AssertionResult Has(const std::vector<std::wstring>& lines, const std::wstring& line)
    {
        if (std::find(lines.begin(), lines.end(), line) != lines.end())
            return ::testing::AssertionSuccess();
        std::string seen;
        for (const auto& l : lines)
            seen += "\n  " + cad::toUtf8(l);
        return ::testing::AssertionFailure() << "no line \"" << cad::toUtf8(line) << "\" in:" << seen;
    }
    // A running application with a new workbook and that workbook's active sheet.
    struct ExcelSession {
        std::shared_ptr<ExcelApplication> app;
        std::shared_ptr<ExcelWorkbook> book;
        std::shared_ptr<ExcelWorksheet> sheet;
    };
    // The result tells only whether the application could be had. Book and sheet are filled from
    // it in that order, since the sheet is the active one of the new book.
    static bool Start(ExcelSession& excel)
    {
        if (!CExcelUtil::RunExcelApp(excel.app, false, false))
            return false;
        CExcelUtil::NewWorkBook(excel.app, excel.book);
        CExcelUtil::GetActiveWorkSheet(excel.book, excel.sheet);
        return true;
    }
    // A directory is listed in no set order, so a caller checks the count before it relies on
    // files[0].
    std::vector<fs::path> OutputFiles() const
    {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(folder_ / "Output"))
            files.push_back(entry.path());
        return files;
    }

    std::wstring commandLine_;
};

TEST(ExcelColumnsTest, NamesAndNumbersOfColumns)
{
    // Letters count as digits from 1 to 26 without a zero: 53 = 2 * 26 + 1 is BA, and 702 = 26 *
    // 26 + 26 is ZZ, the last name of two letters.
    const std::pair<int, const wchar_t*> names[] = {{1, L"A"},   {26, L"Z"},   {27, L"AA"},
                                                    {52, L"AZ"}, {53, L"BA"}, {702, L"ZZ"}};
    for (const auto& [number, name] : names) {
        EXPECT_EQ(CExcelUtil::GetColumnName(number), name);
        EXPECT_EQ(CExcelUtil::GetColumnNumberIndex(name), number);
    }
    // Blanks around the name and the case of its letters do not matter: ab is 1 * 26 + 2 = 28.
    EXPECT_EQ(CExcelUtil::GetColumnNumberIndex(L" ab "), 28);
    // Three letters, an empty text and blanks alone give -1, which a caller has to check before
    // using the number as a column.
    EXPECT_EQ(CExcelUtil::GetColumnNumberIndex(L"abc"), -1);
    EXPECT_EQ(CExcelUtil::GetColumnNumberIndex(L""), -1);
    EXPECT_EQ(CExcelUtil::GetColumnNumberIndex(L"   "), -1);
}

TEST_F(ExcelUtilTest, TheApplicationIsAttachedWhenRunning)
{
    std::shared_ptr<ExcelApplication> first, second;
    ASSERT_TRUE(CExcelUtil::RunExcelApp(first, false, true));
    EXPECT_FALSE(first->visible());
    EXPECT_TRUE(first->userControl());
    // The second call hands out the same object but still applies its own flags, so user control
    // is now off for the holder of first as well.
    ASSERT_TRUE(CExcelUtil::RunExcelApp(second, false, false));
    EXPECT_EQ(first, second);
    EXPECT_FALSE(second->userControl());
}

TEST_F(ExcelUtilTest, SheetsByNameAndPosition)
{
    std::shared_ptr<ExcelApplication> app;
    ASSERT_TRUE(CExcelUtil::RunExcelApp(app, false, false));
    std::shared_ptr<ExcelWorkbook> book;
    CExcelUtil::NewWorkBook(app, book);
    // The added sheet goes in front of Sheet1 and becomes the active one, as the order of names
    // and the last check of this test show.
    CExcelUtil::GetWorkSheets(book).add()->setName(L"设备表");
    // The old entry shows that the list is replaced and not appended to.
    std::vector<std::wstring> names{L"stale"};
    CExcelUtil::GetWorkSheets(book, names);
    EXPECT_EQ(names, (std::vector<std::wstring>{L"设备表", L"Sheet1"}));
    EXPECT_EQ(CExcelUtil::GetWorkSheetCount(CExcelUtil::GetWorkSheets(book)), 2);

    std::shared_ptr<ExcelWorksheet> sheet;
    // Sheet names are compared without regard to case.
    EXPECT_TRUE(CExcelUtil::GetWorkSheet(book, L"SHEET1", sheet));
    EXPECT_EQ(sheet->name(), L"Sheet1");
    // A failed search still leaves a sheet in the out parameter, so callers must go by the return
    // value and not by the pointer.
    EXPECT_FALSE(CExcelUtil::GetWorkSheet(book, L"missing", sheet));
    EXPECT_EQ(sheet->name(), L"Sheet1"); // the last one looked at
    EXPECT_TRUE(CExcelUtil::GetWorkSheet(book, 1, sheet));
    EXPECT_EQ(sheet->name(), L"设备表");
    // With two sheets the valid positions are 1 and 2; 0 and 3 lie just outside and leave the
    // sheet as it was.
    for (const int position : {0, 3}) {
        EXPECT_FALSE(CExcelUtil::GetWorkSheet(book, position, sheet));
        EXPECT_EQ(sheet->name(), L"设备表");
    }
    CExcelUtil::GetActiveWorkSheet(book, sheet);
    EXPECT_EQ(sheet->name(), L"设备表");
}

TEST_F(ExcelUtilTest, CellsOfTheSheetAndOfItsUsedRange)
{
    ExcelSession excel;
    ASSERT_TRUE(Start(excel));
    const std::shared_ptr<ExcelWorksheet>& sheet = excel.sheet;

    // Row and column count from 1, so a 0 in either place is refused by both overloads.
    EXPECT_FALSE(CExcelUtil::SetCellValue(sheet->cells(), 0, 1, L"x"));
    EXPECT_FALSE(CExcelUtil::SetCellValue(sheet, 1, 0, L"x"));
    EXPECT_TRUE(CExcelUtil::SetCellValue(sheet, 3, 2, L"B3"));
    EXPECT_TRUE(CExcelUtil::SetCellValue(sheet, 4, 3, cad::Variant(12.5)));
    // The used range is B3:C4, the block around the two written cells. The counts are its size, 2
    // by 2, not the last row 4 and last column 3.
    EXPECT_EQ(CExcelUtil::GetRowCount(sheet), 2);
    EXPECT_EQ(CExcelUtil::GetColumnCount(sheet), 2);

    std::wstring text;
    EXPECT_TRUE(CExcelUtil::GetCellValue(sheet, 1, 1, text)); // counted from B3
    EXPECT_EQ(text, L"B3");
    // Row 2, column 2 of the used range is C4; the number comes back as its text.
    EXPECT_TRUE(CExcelUtil::GetCellValue(sheet, 2, 2, text));
    EXPECT_EQ(text, L"12.5");
    // This is C3, inside the range but empty: reading it succeeds with an empty text.
    EXPECT_TRUE(CExcelUtil::GetCellValue(sheet, 1, 2, text));
    EXPECT_EQ(text, L"");
    EXPECT_TRUE(CExcelUtil::SetCellValue(sheet, 1, 1, L"A1")); // counted from A1
    // Reads through cells(), which counts from A1. The overload taking the sheet counts from the
    // used range, so the two agree only when that range begins at A1.
    EXPECT_TRUE(CExcelUtil::GetCellValue(sheet->cells(), 1, 1, text));
    EXPECT_EQ(text, L"A1");

    CExcelUtil::SetRowHeight(sheet, 2, 30.5);
    CExcelUtil::SetColumnWidth(sheet, 3, 20);
    EXPECT_EQ(CExcelUtil::GetRowHeight(sheet, 2), 30.5);
    EXPECT_EQ(CExcelUtil::GetColumnWidth(sheet, 3), 20);
}

TEST_F(ExcelUtilTest, FailuresToOpenAreShown)
{
    std::shared_ptr<ExcelApplication> app;
    ASSERT_TRUE(CExcelUtil::RunExcelApp(app, false, false));
    std::shared_ptr<ExcelWorkbook> book;
    // A missing template is reported by a message of its own before a workbook exists; the damaged
    // file below gets that far and shows the error of opening. The two texts are expected in this
    // order.
    EXPECT_FALSE(CExcelUtil::NewWorkBook(app, Path(L"missing.xltx"), book));
    WriteBytes(L"bad.xlsx", "not a workbook");
    EXPECT_FALSE(CExcelUtil::OpenWorkBook(app, Path(L"bad.xlsx"), book, true));
    EXPECT_EQ(book, nullptr);
    EXPECT_EQ(MessageBoxes(),
              (std::vector<std::wstring>{L"指定的Excel模板文件不存在!", L"Unknown error 0x800A03EC"}));
}

TEST_F(ExcelUtilTest, FormatsAsAnotherReaderSeesThem)
{
    ExcelSession excel;
    ASSERT_TRUE(Start(excel));
    const std::shared_ptr<ExcelWorksheet>& sheet = excel.sheet;
    CExcelUtil::SetCellValue(sheet, 1, 1, L"材料表");
    // The block is row 1, columns 1 to 3. The last argument also centres it, which the dump shows
    // as "align A1 center".
    CExcelUtil::MergeCells(sheet, 1, 1, 1, 3, true);
    CExcelUtil::SetCellFontInfo(sheet, 1, 1, 16, true);
    CExcelUtil::SetCellValue(sheet, 2, 1, L"长说明文字");
    CExcelUtil::SetAutoWrap(sheet->range(2, 1), true);
    CExcelUtil::SetHorizontalCenter(sheet, 2, 2);
    // The first flag draws the outer edges, the second the inside lines. The next call passes
    // false for the outer ones.
    CExcelUtil::SetFrame(sheet->range(1, 1, 3, 3), true, true);
    // The range takes a first cell and then a size: row 5, column 1, 2 rows, 2 columns is A5:B6,
    // the block whose corners are dumped below.
    CExcelUtil::SetFrame(sheet->range(5, 1, 2, 2), false, true);
    sheet->saveAs(Path(L"formats.xlsx"));

    const auto lines = Dump(FsPath(L"formats.xlsx"), "A1 A2 B2 C3 A5 B6");
    EXPECT_TRUE(Has(lines, L"merges A1:C1"));
    EXPECT_TRUE(Has(lines, L"value A1 '材料表'"));
    EXPECT_TRUE(Has(lines, L"font A1 bold 16.0"));
    EXPECT_TRUE(Has(lines, L"align A1 center nowrap"));
    EXPECT_TRUE(Has(lines, L"align A2 None wrap"));
    EXPECT_TRUE(Has(lines, L"align B2 center nowrap"));
    EXPECT_TRUE(Has(lines, L"font B2 regular 11.0"));
    // Outer edges take weight 3 (drawn medium), the inside lines thin.
    EXPECT_TRUE(Has(lines, L"border A1 medium medium thin thin"));
    // B2 lies in the middle of A1:C3, so its four sides are inside lines. In the corner cells, the
    // first two words are the left and top sides and the last two the right and bottom.
    EXPECT_TRUE(Has(lines, L"border B2 thin thin thin thin"));
    EXPECT_TRUE(Has(lines, L"border C3 thin thin medium medium"));
    // Inside lines alone leave the block's edges bare.
    EXPECT_TRUE(Has(lines, L"border A5 None None thin thin"));
    EXPECT_TRUE(Has(lines, L"border B6 thin thin None None"));
}

TEST_F(ExcelUtilTest, ATableEntityIsShownWithItsMerges)
{
    OstrelDwgTable table;
    table.SetRowColumnCount(3, 4);
    table.SetCellText(0, 0, L"序号");
    table.SetCellText(0, 1, L"设备名称");
    table.SetCellText(1, 0, L"1");
    table.SetCellText(2, 3, L"备注");
    // First cell, then size: 2 rows and 3 columns from (0, 1). With output from row 5, table row r
    // becomes row r + 5 and column c becomes column c + 1, so the block is B5:D6 and the text at
    // (2, 3) lands in D7.
    table.MergeCell(0, 1, 2, 3);
    CExcelUtil::DwgTableToExcel(&table, 5);

    EXPECT_EQ(ExcelApplication::running(), nullptr); // let go once shown
    const auto files = OutputFiles();
    // Has to stop the test when it fails, because files[0] is read next.
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].extension(), ".xlsx");
    const auto lines = Dump(files[0]);
    EXPECT_TRUE(Has(lines, L"merges B5:D6"));
    EXPECT_TRUE(Has(lines, L"value A5 '序号'"));
    EXPECT_TRUE(Has(lines, L"value B5 '设备名称'"));
    // No quotes here: the text "1" was written as a number.
    EXPECT_TRUE(Has(lines, L"value A6 1"));
    EXPECT_TRUE(Has(lines, L"value D7 '备注'"));
    EXPECT_TRUE(MessageBoxes().empty());
}

TEST_F(ExcelUtilTest, AnEmptyTableStartsNothing)
{
    OstrelDwgTable table;
    // No rows, no table and a grid without cells each end the export early, without a file or a
    // message.
    table.SetRowColumnCount(0, 3);
    CExcelUtil::DwgTableToExcel(&table, 1);
    CExcelUtil::DwgTableToExcel(nullptr, 1);
    cad::Grid grid;
    CExcelUtil::GridToExcel(grid, Path(L"grid.xlsx"), 1, false);
    EXPECT_TRUE(OutputFiles().empty());
    EXPECT_EQ(Entries(), std::vector<std::string>{"Output"});
}

TEST_F(ExcelUtilTest, AGridIsSavedWithItsHeaderAndMerges)
{
    cad::Grid grid;
    grid.setRowCount(4);
    grid.setColumnCount(3);
    grid.setFixedRowCount(1);
    const wchar_t* texts[4][3] = {
        {L"编号", L"名称", L"数量"}, {L"1", L"广播", L"2"}, {L"2", L"时钟", L""}, {L"3", L"合计", L"5"}};
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 3; ++column)
            grid.setItemText(row, column, texts[row][column]);
    // A grid range is first row, first column, last row, last column, unlike the table's merge
    // with its size. Written from row 2, rows 1 to 2 of column 2 become C3:C4, and row 3 with
    // columns 0 to 1 becomes A5:B5.
    ASSERT_TRUE(grid.mergeCells({1, 2, 2, 2}));
    ASSERT_TRUE(grid.mergeCells({3, 0, 3, 1}));
    // The target already exists; the export replaces it without asking, as the empty list of
    // message boxes shows.
    WriteBytes(L"导出.xlsx", "an older file");
    CExcelUtil::GridToExcel(grid, Path(L"导出.xlsx"), 2, true);

    EXPECT_EQ(ExcelApplication::running(), nullptr); // quit
    const auto lines = Dump(FsPath(L"导出.xlsx"));
    EXPECT_TRUE(Has(lines, L"merges A5:B5 C3:C4"));
    EXPECT_TRUE(Has(lines, L"value A2 '编号'")); // the header is the first written row
    EXPECT_TRUE(Has(lines, L"value C2 '数量'"));
    EXPECT_TRUE(Has(lines, L"value B4 '时钟'"));
    EXPECT_TRUE(Has(lines, L"value C3 2"));
    EXPECT_TRUE(Has(lines, L"value C5 5"));
    EXPECT_TRUE(MessageBoxes().empty());
}

TEST_F(ExcelUtilTest, AGridThatCannotBeWrittenIsNamedAndRefused)
{
    cad::Grid grid;
    grid.setRowCount(1);
    grid.setColumnCount(1);
    grid.setItemText(0, 0, L"值");
    WriteBytes(L"plain", "a file, no folder");
    // The count is shared beyond this test, so it is reset first to count this export alone, and
    // again at the end to leave nothing for later tests.
    cad::Refusals::reset();
    // A path below a plain file cannot be created, whatever rights the tests run with.
    CExcelUtil::GridToExcel(grid, Path(L"plain/导出.xlsx"), 1, false);
    EXPECT_EQ(commandLine_, L"\n无法写入文件" + Path(L"plain/导出.xlsx") + L".");
    EXPECT_EQ(cad::Refusals::count(), 1);
    EXPECT_EQ(ExcelApplication::running(), nullptr); // quit all the same
    EXPECT_TRUE(MessageBoxes().empty());
    cad::Refusals::reset();
}

TEST_F(ExcelUtilTest, AGridFromATemplate)
{
    cad::Grid grid;
    grid.setRowCount(1);
    grid.setColumnCount(1);
    grid.setItemText(0, 0, L"值");
    // A missing template is reported on the command line and not in a message box, and no target
    // file is made.
    CExcelUtil::GridToExcel(grid, Path(L"missing.xlsx"), Path(L"a.xlsx"), 1, false);
    EXPECT_EQ(commandLine_, L"\n模板文件\"" + Path(L"missing.xlsx") + L"\"不存在.");
    EXPECT_EQ(Entries(), std::vector<std::string>{"Output"});
    EXPECT_TRUE(MessageBoxes().empty());

    // The template is made with the same utility: a title in B1 that must survive the export.
    std::shared_ptr<ExcelApplication> app;
    ASSERT_TRUE(CExcelUtil::RunExcelApp(app, false, false));
    std::shared_ptr<ExcelWorkbook> book;
    CExcelUtil::NewWorkBook(app, book);
    CExcelUtil::SetCellValue(book->activeSheet(), 1, 2, L"模板标题");
    book->saveAs(Path(L"模板.xlsx"));
    // Lets go of the application and the workbook, so this test holds neither while the export
    // runs.
    app.reset();
    book.reset();

    // Output starts at row 3, so the grid's one cell goes to A3 and the template's title stays in
    // B1.
    CExcelUtil::GridToExcel(grid, Path(L"模板.xlsx"), Path(L"b.xlsx"), 3, false);
    const auto lines = Dump(FsPath(L"b.xlsx"));
    EXPECT_TRUE(Has(lines, L"value B1 '模板标题'"));
    EXPECT_TRUE(Has(lines, L"value A3 '值'"));
}
