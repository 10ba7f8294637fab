/*
 * Drives the grid control directly, through its own calls. The fixture starts each of its tests
 * with six rows and three columns, the first of each fixed, and every cell holding its
 * "row.column" as text. Tests change the grid through plain setters or through the user calls,
 * which return whether the action was taken, and then read the result back from the same grid.
 * Steps inside a test build on each other, so moving one shifts the indices that later checks
 * expect. The axis and virtual-row tests fill grids of their own.
 */
#include "host/ui/CellCanvas.h"
#include "host/ui/Grid.h"
#include "host/ui/GridCellCheck.h"
#include "host/ui/GridCellCombo.h"
#include "host/ui/GridCellNumeric.h"

#include <gtest/gtest.h>

using namespace cad;

namespace {

// A cell type of the system's own: draws a push button, opens no editor.
class ButtonCell : public GridCell {
public:
    bool draw(CellCanvas& canvas, int, int, const UiRect& rect, bool) override
    {
        // The canvas records the button, and its summary reads "[button]" afterwards.
        canvas.pushButton(rect);
        return true;
    }
    // Answers true although no editor opens. A user's edit must still be refused for such a cell,
    // so its text cannot change.
    bool edit(int, int, const UiRect&, UiPoint, int, int) override { return true; }
    void endEdit() override {}
};

class GridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The small view matters to the scrolling tests: 40 rows or 10 columns do not fit in it.
        grid.setRect({0, 0, 200, 100});
        grid.setColumnCount(3);
        grid.setRowCount(6);
        grid.setFixedRowCount(1);
        grid.setFixedColumnCount(1);
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 3; ++c)
                grid.setItemText(r, c, std::to_wstring(r) + L"." + std::to_wstring(c));
    }
    Grid grid;
};

} // namespace

TEST_F(GridTest, EmptySelectionReportsRowCountAndMinusOne)
{
    const GridCellRange empty = grid.selectedCellRange();
    // An empty selection starts at the row and column counts and ends at -1, so a loop from first
    // to last runs zero times.
    EXPECT_EQ(empty, (GridCellRange{6, 3, -1, -1}));
    grid.setSelectedRange(2, 1, 3, 2);
    EXPECT_EQ(grid.selectedCellRange(), (GridCellRange{2, 1, 3, 2}));
    // A row counts as selected by any of its cells, whichever the column.
    for (unsigned row = 0; row < 8; ++row)
        EXPECT_EQ(grid.isRowSelected(row), row == 2 || row == 3) << row;
    // The largest unsigned value turns into -1 as an int, which is also the last row of an empty
    // range; it must not pass for a selected row.
    EXPECT_FALSE(grid.isRowSelected(~0u));
    grid.setSelectedRange(4, 2, 4, 2);
    EXPECT_TRUE(grid.isRowSelected(4));
    EXPECT_FALSE(grid.isRowSelected(3));
    EXPECT_FALSE(grid.isRowSelected(5));
    grid.setRowSelected(5);
    EXPECT_EQ(grid.selectedCellRange(), (GridCellRange{5, 0, 5, 2}));
    grid.setRowSelected(6);  // invalid: nothing changes
    EXPECT_EQ(grid.selectedCellRange(), (GridCellRange{5, 0, 5, 2}));
    // The range covers the whole grid, yet with both flags false nothing is selected, and the
    // three cells of row 5 are dropped too.
    grid.setSelectedRange(0, 0, 5, 2, false, false);
    EXPECT_EQ(grid.selectedCount(), 0);
}

TEST_F(GridTest, ADoubleClickSelectsItsCellFirst)
{
    std::wstring reason;
    ASSERT_TRUE(grid.userDoubleClick(3, 2, reason));
    EXPECT_EQ(grid.selectedCellRange(), (GridCellRange{3, 2, 3, 2}));
    EXPECT_EQ(grid.focusCell(), (GridCellId{3, 2}));
    ASSERT_TRUE(grid.userDoubleClick(0, 1, reason)); // a header cell keeps the selection
    EXPECT_EQ(grid.selectedCellRange(), (GridCellRange{3, 2, 3, 2}));
}

TEST_F(GridTest, ReadOnlyIsStateBitEightAndSetItemFollowsTheMask)
{
    GridItem item;
    item.row = 2;
    item.col = 1;
    item.mask = GridItem::kText;
    item.text = L"new";
    item.data = 99;  // not in the mask
    ASSERT_TRUE(grid.setItem(item));
    EXPECT_EQ(grid.itemText(2, 1), L"new");
    EXPECT_EQ(grid.itemData(2, 1), 0u);

    // The bit is added to the present state, so flags already set on the cell stay.
    grid.setItemState(2, 1, grid.itemState(2, 1) | 8);
    EXPECT_TRUE(grid.cell(2, 1)->isReadOnly());
    EXPECT_FALSE(grid.isCellEditable(2, 1));
    std::wstring reason;
    EXPECT_FALSE(grid.userEdit(2, 1, L"x", reason));
    EXPECT_EQ(grid.itemText(2, 1), L"new");
    EXPECT_FALSE(grid.userEdit(0, 1, L"x", reason));  // fixed
    EXPECT_TRUE(grid.userEdit(3, 1, L"x", reason));
    // An accepted user edit marks its cell as modified.
    EXPECT_NE(grid.itemState(3, 1) & GridCell::kModified, 0u);
}

TEST_F(GridTest, NumericCompareReadsLeadingIntegers)
{
    struct Case {
        const wchar_t* a;
        const wchar_t* b;
        int expected;
    };
    // Text without a leading integer counts as 0, so "abc" equals "0"; what follows the digits is
    // ignored, and so is a blank before them. As text, "10" would come before "9".
    const Case cases[] = {{L"10", L"9", 1}, {L"abc", L"0", 0}, {L"12abc", L"12", 0}, {L"-3", L"2", -1}, {L" 7", L"x", 1}};
    for (const auto& c : cases) {
        GridCell a, b;
        a.setText(c.a);
        b.setText(c.b);
        EXPECT_EQ(Grid::numericCompare(a, b), c.expected) << static_cast<const void*>(c.a);
    }
}

TEST_F(GridTest, HeaderSortTogglesAndKeepsTheSequenceColumn)
{
    const wchar_t* values[] = {L"5", L"40", L"3", L"200", L"1"};
    for (int r = 1; r <= 5; ++r)
        grid.setItemText(r, 1, values[r - 1]);
    // Must be set before the sort: compared as text, the order would be 1, 200, 3, 40, 5, and row
    // 5 would not show 200.
    grid.setCompareFunction(&Grid::numericCompare);
    // Column 0 starts as "1.0" to "5.0". With this set, it reads 1 to 5 from the top after
    // sorting, whatever rows moved beside it.
    grid.setFixSequenceColWhenSort(true);
    grid.sortByHeader(1);
    EXPECT_TRUE(grid.sortAscending());
    EXPECT_EQ(grid.itemText(1, 1), L"1");
    EXPECT_EQ(grid.itemText(5, 1), L"200");
    // The same header again turns the order round.
    grid.sortByHeader(1);
    EXPECT_FALSE(grid.sortAscending());
    EXPECT_EQ(grid.itemText(1, 1), L"200");
    for (int r = 1; r <= 5; ++r)
        EXPECT_EQ(grid.itemText(r, 0), std::to_wstring(r));
    EXPECT_EQ(grid.itemText(0, 0), L"0.0");  // the header row stays
}

TEST_F(GridTest, MergedBlockKnowsItsOriginAndFollowsRowChanges)
{
    ASSERT_TRUE(grid.mergeCells({2, 1, 3, 2}));
    // Both blocks would own cell (3, 2); the refusal leaves the first block as it was.
    EXPECT_FALSE(grid.mergeCells({3, 2, 4, 2}));  // overlaps
    EXPECT_TRUE(grid.cell(2, 1)->isMerged());
    EXPECT_EQ(grid.cell(2, 1)->mergeRange(), (GridCellRange{2, 1, 3, 2}));
    EXPECT_FALSE(grid.cell(3, 2)->isMerged());
    EXPECT_EQ(grid.cell(3, 2)->mergedWith(), (GridCellId{2, 1}));

    std::wstring reason;
    // Cell (3, 2) is covered by the block, so the edit lands in the origin (2, 1).
    ASSERT_TRUE(grid.userEdit(3, 2, L"merged", reason));
    EXPECT_EQ(grid.itemText(2, 1), L"merged");

    // Inserting above the block moves both its ends: rows 2 to 3 become 3 to 4.
    grid.insertRow(L"new", 1);
    EXPECT_EQ(grid.cell(3, 1)->mergeRange(), (GridCellRange{3, 1, 4, 2}));
    // Row 4 is the block's last, so the block shrinks to row 3, where two columns still keep it
    // alive.
    grid.deleteRow(4);
    EXPECT_EQ(grid.cell(3, 1)->mergeRange(), (GridCellRange{3, 1, 3, 2}));
    grid.deleteColumn(2);
    EXPECT_FALSE(grid.cell(3, 1)->isMerged());  // one cell left: no block
    EXPECT_TRUE(grid.merges().empty());

    ASSERT_TRUE(grid.mergeCells({1, 0, 1, 1}));
    // Naming a covered cell, not the origin, is enough to dissolve the whole block.
    EXPECT_TRUE(grid.unmergeCells({1, 1, 1, 1}));
    EXPECT_FALSE(grid.cell(1, 1)->mergedWith().isValid());
}

// Inserting and deleting move merged blocks and the focus the same way along
// rows as along columns: what lies at or after the place moves, a block
// shrinks with a deleted line and goes when one cell is left, a focus on a
// deleted line is cleared.
TEST(GridAxesTest, InsertAndDeleteMoveMergesAndTheFocusAlongEitherAxis)
{
    for (const bool alongRows : {true, false}) {
        Grid g;
        g.setColumnCount(4);
        g.setRowCount(4);
        // Gives a vector so that the result compares directly with the grid's list of merges.
        const auto block = [&](int first, int last) {
            return std::vector{alongRows ? GridCellRange{first, 1, last, 2} : GridCellRange{1, first, 2, last}};
        };
        // Index 0 on the other axis keeps the focus outside the block, which spans 1 to 2 there.
        const auto at = [&](int along) { return alongRows ? GridCellId{along, 0} : GridCellId{0, along}; };
        const auto insertAt = [&](int along) { alongRows ? g.insertRow(L"", along) : g.insertColumn(L"", 0, along); };
        const auto deleteAt = [&](int along) { alongRows ? g.deleteRow(along) : g.deleteColumn(along); };
        SCOPED_TRACE(alongRows ? "rows" : "columns");
        ASSERT_TRUE(g.mergeCells(block(1, 2).front()));
        g.setFocusCell(at(2).row, at(2).col);
        insertAt(1);
        EXPECT_EQ(g.merges(), block(2, 3));
        EXPECT_EQ(g.focusCell(), at(3));
        deleteAt(2);
        EXPECT_EQ(g.merges(), block(2, 2));
        EXPECT_EQ(g.focusCell(), at(2));
        // Now the deleted line holds both the whole block and the focus, so both go.
        deleteAt(2);
        EXPECT_TRUE(g.merges().empty());
        EXPECT_FALSE(g.focusCell().isValid());
    }
}

TEST_F(GridTest, InsertAndDeleteRowsClearTheSelection)
{
    grid.setRowSelected(2);
    EXPECT_EQ(grid.insertRow(L"h", 2), 2);
    EXPECT_EQ(grid.itemText(2, 0), L"h");
    EXPECT_EQ(grid.rowCount(), 7);
    EXPECT_EQ(grid.selectedCount(), 0);
    // Without a place the row is appended; with seven rows its index is 7.
    EXPECT_EQ(grid.insertRow(L"end"), 7);
    // Row 0 is the fixed one, so the fixed count falls with it.
    EXPECT_TRUE(grid.deleteRow(0));
    EXPECT_EQ(grid.fixedRowCount(), 0);
    EXPECT_FALSE(grid.deleteRow(42));
}

TEST_F(GridTest, CellTypesPlugInByFactory)
{
    ASSERT_TRUE(grid.setCellType<ButtonCell>(1, 2));
    EXPECT_EQ(grid.itemText(1, 2), L"1.2");  // content kept
    std::wstring reason;
    EXPECT_FALSE(grid.userEdit(1, 2, L"x", reason));
    EXPECT_EQ(reason, L"the cell opens no editor");
    CellCanvas canvas;
    grid.cell(1, 2)->draw(canvas, 1, 2, grid.cellRect(1, 2), true);
    EXPECT_EQ(canvas.summary(), L"[button]");

    // The numeric cell takes whole numbers here: "1.5" is refused, "15" accepted.
    grid.setCellType<GridCellNumeric>(2, 2);
    EXPECT_FALSE(grid.userEdit(2, 2, L"1.5", reason));
    EXPECT_TRUE(grid.userEdit(2, 2, L"15", reason));

    grid.setCellType<GridCellCheck>(3, 2);
    grid.setItemState(3, 2, GridCell::kReadOnly);
    EXPECT_FALSE(grid.userCheck(3, 2, true, reason));
    EXPECT_FALSE(grid.userCheck(4, 2, true, reason));  // not a check cell
}

TEST_F(GridTest, AutoSizeFitsTextsAndEnsureVisibleScrolls)
{
    grid.setItemText(1, 1, L"一二三四五");  // 5 full-width characters
    grid.autoSize();
    // Five characters of 12 pixels and 6 more make 66, the widest text of the column.
    EXPECT_EQ(grid.columnWidth(1), 5 * 12 + 6);
    EXPECT_EQ(grid.rowHeight(1), 12 + 6);
    grid.setRowCount(40);
    EXPECT_FALSE(grid.isCellVisible(30, 1));
    grid.ensureVisible(30, 1);
    EXPECT_TRUE(grid.isCellVisible(30, 1));
    // Row 0 is fixed, so an unscrolled grid has row 1 on top.
    EXPECT_GT(grid.topRow(), 1);
    EXPECT_TRUE(grid.isCellVisible(0, 1));  // fixed rows stay
}

TEST_F(GridTest, SetColumnVisibleScrollsCellsOfTheColumnIntoView)
{
    grid.setColumnCount(10);
    EXPECT_FALSE(grid.isCellVisible(1, 9));
    grid.setColumnVisible(9, 1);
    EXPECT_TRUE(grid.isCellVisible(1, 9));
    EXPECT_GT(grid.leftColumn(), 1);
}

TEST_F(GridTest, VirtualRowsFollowTheRowOrderTable)
{
    Grid v;
    v.setVirtualMode(true);
    v.setColumnCount(2);
    v.setRowCount(4);
    v.setDispInfoCallback([](GridItem& item) { item.text = L"d" + std::to_wstring(item.row); });
    EXPECT_EQ(v.rowOrder(), (std::vector<int>{0, 1, 2, 3}));
    // A sub row repeats its parent's entry, and later entries go up by one: 2, 3 become 3, 4.
    v.addSubVirtualRow(1, 1);
    EXPECT_EQ(v.rowOrder(), (std::vector<int>{0, 1, 1, 3, 4}));
    // Count -1 takes the sub row at position 2 out again and lowers the later entries.
    v.addSubVirtualRow(2, -1);
    EXPECT_EQ(v.rowOrder(), (std::vector<int>{0, 1, 2, 3}));
    // Count 0 removes the entry itself, and the others keep their numbers.
    v.addSubVirtualRow(0, 0);
    EXPECT_EQ(v.rowOrder(), (std::vector<int>{1, 2, 3}));

    Grid plain;
    plain.setRowCount(2);
    plain.addSubVirtualRow(0, 1);  // not virtual: nothing
    EXPECT_TRUE(plain.rowOrder().empty());

    // Passing through zero rows starts the order afresh; the old table began with 1, 2, 3.
    v.setRowCount(0);
    v.setRowCount(3);
    v.setFixedRowCount(1);
    // Sorting rearranges the order table, and the callback then gets the mapped row: row 1 shows
    // "d2". The fixed row takes no part.
    v.sortItems(1, false);
    EXPECT_EQ(v.itemText(1, 0), L"d2");
    EXPECT_EQ(v.itemText(2, 0), L"d1");
    v.deleteRow(1);
    EXPECT_EQ(v.rowCount(), 2);
}
