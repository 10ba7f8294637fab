/*
 * Drives the Excel object model from application down to cells, borders and fonts, against real
 * files in a scratch folder. Files go both ways: workbooks saved here are read by openpyxl, and
 * workbooks made by openpyxl or xlwt are opened here, so a mistake shared by the reader and the
 * writer cannot hide. Other tests cover typed values, merging, refused requests, showing a
 * workbook and saving beside a planted link. Each test gets a fresh folder and application from
 * the fixture, and the application must quit before the folder is removed.
 */
#include "ComErrorCode.h"

#include "host/data/ExcelApplication.h"
#include "host/data/ExcelBorders.h"
#include "host/data/ExcelFont.h"
#include "host/data/ExcelWorkbook.h"
#include "host/data/ExcelWorkbooks.h"
#include "host/data/ExcelWorksheet.h"
#include "host/data/ExcelRange.h"
#include "host/data/ExcelWorksheets.h"
#include "host/platform/CodePage.h"
#include "host/platform/Path.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

using namespace cad;
namespace fs = std::filesystem;

class Workbooks : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        folder_ = fs::temp_directory_path() / ("cad-workbook-" + std::to_string(::getpid()));
        // An earlier process with the same id may have died before its TearDown; its files would
        // upset the checks for files that must not exist.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        ExcelApplication::setOutputFolder(fromFsPath(folder_ / "Output"));
        app_ = ExcelApplication::create();
    }
    void TearDown() override
    {
        app_->quit();
        // The output folder is set through a static call and outlives app_, so it is reset before
        // the folder it names disappears.
        ExcelApplication::setOutputFolder({});
        fs::remove_all(folder_);
    }

    // Runs Debian's Python (the one with openpyxl and xlwt) on a script.
    std::string python(const std::string& script, const fs::path& file)
    {
        const fs::path scriptFile = folder_ / "script.py";
        // The temporary stream closes at the end of this statement, so the script is fully on disk
        // before the interpreter starts.
        std::ofstream(scriptFile) << script;
        // Error output is merged into the result, so a Python traceback shows up in the failed
        // comparison. The single quotes protect spaces in the paths, but a path must not itself
        // contain a single quote.
        const std::string command = "/usr/bin/python3 '" + scriptFile.string() + "' '" + file.string() + "' 2>&1";
        std::string output;
        FILE* pipe = ::popen(command.c_str(), "r");
        std::array<char, 4096> buffer{};
        // Reads until the pipe ends. If popen failed, the loop is skipped and the empty output
        // fails the caller's comparison.
        for (size_t n; pipe && (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
            output.append(buffer.data(), n);
        if (pipe)
            ::pclose(pipe);
        return output;
    }

    // Row and column count from 1, relative to the first cell of the given range and not to the
    // sheet.
    static std::wstring text(const ExcelRange& range, int32_t row, int32_t column)
    {
        return range.item(row, column).value().toText();
    }

    fs::path folder_;
    std::shared_ptr<ExcelApplication> app_;
};

TEST_F(Workbooks, WrittenWorkbookOpensInOpenpyxl)
{
    const auto book = app_->workbooks().add();
    const auto sheet = book->activeSheet();
    sheet->setName(L"清单");
    const ExcelRange cells = sheet->cells();
    cells.item(1, 1).setValue(L"设备清单");
    // Resizing A1 to one row by three columns gives A1:C1, the merged block the report lists.
    const ExcelRange title = cells.item(1, 1).resize(1, 3);
    title.merge();
    title.setHorizontalAlignment(xl::center);
    title.setVerticalAlignment(xl::center);
    const wchar_t* header[] = {L"编号", L"名称", L"数量"};
    for (int32_t c = 1; c <= 3; ++c)
        cells.item(2, c).setValue(header[c - 1]);
    // Text is taken as if typed into the cell, so "001" becomes the number 1, as the report's
    // third row shows.
    cells.item(3, 1).setValue(L"001");
    cells.item(3, 2).setValue(L"摄像机 \"A\"");
    cells.item(3, 3).setValue(12.5);
    const ExcelRange headerRow = cells.item(2, 1).resize(1, 3);
    headerRow.font().setBold(true);
    headerRow.font().setSize(14);
    headerRow.font().setName(L"宋体");
    cells.item(3, 2).setWrapText(true);
    const ExcelRange table = cells.item(2, 1).resize(2, 3);
    // Relies on the four outer edges having consecutive numbers from edgeLeft to edgeRight.
    for (int32_t edge = xl::edgeLeft; edge <= xl::edgeRight; ++edge) {
        table.borders().item(edge).setLineStyle(xl::continuous);
        table.borders().item(edge).setWeight(3);
    }
    for (const int32_t inside : {xl::insideVertical, xl::insideHorizontal}) {
        // Inner lines are set apart from the outline. That is why A2 reports a medium left and top
        // border but a thin right one, which is the line between A2 and B2.
        table.borders().item(inside).setLineStyle(xl::continuous);
        table.borders().item(inside).setWeight(xl::thin);
    }
    cells.item(1, 1).setRowHeight(30);
    cells.item(1, 2).setColumnWidth(20);
    EXPECT_FALSE(book->saved());

    // An .xls name is saved as .xlsx: the extension is replaced, and the workbook takes the name
    // of the file really written.
    sheet->saveAs(fromFsPath(folder_ / "设备.xls"));
    EXPECT_FALSE(fs::exists(folder_ / "设备.xls"));
    ASSERT_TRUE(fs::exists(folder_ / "设备.xlsx"));
    EXPECT_EQ(book->name(), L"设备.xlsx");
    EXPECT_TRUE(book->saved());

    // The script prints one line for each group of properties, and their order must match the
    // expected text below. Its variable c3 holds cell B3, the one that was given wrapped text.
    const std::string report = python(R"(
import sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).active
print(ws.title, [str(m) for m in ws.merged_cells.ranges])
for row in ws.iter_rows(min_row=1, max_row=3, max_col=3):
    print([c.value for c in row])
a1, b2, c3 = ws['A1'], ws['B2'], ws['B3']
print(a1.alignment.horizontal, a1.alignment.vertical, b2.font.b, b2.font.sz, b2.font.name, c3.alignment.wrap_text)
print(ws['A2'].border.left.style, ws['A2'].border.right.style, ws['A2'].border.top.style, ws['C3'].border.bottom.style)
print(ws.row_dimensions[1].height, ws.column_dimensions['B'].width)
)",
                                      folder_ / "设备.xlsx");
    // The column width of 20 is stored as 20.7109375, that is 20 plus 0.7109375 of padding.
    EXPECT_EQ(report, "清单 ['A1:C1']\n"
                      "['设备清单', None, None]\n"
                      "['编号', '名称', '数量']\n"
                      "[1, '摄像机 \"A\"', 12.5]\n"
                      "center center True 14.0 宋体 True\n"
                      "medium thin medium medium\n"
                      "30.0 20.7109375\n"); // widths are stored with the font's cell padding
}

TEST_F(Workbooks, WorkbookFromOpenpyxlReadsBack)
{
    const fs::path file = folder_ / "list.xlsx";
    const std::string written = python(R"(
import sys, datetime, openpyxl
from openpyxl.styles import Font, Border, Side, Alignment
wb = openpyxl.Workbook()
ws = wb.active
ws.title = 'Data'
ws['B3'] = '摄像机'
ws['C3'] = 42
ws['D3'] = 2.5
ws['B4'] = True
ws['C4'] = datetime.datetime(2021, 3, 4, 5, 6, 7)
ws['B5'] = ' 空格 '
ws.merge_cells('B6:D7')
ws['B6'] = 'merged'
ws['B6'].font = Font(bold=True, size=16, name='Arial')
ws['B6'].alignment = Alignment(horizontal='center', wrap_text=True)
ws['C3'].border = Border(left=Side(style='thin'), bottom=Side(style='thick'))
ws.row_dimensions[3].height = 24
ws.column_dimensions['C'].width = 18
wb.create_sheet('第二页')['A1'] = 'x'
wb.save(sys.argv[1])
print('ok')
)",
                                       file);
    // Any other output is a Python error, and without the file the rest of the test would mean
    // nothing.
    ASSERT_EQ(written, "ok\n");

    const auto book = app_->workbooks().open(fromFsPath(file), true);
    EXPECT_TRUE(book->readOnly());
    EXPECT_EQ(book->worksheets().count(), 2);
    EXPECT_EQ(book->worksheets().item(2)->name(), L"第二页");
    // The sheet is titled 'Data', so this lookup also shows that names match without regard to
    // case.
    const auto sheet = book->worksheets().item(L"data");
    const ExcelRange used = sheet->usedRange();
    // D7 holds no value of its own; it is the far corner of the merged block B6:D7, which counts
    // as used.
    EXPECT_EQ(used.address(), L"$B$3:$D$7");
    // Cells of the used range count from its first cell, B3.
    EXPECT_EQ(text(used, 1, 1), L"摄像机");
    EXPECT_EQ(text(used, 1, 2), L"42");
    EXPECT_EQ(text(used, 1, 3), L"2.5");
    EXPECT_EQ(text(used, 2, 1), L"True");
    // The file stores a date as a number with a date format; the reader has to recognise the
    // format to give back a date and not a plain number.
    EXPECT_EQ(used.item(2, 2).value().type(), VarType::date);
    EXPECT_EQ(text(used, 2, 2), L"2021/3/4 5:06:07");
    EXPECT_EQ(text(used, 3, 1), L" 空格 ");
    // Row 5, column 3 of the used range is D7, a covered cell of the merged block, which reads as
    // empty.
    EXPECT_EQ(text(used, 5, 3), L"");

    // C7 lies inside the block but is not its first cell, so this checks that a covered cell finds
    // its whole block.
    const ExcelRange merged = sheet->range(7, 3);
    EXPECT_TRUE(merged.mergeCells());
    EXPECT_EQ(merged.mergeArea().address(), L"$B$6:$D$7");
    const ExcelRange b6 = sheet->range(6, 2);
    EXPECT_TRUE(b6.font().bold());
    EXPECT_EQ(b6.font().size(), 16);
    EXPECT_EQ(b6.font().name(), L"Arial");
    EXPECT_EQ(b6.horizontalAlignment(), xl::center);
    EXPECT_TRUE(b6.wrapText());
    const ExcelRange c3 = sheet->range(3, 3);
    EXPECT_EQ(c3.borders().item(xl::edgeLeft).lineStyle(), xl::continuous);
    EXPECT_EQ(c3.borders().item(xl::edgeBottom).weight(), xl::thick);
    EXPECT_EQ(c3.borders().item(xl::edgeTop).lineStyle(), xl::lineStyleNone);
    EXPECT_EQ(c3.rowHeight(), 24);
    // Reading takes the padding off again: 18 less 0.71 gives 17.29.
    EXPECT_EQ(c3.columnWidth(), 17.29); // a stored 18 includes the cell padding

    // Opening it again gives the same workbook; a template gives a new one.
    EXPECT_EQ(app_->workbooks().open(fromFsPath(file)), book);
    const auto copy = app_->workbooks().add(fromFsPath(file));
    // A workbook made from a template is named after the file's stem plus a number and is not tied
    // to the file.
    EXPECT_EQ(copy->name(), L"list1");
    EXPECT_EQ(text(copy->activeSheet()->cells(), 3, 2), L"摄像机");
    // The file opened twice counts once, and the copy made from it is the second.
    EXPECT_EQ(app_->workbooks().count(), 2);
}

TEST_F(Workbooks, XlsWorkbookReadsBack)
{
    const fs::path file = folder_ / "定额.xls";
    const std::string written = python(R"(
import sys, datetime, xlwt
wb = xlwt.Workbook(encoding='utf-8')
ws = wb.add_sheet('定额清单')
ws.write(0, 0, '编号')
ws.write(0, 1, '名称')
ws.write(1, 0, 'A-01')
ws.write(1, 1, '敷设电缆')
ws.write(1, 2, 3.75)
ws.write(1, 3, 12)
ws.write(1, 4, datetime.date(2020, 1, 5), xlwt.easyxf(num_format_str='YYYY-MM-DD'))
wb.add_sheet('Sheet2')
wb.save(sys.argv[1])
print('ok')
)",
                                       file);
    ASSERT_EQ(written, "ok\n");
    const auto book = app_->workbooks().open(fromFsPath(file), true);
    EXPECT_EQ(book->worksheets().count(), 2);
    const auto sheet = book->worksheets().item(1);
    EXPECT_EQ(sheet->name(), L"定额清单");
    const ExcelRange used = sheet->usedRange();
    // The sheet has two written rows, and its range starts at A1, so positions in the used range
    // equal those on the sheet here.
    EXPECT_EQ(used.rowCount(), 2);
    EXPECT_EQ(text(used, 2, 1), L"A-01");
    EXPECT_EQ(text(used, 2, 2), L"敷设电缆");
    EXPECT_EQ(text(used, 2, 3), L"3.75");
    EXPECT_EQ(text(used, 2, 4), L"12");
    // The cell's own format is YYYY-MM-DD, but the text comes from the date value, in the form
    // Variant gives it, without leading zeros.
    EXPECT_EQ(text(used, 2, 5), L"2020/1/5");
}

// An .xls workbook's sheets are read when first used: from the file that
// was opened, whatever became of its name since, and keeping a name given
// to the sheet before.
TEST_F(Workbooks, XlsSheetsReadLaterComeFromTheFileOpened)
{
    const fs::path file = folder_ / "three.xls";
    ASSERT_EQ(python(R"(
import sys, xlwt
wb = xlwt.Workbook()
for name in ('A', 'B', 'C'):
    wb.add_sheet(name).write(0, 0, name.lower() + '1')
wb.save(sys.argv[1])
print('ok')
)",
                     file),
              "ok\n");
    const auto book = app_->workbooks().open(fromFsPath(file), true);
    const ExcelWorksheets sheets = book->worksheets();
    // Only the first sheet's cells are read while the original file is still in place.
    EXPECT_EQ(text(sheets.item(1)->cells(), 1, 1), L"a1");
    sheets.item(2)->setName(L"Renamed");
    // Removing and recreating puts a different file under the same name. Code that opened the path
    // again for sheets 2 and 3 would meet "no workbook".
    fs::remove(file);
    std::ofstream(file) << "no workbook";
    EXPECT_EQ(sheets.item(L"C")->index(), 3);
    // Reading the cells of sheet 2 now must bring in b1 without putting the stored name B back
    // over the new one.
    EXPECT_EQ(text(sheets.item(2)->cells(), 1, 1), L"b1");
    EXPECT_EQ(sheets.item(2)->name(), L"Renamed");
    EXPECT_EQ(text(sheets.item(3)->usedRange(), 1, 1), L"c1");
}

TEST_F(Workbooks, WhatIsNoRegularFileIsRefusedAtOnceSayingWhatItIs)
{
    // Before, a named pipe kept the open waiting for its writer for good.
    ASSERT_EQ(::mkfifo((folder_ / "pipe.xls").c_str(), 0600), 0);
    // The type has to be judged through the link: the refusal speaks of a device, not of a link.
    // Reading from /dev/zero would never reach an end.
    fs::create_symlink("/dev/zero", folder_ / "zero.xlsx");
    const std::pair<const char*, const wchar_t*> cases[] = {
        {"pipe.xls", L"Excel cannot open the file 'pipe.xls' because it is a named pipe, not a regular file."},
        {"zero.xlsx", L"Excel cannot open the file 'zero.xlsx' because it is a device, not a regular file."},
    };
    for (const auto& [name, refusal] : cases) {
        SCOPED_TRACE(name);
        // Caught by hand because the description is checked as well as the code.
        try {
            app_->workbooks().open(fromFsPath(folder_ / name), true);
            // Without this, a file that opened would pass silently. It records the failure and
            // lets the loop go on to the next case.
            ADD_FAILURE() << "opened";
        } catch (const ComError& e) {
            EXPECT_EQ(e.code(), comcode::workbookError);
            EXPECT_EQ(e.description(), refusal);
        }
    }
}

TEST_F(Workbooks, CellsBehaveAsTyped)
{
    const auto sheet = app_->workbooks().add()->activeSheet();
    const ExcelRange cells = sheet->cells();
    // Text that reads as a number or a truth value is converted, with surrounding spaces ignored;
    // a leading apostrophe keeps it as text and is itself dropped. An incomplete number such as
    // "1e" stays text. Integers are stored as float64, and null empties the cell.
    const struct {
        Variant typed;
        VarType stored;
        std::wstring text;
    } cases[] = {
        {L"007", VarType::float64, L"7"},       {L"'007", VarType::text, L"007"},
        {L" -1.5e2 ", VarType::float64, L"-150"}, {L"1e", VarType::text, L"1e"},
        {L"true", VarType::boolean, L"True"},    {int32_t{12}, VarType::float64, L"12"},
        {L"A-01", VarType::text, L"A-01"},       {Variant::null(), VarType::empty, L""},
    };
    // The cases all write to A1, so each must fully replace the type left by the one before. The
    // last one, null, leaves the sheet empty.
    for (const auto& c : cases) {
        cells.item(1, 1).setValue(c.typed);
        EXPECT_EQ(cells.item(1, 1).value().type(), c.stored) << c.text;
        EXPECT_EQ(text(cells, 1, 1), c.text);
    }
    EXPECT_EQ(sheet->usedRange().address(), L"$A$1"); // the cleared cell is gone

    cells.item(3, 2).setValue(L"a");
    cells.item(4, 4).setValue(L"b");
    cells.item(3, 3).setValue(L"c");
    // Merges B3:C4. C3 is covered and loses its "c", while D4 lies outside.
    cells.item(3, 2).resize(2, 2).merge();
    EXPECT_EQ(text(cells, 3, 2), L"a");
    EXPECT_EQ(text(cells, 3, 3), L""); // covered cells are cleared
    // Merges C3:D4, which shares C3 and C4 with the first block. B3 then stands alone, and an
    // unmerged cell reports itself as its merge area.
    cells.item(3, 3).resize(2, 2).merge();
    EXPECT_EQ(cells.item(3, 2).mergeArea().address(), L"$B$3"); // the overlapped block was undone
    EXPECT_EQ(cells.item(4, 4).mergeArea().address(), L"$C$3:$D$4");
    // With true, each row is merged by itself: A6:C7 becomes A6:C6 and A7:C7 and not one block.
    cells.item(6, 1).resize(2, 3).merge(true);
    EXPECT_EQ(cells.item(7, 2).mergeArea().address(), L"$A$7:$C$7");

    EXPECT_EQ(comErrorCode([&] { cells.item(0, 1); }), comcode::workbookError);
    EXPECT_EQ(comErrorCode([&] { cells.item(1, 1).resize(0, 1); }), comcode::workbookError);
    // An unknown border number is a bad index, while a known border given an unsupported weight is
    // a workbook error.
    EXPECT_EQ(comErrorCode([&] { cells.item(1, 1).borders().item(5); }), comcode::badIndex);
    EXPECT_EQ(comErrorCode([&] { cells.item(1, 1).borders().item(7).setWeight(9); }), comcode::workbookError);
    // Here the range is the whole sheet, for which setting the alignment is refused.
    EXPECT_EQ(comErrorCode([&] { cells.setHorizontalAlignment(xl::center); }), comcode::workbookError);
    // An untouched cell reports the default row height and column width.
    EXPECT_EQ(cells.item(2, 2).rowHeight(), 15);
    EXPECT_EQ(cells.item(2, 2).columnWidth(), 8.43);
}

TEST_F(Workbooks, SheetsAndWorkbooksRefuseBadRequests)
{
    const auto book = app_->workbooks().add();
    EXPECT_EQ(book->name(), L"Book1");
    book->activeSheet()->cells().item(1, 2).setColumnWidth(20);
    book->saveAs(fromFsPath(folder_ / "widths"));
    EXPECT_EQ(book->name(), L"widths.xlsx");
    // Opening a file that is still open would return the same object, so the workbook is closed
    // first to have the width really read from disk.
    book->close();
    EXPECT_EQ(app_->workbooks().open(fromFsPath(folder_ / "widths.xlsx"))->activeSheet()->range(1, 2).columnWidth(),
              20);
    // The closed workbook is still held by this pointer, and its sheets can still be changed.
    const auto added = book->worksheets().add();
    EXPECT_EQ(added->name(), L"Sheet2");
    EXPECT_EQ(added->index(), 1); // before the sheet that was active
    EXPECT_EQ(book->activeSheet(), added);
    // Sheet names must be unique without regard to case, and "Sheet1" is already there.
    EXPECT_EQ(comErrorCode([&] { added->setName(L"SHEET1"); }), comcode::workbookError);
    EXPECT_EQ(comErrorCode([&] { added->setName(L"a/b"); }), comcode::workbookError);
    EXPECT_EQ(comErrorCode([&] { book->worksheets().item(0); }), comcode::badIndex);
    EXPECT_EQ(comErrorCode([&] { book->worksheets().item(L"none"); }), comcode::badIndex);
    const auto fresh = app_->workbooks().add();
    // A workbook that was never saved has no file to save to, so save is refused and a path must
    // first be given through saveAs.
    EXPECT_EQ(comErrorCode([&] { fresh->save(); }), comcode::workbookError);

    EXPECT_EQ(comErrorCode([&] { app_->workbooks().open(fromFsPath(folder_ / "missing.xls")); }),
              comcode::workbookError);
    // This file starts with the zip signature but holds no archive, so it gets past a check of its
    // first bytes alone; text.xls below lacks even a signature.
    std::ofstream(folder_ / "bad.xlsx") << "PK\x03\x04 not a zip";
    EXPECT_EQ(comErrorCode([&] { app_->workbooks().open(fromFsPath(folder_ / "bad.xlsx")); }),
              comcode::workbookError);
    std::ofstream(folder_ / "text.xls") << "plain text";
    EXPECT_EQ(comErrorCode([&] { app_->workbooks().open(fromFsPath(folder_ / "text.xls")); }),
              comcode::workbookError);
    // Missing folders are not created on saving.
    EXPECT_EQ(comErrorCode([&] { fresh->saveAs(fromFsPath(folder_ / "no" / "such" / "folder.xlsx")); }),
              comcode::workbookError);
    // These two are the reopened widths.xlsx and the fresh one. The closed workbook no longer
    // counts, and the failed openings left nothing behind.
    EXPECT_EQ(app_->workbooks().count(), 2);
}

TEST_F(Workbooks, ShowingSavesChangedWorkbooksIntoOutput)
{
    EXPECT_EQ(ExcelApplication::running(), app_);
    const auto second = ExcelApplication::create();
    EXPECT_EQ(ExcelApplication::running(), app_); // the first one stays the running one

    const auto book = app_->workbooks().add();
    book->activeSheet()->cells().item(1, 1).setValue(L"统计");
    app_->workbooks().add(); // unchanged: nothing to show
    testing::internal::CaptureStdout();
    app_->setVisible(true);
    app_->setVisible(true); // already visible: shown once
    const std::string printed = testing::internal::GetCapturedStdout();
    const fs::path shown = folder_ / "Output" / "Book1.xlsx";
    const std::string said = "The workbook is at " + shown.string() + "\n";
    EXPECT_NE(printed.find(said), std::string::npos) << printed;
    // The first and the last occurrence are at the same position only if the message was printed
    // once.
    EXPECT_EQ(printed.find(said), printed.rfind(said)) << "shown once";
    ASSERT_TRUE(fs::exists(shown));
    EXPECT_FALSE(book->saved()); // a copy was shown; the workbook keeps its state
    EXPECT_EQ(app_->workbooks().open(fromFsPath(shown))->activeSheet()->cells().item(1, 1).value().toText(), L"统计");

    app_->quit();
    // The second application still exists but does not take over as the running one. TearDown
    // calls quit again on app_, so quitting twice must work.
    EXPECT_EQ(ExcelApplication::running(), nullptr);
    EXPECT_EQ(app_->workbooks().count(), 0);
}

// Saving must not write through a link that already stands at a temporary name. The victim's text
// has to stay as it was, and the save must still succeed.
TEST_F(Workbooks, ALinkPlantedWhereTheTemporaryWasRedirectsNothing)
{
    const fs::path victim = folder_ / "victim.txt";
    std::ofstream(victim) << "another user's file";
    // The name the writer's temporary had, planted as a link.
    fs::create_symlink(victim, folder_ / (".book.xlsx.tmp" + std::to_string(::getpid())));
    const auto book = app_->workbooks().add();
    book->activeSheet()->cells().item(1, 1).setValue(L"设备");
    book->saveAs(fromFsPath(folder_ / "book.xlsx"));
    // Closed so that the check below reads the saved file and not the workbook in memory.
    book->close();
    std::ifstream in(victim);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), "another user's file");
    EXPECT_EQ(text(app_->workbooks().open(fromFsPath(folder_ / "book.xlsx"))->activeSheet()->cells(), 1, 1), L"设备");
}
