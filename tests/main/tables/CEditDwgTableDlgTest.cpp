/*
 * Drives the table editor and its sizes dialog with scripted input and checks the data they give
 * back. An editor test hands run() a script of grid, button and check actions; run() queues it,
 * fills a dialog from in_, shows it modally and, after OK, copies the result to out_. Assertions
 * then read out_ through column() and data(), while failures() counts the script steps that did
 * not go through. The dialog resources must be loaded before a dialog is created, which the
 * fixture does before each test. One test calls OtherItemCells without a dialog.
 */
#include "main/tables/CEditDwgTableDlg.h"

#include "main/tables/CRowHeightColWidthDlg.h"

#include "main/tables/TablesTestSupport.h"

#include "appcommon/projectdb/COtherRDItem.h"
#include "common/drawing/CTextStyleUtil.h"
#include "host/ui/Resources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

// A quantity table without legend column: the header and three rows whose
// sequence cells read first, 2 and 3, each row with its sub-system, kind
// and an item id of ten times its number in the cell data.
std::vector<std::vector<CTableCell>> QuantityCells(const std::wstring& strFirst)
{
    auto table = std::make_unique<OstrelDwgTable>();
    const std::vector<std::wstring> header{L"序号", L"工程名称", L"规格及型号", L"单位", L"数量", L"备注"};
    table->SetRowColumnCount(4, static_cast<int>(header.size()));
    for (int c = 0; c < 6; ++c)
        table->SetCellText(0, c, header[c]);
    for (int r = 1; r < 4; ++r) {
        // Only the first data row takes strFirst; the other two read 2 and 3 whatever it is, so a
        // sequence such as 5, 6, 7 can only come from renumbering.
        table->SetCellText(r, 0, r == 1 ? strFirst : std::to_wstring(r));
        table->SetCellText(r, 1, L"名称" + std::to_wstring(r));
        // The quantities are 2, 4 and 6, all different from the sequence numbers, so a mix-up of
        // the two columns shows.
        table->SetCellText(r, 4, std::to_wstring(r * 2));
        table->SetCellData(r, 0, L"监控");
        table->SetCellData(r, 1, L"设备");
        // The ids are 11, 22 and 33. A row keeps its id wherever it moves, which lets the tests
        // follow a row after its number has changed.
        table->SetCellData(r, 2, std::to_wstring(r * 11).c_str());
        // Row 3 alone is aligned right, so a row inserted there shows by its alignment which row
        // its formats were copied from.
        table->SetCellHorAlignment(r, 1, r == 3 ? CTableCell::kRightAlignment : CTableCell::kLeftAlignment);
    }
    return table->GetAllCellsInfo();
}

// Fixture for the editor tests: a drawing, the dialog resources, and one table of four rows and
// six columns as input.
class CEditDwgTableDlgTest : public TablesDrawingTest {
protected:
    void SetUp() override
    {
        // The base sets up the drawing first, because db() is needed below to look up the text
        // style.
        TablesDrawingTest::SetUp();
        // Without the variable the resources are looked for under the current directory.
        const char* source = std::getenv("WCS_SOURCE_DIR");
        const std::filesystem::path folder =
            std::filesystem::path(source ? source : ".") / "resources" / "OstrelWeakCurrent_x64";
        // Whatever is loaded under this name goes first, so that the dialogs are built from the
        // two files named below.
        cad::Resources::instance().unload(L"OstrelWeakCurrent_x64");
        // A fatal failure here ends SetUp and makes the test framework skip the test body, so no
        // dialog runs on missing resources.
        ASSERT_TRUE(cad::Resources::instance().loadFiles(
            L"OstrelWeakCurrent_x64",
            {folder / "OstrelWeakCurrent_x64.rc.json", folder / "OstrelWeakCurrent_x64.tableedit.rc.json"}));
        in_.cells = QuantityCells(L"1");
        // One height per row and one width per column, each value different, so the results show
        // which size was copied or dropped.
        in_.rowHeights = {5, 6, 7, 8};
        in_.columnWidths = {10, 20, 30, 40, 50, 60};
        in_.textStyleId = CTextStyleUtil::GetAt(L"Standard", db());
        in_.nTextColorIndex = 2;
    }
    void TearDown() override
    {
        // The resources are released before the drawing environment is taken down, the reverse of
        // SetUp.
        cad::Resources::instance().unload(L"OstrelWeakCurrent_x64");
        TablesDrawingTest::TearDown();
    }
    // Runs the editor on in_ with the actions; out_ after OK.
    int run(const std::wstring& actions)
    {
        // The actions become the body of one dialog block, so each action must end with its own
        // line break or it would run into the end mark.
        answers(L"[dialog 250]\n" + actions + L"[end]\n");
        CEditDwgTableDlg dialog;
        dialog.SetTableData(in_);
        const int result = dialog.doModal();
        // After Cancel out_ is left alone and still holds the result of the run before, so cell
        // checks make sense only after OK.
        if (result == cad::Dialog::kOk)
            dialog.GetTableData(out_);
        return result;
    }
    int failures() const { return cad::UiDriver::current().failures(); }
    // The texts of one table column from top to bottom, the header included: four rows give four
    // texts.
    std::vector<std::wstring> column(int nColumn) const
    {
        std::vector<std::wstring> texts;
        for (const auto& row : out_.cells)
            texts.push_back(row[static_cast<std::size_t>(nColumn)].GetTextString());
        return texts;
    }
    // The item data of one column without the header row, so four rows give three values. Columns
    // 0, 1 and 2 carry sub-system, kind and item id.
    std::vector<std::wstring> data(int nColumn) const
    {
        std::vector<std::wstring> values;
        for (std::size_t r = 1; r < out_.cells.size(); ++r)
            values.push_back(out_.cells[r][static_cast<std::size_t>(nColumn)].GetItemData());
        return values;
    }
    // Input of the next run. run() does not write the edits back, so a second run in one test
    // starts again from this table.
    CEditDwgTableData in_;
    // Result of the latest run that ended with OK.
    CEditDwgTableData out_;
};

TEST_F(CEditDwgTableDlgTest, RenumberingStartsFromTheFirstDataRowsNumber)
{
    // "5" counts on as 5, 6, 7. "一" holds no digits and reads as 0, giving 0, 1, 2. An empty cell
    // is a case of its own and starts at 1. The header text stays in all three.
    const std::pair<const wchar_t*, std::vector<std::wstring>> cases[] = {
        {L"5", {L"序号", L"5", L"6", L"7"}},
        {L"一", {L"序号", L"0", L"1", L"2"}},
        {L"", {L"序号", L"1", L"2", L"3"}},
    };
    for (const auto& [first, numbers] : cases) {
        SCOPED_TRACE(cad::toUtf8(first));
        in_.cells = QuantityCells(first);
        ASSERT_EQ(run(L"press 285\npress ok\n"), cad::Dialog::kOk);
        EXPECT_EQ(column(0), numbers);
    }
    EXPECT_EQ(failures(), 0);
}

// The grid puts two columns, sub-system and kind, before those of the table, so table column c is
// grid column c + 2: the name in column 1 appears at grid column 3, and the edit at 2,6 changes
// the quantity in row 2, column 4.
TEST_F(CEditDwgTableDlgTest, OpeningShowsTheCellsAndOkGivesTheRowValuesBackUnchanged)
{
    ASSERT_EQ(run(L"expect 247 0,0 = 子系统\nexpect 247 0,1 = 材料类型\nexpect 247 2,0 = 监控\n"
                  L"expect 247 2,1 = 设备\nexpect 247 0,3 = 工程名称\nexpect 247 3,3 = 名称3\n"
                  L"grid 247 edit 2,6 = 12.5\npress ok\n"),
              cad::Dialog::kOk);
    EXPECT_EQ(failures(), 0);
    EXPECT_EQ(column(4), (std::vector<std::wstring>{L"数量", L"2", L"12.5", L"6"}));
    // The two leading grid columns return to the item data of the cells, so they add no column to
    // the result.
    EXPECT_EQ(data(0), (std::vector<std::wstring>{L"监控", L"监控", L"监控"}));
    EXPECT_EQ(data(2), (std::vector<std::wstring>{L"11", L"22", L"33"}));
    EXPECT_EQ(out_.rowHeights, in_.rowHeights);
    EXPECT_EQ(out_.columnWidths, in_.columnWidths);
    EXPECT_EQ(out_.textStyleId, in_.textStyleId);
    EXPECT_EQ(out_.nTextColorIndex, 2);
}

TEST_F(CEditDwgTableDlgTest, RowsInsertedAndDeletedKeepHeightsAndCellsInStep)
{
    // The two right clicks without a menu choice, on the header and in a leading column, must
    // change nothing. The third inserts a row at row 3, above the one clicked.
    ASSERT_EQ(run(L"grid 247 rclick 0,3\ngrid 247 rclick 2,1\ngrid 247 rclick 3,4 -> 插入行\npress ok\n"),
              cad::Dialog::kOk);
    EXPECT_EQ(failures(), 0);
    ASSERT_EQ(out_.cells.size(), 5u);
    // The new row takes the height 8 of the row it was inserted at, so 5, 6, 7, 8 becomes 5, 6, 7,
    // 8, 8.
    EXPECT_EQ(out_.rowHeights, (std::vector<double>{5, 6, 7, 8, 8}));
    // The inserted row gets number 3 and the old row 3 moves on to 4.
    EXPECT_EQ(column(0), (std::vector<std::wstring>{L"序号", L"1", L"2", L"3", L"4"}));
    EXPECT_EQ(column(1), (std::vector<std::wstring>{L"工程名称", L"名称1", L"名称2", L"", L"名称3"}));
    // The new row copies the formats of the row it was inserted at.
    EXPECT_EQ(out_.cells[3][1].GetHorAlignment(), CTableCell::kRightAlignment);
    // The new row does not share the id 33 of the row whose formats it copied; it gets 1.
    EXPECT_EQ(data(2), (std::vector<std::wstring>{L"11", L"22", L"1", L"33"}));

    // This run starts from the three original rows. Row 1 is deleted, then button 261 appends a
    // row at the end.
    ASSERT_EQ(run(L"grid 247 rclick 1,3 -> 删除行\npress 261\npress ok\n"), cad::Dialog::kOk);
    // Height 6 leaves with row 1, and the appended row repeats the last height, 8.
    EXPECT_EQ(out_.rowHeights, (std::vector<double>{5, 7, 8, 8}));
    EXPECT_EQ(column(1), (std::vector<std::wstring>{L"工程名称", L"名称2", L"名称3", L""}));
    // Deleting does not renumber: 2 and 3 stay, and the appended row counts on from the last
    // number to 4.
    EXPECT_EQ(column(0), (std::vector<std::wstring>{L"序号", L"2", L"3", L"4"}));
    EXPECT_EQ(data(2), (std::vector<std::wstring>{L"22", L"33", L"1"}));
}

// Grid column 7 is table column 5, the remark of width 60, and grid column 3 is table column 1,
// the name of width 20.
TEST_F(CEditDwgTableDlgTest, ColumnsInsertedAppendedAndDeletedTakeTheirWidths)
{
    struct Case {
        const wchar_t* actions;
        std::vector<double> widths;
        std::vector<std::wstring> header;
    };
    // Inserting puts the empty column before the clicked one and adding puts it after; both repeat
    // the width 60. Deleting takes the width 20 away with its column.
    const Case cases[] = {
        {L"grid 247 rclick 1,7 -> 插入列\n", {10, 20, 30, 40, 50, 60, 60},
         {L"序号", L"工程名称", L"规格及型号", L"单位", L"数量", L"", L"备注"}},
        {L"grid 247 rclick 1,7 -> 添加列\n", {10, 20, 30, 40, 50, 60, 60},
         {L"序号", L"工程名称", L"规格及型号", L"单位", L"数量", L"备注", L""}},
        {L"grid 247 rclick 2,3 -> 删除列\n", {10, 30, 40, 50, 60}, {L"序号", L"规格及型号", L"单位", L"数量", L"备注"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(cad::toUtf8(c.actions));
        ASSERT_EQ(run(std::wstring(c.actions) + L"press ok\n"), cad::Dialog::kOk);
        EXPECT_EQ(out_.columnWidths, c.widths);
        ASSERT_EQ(out_.cells.front().size(), c.header.size());
        // Header and data rows must change together, or the cells would no longer form a
        // rectangle.
        for (const auto& row : out_.cells)
            EXPECT_EQ(row.size(), c.header.size());
        EXPECT_EQ(column(0).size(), 4u);
        std::vector<std::wstring> header;
        for (const CTableCell& cell : out_.cells.front())
            header.push_back(cell.GetTextString());
        EXPECT_EQ(header, c.header);
    }
    EXPECT_EQ(failures(), 0);
}

TEST_F(CEditDwgTableDlgTest, AColumnInsertedBeforeTheSequenceKeepsTheItemIds)
{
    // Grid column 2 is the sequence column itself, table column 0, so the number texts move on to
    // column 1.
    ASSERT_EQ(run(L"grid 247 rclick 1,2 -> 插入列\npress ok\n"), cad::Dialog::kOk);
    EXPECT_EQ(column(1), (std::vector<std::wstring>{L"序号", L"1", L"2", L"3"}));
    // Item data goes by position and not by text: after the insertion sub-system and id are still
    // read from columns 0 and 2.
    EXPECT_EQ(data(2), (std::vector<std::wstring>{L"11", L"22", L"33"}));
    EXPECT_EQ(data(0), (std::vector<std::wstring>{L"监控", L"监控", L"监控"}));
}

TEST_F(CEditDwgTableDlgTest, MovingARowMovesItsItemIdAndItsNumberUnlessTheNumbersStay)
{
    // Button 197 moves the selected row up by one. Text, number and id travel together, so the
    // numbers read 2, 1, 3.
    ASSERT_EQ(run(L"grid 247 select 2,4\npress 197\npress ok\n"), cad::Dialog::kOk);
    EXPECT_EQ(column(0), (std::vector<std::wstring>{L"序号", L"2", L"1", L"3"}));
    EXPECT_EQ(column(1), (std::vector<std::wstring>{L"工程名称", L"名称2", L"名称1", L"名称3"}));
    EXPECT_EQ(data(2), (std::vector<std::wstring>{L"22", L"11", L"33"}));

    // With box 258 checked the numbers stay in place while the rest of the row moves. Button 200
    // moves down: two presses bring row 1 to the end, and the third finds no row below and changes
    // nothing.
    ASSERT_EQ(run(L"check 258 on\ngrid 247 select 1,4\npress 200\npress 200\npress 200\npress ok\n"),
              cad::Dialog::kOk);
    EXPECT_EQ(column(0), (std::vector<std::wstring>{L"序号", L"1", L"2", L"3"}));
    EXPECT_EQ(column(1), (std::vector<std::wstring>{L"工程名称", L"名称2", L"名称3", L"名称1"}));
    EXPECT_EQ(data(2), (std::vector<std::wstring>{L"22", L"33", L"11"}));

    // The first data row goes up into the header's place.
    ASSERT_EQ(run(L"grid 247 select 1,3\npress 197\npress 197\npress ok\n"), cad::Dialog::kOk);
    // The first press swaps the row with the header, the second finds it already at the top.
    EXPECT_EQ(column(1), (std::vector<std::wstring>{L"名称1", L"工程名称", L"名称2", L"名称3"}));
    EXPECT_EQ(failures(), 0);
}

TEST_F(CEditDwgTableDlgTest, ThePickersSetTheSelectedRowsAndAnEmptyValueNeedsAYes)
{
    // Cells in two rows are selected, so one pass through each picker sets both rows. For row 3
    // the empty sub-system raises a question: No returns to the picker, and the second OK with Yes
    // takes the empty value.
    ASSERT_EQ(run(L"grid 247 select 1,3 2,5\npress 268\n[dialog 252]\nset 270 = 通信\npress ok\n[end]\n"
                  L"press 269\n[dialog 251]\nselect 271 = 线缆\npress ok\n[end]\n"
                  L"grid 247 select 3,3\npress 268\n[dialog 252]\nset 270 =\npress ok\n[message] press no\n"
                  L"press ok\n[message] press yes\n[end]\npress ok\n"),
              cad::Dialog::kOk);
    EXPECT_EQ(failures(), 0);
    EXPECT_EQ(data(0), (std::vector<std::wstring>{L"通信", L"通信", L""}));
    // The kind of row 3 stays as it was, since the kind picker ran while only rows 1 and 2 were
    // selected.
    EXPECT_EQ(data(1), (std::vector<std::wstring>{L"线缆", L"线缆", L"设备"}));
}

TEST_F(CEditDwgTableDlgTest, OkStoresTheSwitchesAStoredRegionFlagWinsAndCancelChangesNothing)
{
    WriteMainSettings(L"[EditDwgTableDlg]\r\nbShowRegion=1\r\n");
    // A width factor of 2 is answered by a message and the editor stays open, so the script can
    // correct it to 0.8 and press OK again.
    ASSERT_EQ(run(L"check 264 off\nselect 241 = 3\nset 615 = 2\npress ok\n[message] press ok\nset 615 = 0.8\n"
                  L"set 260 = 5\npress ok\n"),
              cad::Dialog::kOk);
    EXPECT_EQ(failures(), 0);
    // The input table does not set this flag; the value 1 in the settings decides it.
    EXPECT_TRUE(out_.bShowRegion);
    EXPECT_FALSE(out_.bAutoSize);
    EXPECT_EQ(out_.nTextColorIndex, 3);
    EXPECT_DOUBLE_EQ(out_.dWidthFactor, 0.8);
    EXPECT_DOUBLE_EQ(out_.dBodyTextHeight, 5.0);
    const std::wstring stored = ReadMainSettings();
    EXPECT_NE(stored.find(L"bAutoSize=0"), std::wstring::npos) << cad::toUtf8(stored);
    EXPECT_NE(stored.find(L"bShowRegion=1"), std::wstring::npos) << cad::toUtf8(stored);

    // The settings are emptied so that anything a cancelled editor wrote would show.
    WriteMainSettings(L"");
    ASSERT_EQ(run(L"check 264 off\ncheck 284 on\ngrid 247 rclick 1,3 -> 删除行\npress cancel\n"),
              cad::Dialog::kCancel);
    EXPECT_EQ(ReadMainSettings(), L"");
}

TEST(CEditDwgTableOtherItemTest, TheRowIsLaidOutByTheTablesHeader)
{
    COtherRDItem item;
    item.MaterialName = L"防火封堵";
    item.Spec = L"阻火包";
    item.Unit = L"平方米";
    item.Remark = L"楼板";
    // Builds a table of the header row alone, with no data row to take a layout from.
    const auto header = [](std::vector<std::wstring> texts) {
        std::vector<CTableCell> row(texts.size());
        for (std::size_t c = 0; c < texts.size(); ++c)
            row[c].SetTextString(texts[c]);
        return std::vector<std::vector<CTableCell>>{row};
    };
    struct Case {
        const char* name;
        std::vector<std::wstring> header;
        std::vector<std::wstring> texts;
    };
    // With a legend column the name moves from cell 1 to cell 2 and the rest follow. The sequence
    // and legend cells, and columns the item has no value for, stay empty.
    const Case cases[] = {
        {"with a legend column", {L"序号", L"图例", L"工程名称", L"规格及型号", L"单位", L"数量", L"备注"},
         {L"", L"", L"防火封堵", L"阻火包", L"平方米", L"2.5", L"楼板"}},
        {"without one", {L"序号", L"工程名称", L"规格及型号", L"单位", L"数量", L"备注"},
         {L"", L"防火封堵", L"阻火包", L"平方米", L"2.5", L"楼板"}},
        {"with added columns", {L"序号", L"工程名称", L"规格及型号", L"单位", L"数量", L"备注", L"价格", L"产地"},
         {L"", L"防火封堵", L"阻火包", L"平方米", L"2.5", L"楼板", L"", L""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<CTableCell> row = CEditDwgTableDlg::OtherItemCells(header(c.header), item, L"孔洞及封堵", 2.5);
        std::vector<std::wstring> texts;
        for (const CTableCell& cell : row)
            texts.push_back(cell.GetTextString());
        EXPECT_EQ(texts, c.texts);
        // The data positions do not follow the layout: sub-system is in cell 0 and kind in cell 1,
        // even where cell 1 is the legend.
        EXPECT_EQ(row[0].GetItemData(), L"孔洞及封堵");
        EXPECT_EQ(row[1].GetItemData(), L"其他材料类型");
    }
}

// The sizes dialog run on its own, as the editor's hidden button would.
TEST_F(CEditDwgTableDlgTest, TheSizesDialogShowsEachSizeNumberedAndOkTakesTheEditsBack)
{
    const std::vector<double> heights{5, 6.25, 7, 8}, widths{10, 20, 30};
    // Runs the sizes dialog on the same heights and widths each time and hands the sizes out
    // through the two references.
    const auto runSizes = [&](const std::wstring& actions, std::vector<double>& rows, std::vector<double>& columns) {
        answers(L"[dialog 249]\n" + actions + L"[end]\n");
        CRowHeightColWidthDlg dialog;
        dialog.SetSizes(heights, widths);
        const int result = dialog.doModal();
        // No size in the test is -1, so a list that GetSizes did not fill would be noticed.
        rows = {-1};
        columns = {-1};
        if (result == cad::Dialog::kOk)
            dialog.GetSizes(rows, columns);
        return result;
    };
    std::vector<double> rows, columns;
    // Row 0 of both grids is a heading, so size n stands in row n: the second height, 6.25, is at
    // 2,1 and shows three decimals.
    ASSERT_EQ(runSizes(L"expect 266 0,0 = 行号\nexpect 266 0,1 = 高度\nexpect 266 1,0 = 1\nexpect 266 2,1 = 6.250\n"
                       L"expect 266 4,0 = 4\nexpect 267 0,0 = 列号\nexpect 267 0,1 = 宽度\nexpect 267 3,1 = 30.000\n"
                       L"press ok\n",
                       rows, columns),
              cad::Dialog::kOk);
    EXPECT_EQ(rows, heights);
    EXPECT_EQ(columns, widths);
    EXPECT_EQ(failures(), 0);

    // A size is the leading number of its text (0 without one); the row
    // numbers cannot be typed into, and the default button stays hidden.
    ASSERT_EQ(runSizes(L"grid 266 edit 2,1 = 12.5\ngrid 267 edit 1,1 = 宽\ngrid 267 edit 3,1 = 7.25mm\n"
                       L"grid 266 edit 1,0 = 9\npress 308\npress ok\n",
                       rows, columns),
              cad::Dialog::kOk);
    // Only the edited height changes, 6.25 to 12.5; the text 9 typed over a row number has no
    // effect on the heights.
    EXPECT_EQ(rows, (std::vector<double>{5, 12.5, 7, 8}));
    // "宽" has no leading number and gives 0, "7.25mm" gives 7.25, and the untouched width stays
    // 20.
    EXPECT_EQ(columns, (std::vector<double>{0, 20, 7.25}));
    // The two refused steps are the typing into a row number and the press of the hidden button
    // 308.
    EXPECT_EQ(failures(), 2);

    ASSERT_EQ(runSizes(L"grid 266 edit 2,1 = 12.5\npress cancel\n", rows, columns), cad::Dialog::kCancel);
}

TEST_F(CEditDwgTableDlgTest, TheEditorKeepsItsSizesButtonHidden)
{
    // A refused press does not end the script, so the OK after it still closes the editor.
    ASSERT_EQ(run(L"press 265\npress ok\n"), cad::Dialog::kOk);
    EXPECT_EQ(failures(), 1) << "pressing the hidden button is refused";
    EXPECT_EQ(out_.rowHeights, in_.rowHeights);
}

} // namespace
