/*
 * Tests CGridCtrlUtil, the helpers that set up, fill, colour, select, search and read back a
 * cad::Grid, without showing a window. Most tests start from Fill, which writes each cell's row
 * and column as its text, so an expected text such as "41" names the cell it came from. Row 0 is
 * usually a fixed header row, and much of what is checked is whether a helper counts or skips it.
 * Out parameters are given old content first, to show whether a failing call clears them or leaves
 * them alone.
 */
#include "common/base/CGridCellButton.h"
#include "common/base/CGridCtrlUtil.h"
#include "host/ui/CellCanvas.h"
#include "host/ui/Grid.h"
#include "host/ui/GridCellCheck.h"
#include "host/ui/GridCellCombo.h"
#include "host/ui/SystemColors.h"

#include <gtest/gtest.h>

using cad::Grid;
using cad::rgb;

namespace {

// The pale yellow expected as the grid's text background, for editable cells and in the first
// colour theme.
constexpr cad::ColorRef kTint = rgb(255, 255, 224);

// A grid of `rows` x `columns` whose cell (r, c) reads "rc".
void Fill(Grid& grid, int rows, int columns, int fixedRows = 1)
{
    // The counts are set before the texts, since a text needs its cell to exist. Texts name a cell
    // clearly only below ten rows and columns: (1, 11) and (11, 1) would both read "111".
    grid.setRowCount(rows);
    grid.setColumnCount(columns);
    grid.setFixedRowCount(fixedRows);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            grid.setItemText(r, c, std::to_wstring(r) + std::to_wstring(c));
}

// Includes the fixed rows, so a header appears first in the expected lists.
std::vector<std::wstring> Column(Grid& grid, int column)
{
    std::vector<std::wstring> texts;
    for (int r = 0; r < grid.rowCount(); ++r)
        texts.push_back(grid.itemText(r, column));
    return texts;
}

} // namespace

TEST(GridCtrlUtilTest, SetUpAndHeader)
{
    Grid grid;
    // The number after the grid is the count of fixed rows, here one, which holds the three
    // titles.
    CGridCtrlUtil::InitGridHeader({L"序号", L"名称", L"数量"}, grid, 1, true);
    EXPECT_EQ(grid.columnCount(), 3);
    EXPECT_EQ(grid.fixedRowCount(), 1);
    EXPECT_EQ(grid.fixedColumnCount(), 0);
    EXPECT_EQ(grid.itemText(0, 1), L"名称");
    EXPECT_TRUE(grid.headerSort());
    EXPECT_TRUE(grid.isEditable());
    EXPECT_EQ(grid.autoSizeStyle(), Grid::kAutoSizeBoth);

    CGridCtrlUtil::SetGridProperty(grid);
    EXPECT_EQ(grid.textBkColor(), kTint);
    EXPECT_EQ(grid.gridLines(), 3);
    EXPECT_TRUE(grid.isColumnHideEnabled());
    // Position -1 appends the row at the end.
    for (const wchar_t* count : {L"10", L"9", L"x", L"100"})
        CGridCtrlUtil::InsertRow(grid, count, -1);
    // Compared as texts, "10" and "100" would come before "9". The fixed header row does not take
    // part and stays on top.
    grid.sortItems(0, true); // numerically: a text without a number counts 0
    EXPECT_EQ(Column(grid, 0), (std::vector<std::wstring>{L"序号", L"x", L"9", L"10", L"100"}));
    CGridCtrlUtil::SetTextBkColor(grid);
    EXPECT_EQ(grid.textBkColor(), rgb(255, 255, 255));
}

TEST(GridCtrlUtilTest, ValuesAreWrittenAsTexts)
{
    Grid grid;
    // Twelve columns leave room for the eleven values below, which take one column each.
    Fill(grid, 1, 12, 0);
    const std::pair<double, const wchar_t*> decimals[] = {
        {12.0, L"12"}, {0.125, L"0.125"}, {1e-7, L"0"}, {2.5, L"2.5"}, {10.0, L"10"}, {-3.25, L"-3.25"}, {100.5, L"100.5"}};
    int column = 0;
    for (const auto& [value, text] : decimals) {
        // At most three decimals are written and zeros at the end are dropped: 0.125 stays whole
        // and 1e-7 rounds to 0. The zeros of 10 and 100.5 belong to the number and must remain.
        CGridCtrlUtil::AddValueToCell(value, grid, 0, column, 3, false);
        EXPECT_EQ(grid.itemText(0, column++), text) << value;
    }
    CGridCtrlUtil::AddValueToCell(-42, grid, 0, column, false);
    EXPECT_EQ(grid.itemText(0, column++), L"-42");
    CGridCtrlUtil::AddValueToCell(true, grid, 0, column, false);
    EXPECT_EQ(grid.itemText(0, column++), L"1");
    CGridCtrlUtil::AddValueToCell(false, grid, 0, column, false);
    EXPECT_EQ(grid.itemText(0, column++), L"0");
    // In C++ a wide literal converts to bool more readily than to std::wstring, so without a
    // fitting overload this call would write "1".
    CGridCtrlUtil::AddValueToCell(L"文字", grid, 0, column, true); // a literal text is a text, not a flag
    EXPECT_EQ(grid.itemText(0, column), L"文字");
    // The flag at the end makes the cell read-only and gives it the button face colour; without it
    // the cell stays editable and gets the pale tint.
    EXPECT_TRUE(grid.cell(0, column)->isReadOnly());
    EXPECT_EQ(grid.itemBkColor(0, column), cad::SystemColors::get(cad::SystemColor::buttonFace));
    EXPECT_FALSE(grid.cell(0, 0)->isReadOnly());
    EXPECT_EQ(grid.itemBkColor(0, 0), kTint);
}

TEST(GridCtrlUtilTest, ReadOnlyStatesAndColourThemes)
{
    Grid grid;
    Fill(grid, 3, 3);
    grid.setFixedColumnCount(1);
    // Another flag is set first, to show that read-only is added to the state and does not replace
    // it.
    grid.setItemState(1, 1, cad::GridCell::kModified);
    EXPECT_TRUE(CGridCtrlUtil::SetCellReadOnlyState(grid, 1, 1, true));
    EXPECT_EQ(grid.itemState(1, 1), cad::GridCell::kModified | cad::GridCell::kReadOnly);
    EXPECT_TRUE(CGridCtrlUtil::SetCellReadOnlyState(grid, 2, 2, true));
    EXPECT_TRUE(CGridCtrlUtil::SetCellReadOnlyState(grid, 2, 2, false));
    EXPECT_FALSE(grid.cell(2, 2)->isReadOnly());
    EXPECT_FALSE(CGridCtrlUtil::SetCellReadOnlyState(grid, 9, 9, false));
    EXPECT_TRUE(CGridCtrlUtil::SetCellReadOnlyState(grid, 9, 9, true));

    // 123 is just a marker colour for two fixed cells, one in the header row and one in the fixed
    // column.
    grid.setItemBkColor(0, 1, 123);
    grid.setItemBkColor(1, 0, 123);
    CGridCtrlUtil::SetCellBackColorTheme1(grid);
    EXPECT_EQ(grid.itemBkColor(1, 1), kTint);
    // Neighbours in one row differ, so the colour changes from column to column.
    EXPECT_EQ(grid.itemBkColor(1, 2), rgb(255, 255, 255));
    EXPECT_EQ(grid.itemBkColor(0, 1), 123u); // fixed cells keep theirs
    EXPECT_EQ(grid.itemBkColor(1, 0), 123u);
    // With colours 1 and 2 the second goes to column 1 and the first to column 2.
    CGridCtrlUtil::SetCellBackColorTheme(grid, 1, 2);
    EXPECT_EQ(grid.itemBkColor(1, 1), 2u);
    EXPECT_EQ(grid.itemBkColor(2, 2), 1u);
}

TEST(GridCtrlUtilTest, CheckComboAndButtonCells)
{
    Grid grid;
    Fill(grid, 2, 4, 0);
    CGridCtrlUtil::SetCellCheckType(true, grid, 0, 0);
    CGridCtrlUtil::SetCellCheckType(false, grid, 0, 1);
    EXPECT_TRUE(CGridCtrlUtil::CellIsCheckType(grid, 0, 0));
    EXPECT_FALSE(CGridCtrlUtil::CellIsCheckType(grid, 0, 2));
    // A position outside the grid answers false, like an ordinary cell.
    EXPECT_FALSE(CGridCtrlUtil::CellIsCheckType(grid, 5, 5));
    EXPECT_TRUE(CGridCtrlUtil::GetCellChecked(grid, 0, 0));
    EXPECT_FALSE(CGridCtrlUtil::GetCellChecked(grid, 0, 1));
    // A check cell has a third state, 2, which does not count as checked.
    dynamic_cast<cad::GridCellCheck*>(grid.cell(0, 1))->setCheck(2);
    EXPECT_FALSE(CGridCtrlUtil::GetCellChecked(grid, 0, 1)); // indeterminate
    CGridCtrlUtil::SetCellChecked(grid, 0, 1, true);
    EXPECT_TRUE(CGridCtrlUtil::GetCellChecked(grid, 0, 1));
    CGridCtrlUtil::SetCellChecked(grid, 0, 2, true); // not a check cell
    EXPECT_FALSE(CGridCtrlUtil::GetCellChecked(grid, 0, 2));
    EXPECT_EQ(grid.itemText(0, 0), L"00"); // the text stays with the new type

    CGridCtrlUtil::SetCellComboType(grid, 1, 0);
    // The cell must be made a drop-down first, since options given to another kind of cell are
    // ignored, as the call on (1, 1) further down shows.
    CGridCtrlUtil::SetCellComboOptions(grid, 1, 0, {L"广播", L"时钟"});
    CGridCtrlUtil::SetCellComboDwStyle(grid, 1, 0, cad::GridCellCombo::kDropDownList);
    const auto* combo = dynamic_cast<cad::GridCellCombo*>(grid.cell(1, 0));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->options(), (std::vector<std::wstring>{L"广播", L"时钟"}));
    std::wstring reason;
    // The list style accepts nothing but the given options, so a text outside them is refused and
    // one of them is taken.
    EXPECT_FALSE(grid.userEdit(1, 0, L"其他", reason));
    EXPECT_TRUE(grid.userEdit(1, 0, L"时钟", reason)) << reason;
    CGridCtrlUtil::SetCellComboOptions(grid, 1, 1, {L"x"}); // not a drop-down cell: left alone
    // An object cannot change its class, so a new kind of cell means a new object; the combo
    // pointer from above must not be used after this.
    CGridCtrlUtil::SetCellEditType(grid, 1, 0);
    EXPECT_EQ(dynamic_cast<cad::GridCellCombo*>(grid.cell(1, 0)), nullptr);

    CGridCtrlUtil::SetCellButtonType(grid, 1, 3);
    cad::GridCell* button = grid.cell(1, 3);
    ASSERT_NE(dynamic_cast<CGridCellButton*>(button), nullptr);
    // The canvas keeps a list of drawing operations, so the test can check what the cell draws
    // without a screen.
    cad::CellCanvas canvas;
    EXPECT_TRUE(button->draw(canvas, 1, 3, {0, 0, 40, 20}, true));
    ASSERT_EQ(canvas.items().size(), 1u); // a button, no text, no background
    EXPECT_EQ(canvas.items()[0].op, cad::CellCanvas::Op::pushButton);
    EXPECT_EQ(canvas.items()[0].rect, (cad::UiRect{0, 0, 40, 20}));
    EXPECT_FALSE(grid.userEdit(1, 3, L"x", reason));
    EXPECT_EQ(reason, L"the cell opens no editor");
    // The cell keeps its text although it neither draws it nor lets the user edit it.
    EXPECT_EQ(grid.itemText(1, 3), L"13");
}

TEST(GridCtrlUtilTest, RowAndCellColours)
{
    Grid grid;
    Fill(grid, 3, 3);
    CGridCtrlUtil::SetRowFgColorToDeepGreen(grid, 1);
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(grid.itemFgColor(1, c), rgb(0, 128, 0));
    CGridCtrlUtil::SetRowFgColorToRed(grid, 0);
    EXPECT_EQ(grid.itemFgColor(0, 2), rgb(255, 0, 0));
    CGridCtrlUtil::SetRowFgColorToBlack(grid, 1);
    EXPECT_EQ(grid.itemFgColor(1, 0), 0u);
    // Rows 3 and -1 lie just outside the three rows. Both calls are ignored, and the untouched row
    // 2 still has the default colour.
    CGridCtrlUtil::SetRowFgColorToBlue(grid, 3); // no such row
    CGridCtrlUtil::SetRowFgColorToGreen(grid, -1);
    EXPECT_EQ(grid.itemFgColor(2, 0), cad::kDefaultColor);
    CGridCtrlUtil::SetItemFgColorToBlue(grid, 2, 1);
    EXPECT_EQ(grid.itemFgColor(2, 1), rgb(0, 0, 255));
    CGridCtrlUtil::SetItemFgColorToGreen(grid, 2, 2);
    EXPECT_EQ(grid.itemFgColor(2, 2), rgb(0, 255, 0));
    // Default here means the system's window text colour, written into the cell; a cell that was
    // not coloured reads kDefaultColor instead.
    CGridCtrlUtil::SetItemFgColorToDefault(grid, 2, 2);
    EXPECT_EQ(grid.itemFgColor(2, 2), cad::SystemColors::get(cad::SystemColor::windowText));
}

TEST(GridCtrlUtilTest, InsertingAndDeletingRows)
{
    Grid grid;
    Fill(grid, 4, 2);
    // An unusual height marks row 1, so the inserted row shows where its height came from.
    grid.setRowHeight(1, 33);
    CGridCtrlUtil::InsertRow(grid, L"新", 2);
    EXPECT_EQ(grid.itemText(2, 0), L"新");
    EXPECT_EQ(grid.rowHeight(2), 33); // as the row above
    // At position 0 there is no row above to copy, so the default height is used.
    CGridCtrlUtil::InsertRow(grid, L"首", 0);
    EXPECT_EQ(grid.rowHeight(0), Grid::kDefaultRowHeight);

    // After the two insertions the rows read 首, 00, 10, 新, 20, 30, so index 3 is 新. The selection
    // then moves to row 2, the one above the deleted row.
    CGridCtrlUtil::DeleteRow(grid, 3);
    EXPECT_EQ(Column(grid, 0), (std::vector<std::wstring>{L"首", L"00", L"10", L"20", L"30"}));
    std::vector<int> rows;
    EXPECT_TRUE(CGridCtrlUtil::GetSelectedRowIndexs(grid, rows));
    EXPECT_EQ(rows, std::vector<int>{2});

    // Selecting a single column is enough: the whole rows 10, 20 and 30 go, and the selection
    // moves to row 1, just above the first of them.
    grid.setSelectedRange(2, 1, 4, 1); // rows 2 to 4
    CGridCtrlUtil::DeleteRows(grid);
    EXPECT_EQ(Column(grid, 0), (std::vector<std::wstring>{L"首", L"00"}));
    EXPECT_TRUE(CGridCtrlUtil::GetSelectedRowIndexs(grid, rows));
    EXPECT_EQ(rows, std::vector<int>{1});

    Fill(grid, 5, 2, 2);
    // Two fixed rows this time; both stay, and the other three are removed.
    CGridCtrlUtil::DeleteAllNotFixRow(grid);
    EXPECT_EQ(grid.rowCount(), 2);
    EXPECT_EQ(grid.itemText(1, 1), L"11");
}

TEST(GridCtrlUtilTest, SelectionAndFocus)
{
    Grid grid;
    Fill(grid, 6, 3);
    std::vector<int> rows{7};
    // With nothing selected, the least row is the row count and the greatest is -1, so a loop from
    // one to the other does not run.
    EXPECT_EQ(CGridCtrlUtil::GetMinSelectedRow(grid), 6);
    EXPECT_EQ(CGridCtrlUtil::GetMaxSelectedRow(grid), -1);
    EXPECT_FALSE(CGridCtrlUtil::GetSelectedRowIndexs(grid, rows));
    EXPECT_TRUE(rows.empty());
    EXPECT_EQ(CGridCtrlUtil::GetSelectedRowCount(grid), 0);
    std::wstring text = L"kept";
    // A failed call leaves the text alone, while the list of rows above was emptied.
    EXPECT_FALSE(CGridCtrlUtil::GetSelectedRowItemText(grid, 1, text));
    EXPECT_EQ(text, L"kept");

    grid.setSelectedRange(4, 2, 4, 2);
    EXPECT_TRUE(CGridCtrlUtil::GetSelectedRowIndexs(grid, rows));
    EXPECT_EQ(rows, std::vector<int>{4});
    // The selected cell is in column 2, but the text comes from the column asked for: row 4,
    // column 1.
    EXPECT_TRUE(CGridCtrlUtil::GetSelectedRowItemText(grid, 1, text));
    EXPECT_EQ(text, L"41");

    CGridCtrlUtil::SetSelectAll(grid);
    EXPECT_EQ(CGridCtrlUtil::GetSelectedRowCount(grid), 6);
    CGridCtrlUtil::SetSelectNone(grid);
    EXPECT_EQ(grid.selectedCount(), 0);
    CGridCtrlUtil::SetRowSelected(grid, 3);
    // The grid counts selected cells and not rows: one row of three columns gives 3.
    EXPECT_EQ(grid.selectedCount(), 3);
    CGridCtrlUtil::SetRowSelected(grid, 9); // invalid: nothing changes
    EXPECT_TRUE(grid.isRowSelected(3));

    CGridCtrlUtil::SetFocusCell(grid, 5, 1);
    EXPECT_EQ(grid.focusCell(), (cad::GridCellId{5, 1}));
    // Moving the focus also replaces the selected row 3 by the one focused cell.
    EXPECT_EQ(grid.selectedCount(), 1);
    EXPECT_TRUE(grid.isCellSelected(5, 1));
    // Column 3 is outside 0 to 2, so the focus stays where it was.
    CGridCtrlUtil::SetFocusCell(grid, 5, 3);
    EXPECT_EQ(grid.focusCell(), (cad::GridCellId{5, 1}));
}

TEST(GridCtrlUtilTest, SearchingTexts)
{
    Grid grid;
    Fill(grid, 6, 3);
    grid.setItemText(3, 2, L"xABCx");
    grid.setItemText(4, 0, L"abc");
    grid.setItemText(0, 0, L"ABC");
    int row = -1;
    EXPECT_TRUE(CGridCtrlUtil::GetRowIndexByItemText(grid, 0, L"abc", row));
    EXPECT_EQ(row, 0); // fixed rows are searched too, whole texts ignoring case
    // Part of a text is no match here, unlike in SearchTextInGrid below; nor is a column outside
    // the grid.
    EXPECT_FALSE(CGridCtrlUtil::GetRowIndexByItemText(grid, 0, L"ab", row));
    EXPECT_FALSE(CGridCtrlUtil::GetRowIndexByItemText(grid, 3, L"abc", row));

    // Finds the text inside longer ones, ignoring case. The header also holds ABC but is skipped,
    // so xABCx in row 3 is the first hit.
    CGridCtrlUtil::SearchTextInGrid(L"abc", grid);
    EXPECT_EQ(CGridCtrlUtil::GetMinSelectedRow(grid), 3);
    EXPECT_EQ(CGridCtrlUtil::GetMaxSelectedRow(grid), 3);
    // The last argument limits the search to one column, so the match in column 2 of row 3 no
    // longer counts and row 4 is found.
    CGridCtrlUtil::SearchTextInGrid(L"ABC", grid, 0);
    EXPECT_EQ(CGridCtrlUtil::GetMinSelectedRow(grid), 4);
    // A search without a hit clears the selection left by the previous one.
    CGridCtrlUtil::SearchTextInGrid(L"none", grid);
    EXPECT_EQ(grid.selectedCount(), 0);
    CGridCtrlUtil::SearchTextInGrid(L"", grid); // matches the first cell scanned
    EXPECT_EQ(CGridCtrlUtil::GetMinSelectedRow(grid), 1);

    // The found row is scrolled into view.
    Grid tall;
    Fill(tall, 40, 2);
    // The view needs a size before a cell can be in or out of sight.
    tall.setRect({0, 0, 200, 100});
    tall.setItemText(30, 1, L"目标");
    CGridCtrlUtil::SearchTextInGrid(L"目标", tall, 1);
    EXPECT_TRUE(tall.isCellVisible(30, 0));
}

TEST(GridCtrlUtilTest, ReadingTextsBack)
{
    Grid grid;
    std::vector<std::wstring> texts{L"stale"};
    std::vector<std::vector<std::wstring>> table{{L"stale"}};
    // An empty grid has no first row: the call returns false and drops the old content.
    EXPECT_FALSE(CGridCtrlUtil::GetFirstRowText(grid, texts));
    EXPECT_TRUE(texts.empty());
    EXPECT_FALSE(CGridCtrlUtil::GetAllItemText(grid, table));
    EXPECT_TRUE(table.empty());

    Fill(grid, 3, 3);
    grid.setFixedColumnCount(1);
    EXPECT_TRUE(CGridCtrlUtil::GetFirstRowText(grid, texts));
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"00", L"01", L"02"}));
    // Leaves out the fixed column, so the row starts at column 1.
    EXPECT_TRUE(CGridCtrlUtil::GetFirstRowTextButFixCol(grid, texts));
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"01", L"02"}));
    EXPECT_TRUE(CGridCtrlUtil::GetAllItemText(grid, table));
    EXPECT_EQ(table.size(), 3u);
    // Leaves out the fixed row but keeps the fixed column; GetNotFixItemText below leaves out
    // both.
    EXPECT_TRUE(CGridCtrlUtil::GetAllItemTextButFixRow(grid, table));
    EXPECT_EQ(table, (std::vector<std::vector<std::wstring>>{{L"10", L"11", L"12"}, {L"20", L"21", L"22"}}));
    EXPECT_TRUE(CGridCtrlUtil::GetNotFixItemText(grid, table));
    EXPECT_EQ(table, (std::vector<std::vector<std::wstring>>{{L"11", L"12"}, {L"21", L"22"}}));
    // Only the fixed row remains, so there is nothing to return and the call fails.
    grid.setRowCount(1);
    EXPECT_FALSE(CGridCtrlUtil::GetNotFixItemText(grid, table));
}
