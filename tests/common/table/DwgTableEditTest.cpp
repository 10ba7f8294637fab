// Editing a table's rows and columns one at a time.

#include "common/table/OstrelDwgTable.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A 2 by 3 table: texts "rc", row heights 11 and 12, widths 21, 22 and 23,
// cell (1, 2) right-aligned, top-aligned and 7 high.
OstrelDwgTable& Filled(OstrelDwgTable& table)
{
    // The size is set first, because the setters below address rows, columns and cells by index.
    table.SetRowColumnCount(2, 3);
    for (int row = 0; row < 2; ++row) {
        // Each row and column gets a size of its own, so a shape shows which neighbour a new one
        // copied and which one was removed.
        table.SetRowHeight(row, 11.0 + row);
        for (int column = 0; column < 3; ++column)
            table.SetCellText(row, column, std::to_wstring(row) + std::to_wstring(column));
    }
    for (int column = 0; column < 3; ++column)
        table.SetColumnWidth(column, 21.0 + column);
    // The cell is changed as a local copy and takes effect in the table when SetCellInfo writes it
    // back.
    CTableCell cell = table.GetCellInfo(1, 2);
    cell.SetHorAlignment(CTableCell::kRightAlignment);
    cell.SetVerAlignment(CTableCell::kTopAlignment);
    cell.SetTextHeight(7.0);
    // Orientation 1 differs from the 0 expected of new cells, which lets the layout test tell a
    // copied layout from a copied whole cell.
    cell.SetOrientation(1);
    table.SetCellInfo(1, 2, cell);
    return table;
}

// The table's texts row by row ("00 01 02|10 11 12"), then its heights and
// widths.
std::wstring Shape(const OstrelDwgTable& table)
{
    std::wstring shape;
    for (int row = 0; row < table.GetRowCount(); ++row) {
        shape += row ? L"|" : L"";
        // An empty text is written as "--", so a blank cell still holds its place in the row.
        for (int column = 0; column < table.GetColumnCount(); ++column)
            shape += (column ? L" " : L"") + (table.GetCellText(row, column).empty() ? L"--"
                                                                                       : table.GetCellText(row, column));
    }
    shape += L" h";
    // Sizes are cut to whole numbers, 12.0 giving "12", so sizes used with this helper should be
    // whole.
    for (int row = 0; row < table.GetRowCount(); ++row)
        shape += L" " + std::to_wstring(static_cast<int>(table.GetRowHeight(row)));
    shape += L" w";
    for (int column = 0; column < table.GetColumnCount(); ++column)
        shape += L" " + std::to_wstring(static_cast<int>(table.GetColumnWidth(column)));
    return shape;
}

} // namespace

// A new row or column takes its size from a neighbour: appending repeats the last one (12, or 23),
// inserting repeats the one that stood at the index (11 for row 0, 22 for column 1).
TEST(DwgTableEditTest, RowsAndColumnsAreAddedAndRemovedWhereAsked)
{
    const struct {
        const char* name;
        std::function<void(OstrelDwgTable&)> edit;
        std::wstring shape;
    } cases[] = {
        {"append row", [](OstrelDwgTable& t) { t.AppendRow(); },
         L"00 01 02|10 11 12|-- -- -- h 11 12 12 w 21 22 23"},
        {"insert row 0", [](OstrelDwgTable& t) { t.InsertRowAt(0); },
         L"-- -- --|00 01 02|10 11 12 h 11 11 12 w 21 22 23"},
        {"remove row 0", [](OstrelDwgTable& t) { t.RemoveRowAt(0); }, L"10 11 12 h 12 w 21 22 23"},
        {"append column", [](OstrelDwgTable& t) { t.AppendColumn(); },
         L"00 01 02 --|10 11 12 -- h 11 12 w 21 22 23 23"},
        {"insert column 1", [](OstrelDwgTable& t) { t.InsertColumnAt(1); },
         L"00 -- 01 02|10 -- 11 12 h 11 12 w 21 22 22 23"},
        {"remove column 2", [](OstrelDwgTable& t) { t.RemoveColumnAt(2); }, L"00 01|10 11 h 11 12 w 21 22"},
        {"indices outside",
         [](OstrelDwgTable& t) {
             // An index equal to the count is already outside for inserting; adding at the end is
             // left to AppendRow and AppendColumn.
             t.InsertRowAt(2);
             t.InsertRowAt(-1);
             t.RemoveRowAt(2);
             t.InsertColumnAt(3);
             t.RemoveColumnAt(-1);
             t.RemoveColumnAt(3);
         },
         L"00 01 02|10 11 12 h 11 12 w 21 22 23"},
    };
    for (const auto& c : cases) {
        // A fresh table for each case keeps one edit from changing the start of the next.
        OstrelDwgTable table;
        c.edit(Filled(table));
        EXPECT_EQ(Shape(table), c.shape) << c.name;
    }
}

TEST(DwgTableEditTest, ANewRowOrColumnIsLaidOutLikeTheOneItCopies)
{
    OstrelDwgTable table;
    Filled(table);
    table.MergeCell(0, 0, 2, 1);
    // The row comes first, so cell (2, 2) is copied from (1, 2); the column added after it copies
    // column 2, which gives (1, 3) the same source.
    table.AppendRow();
    table.AppendColumn();
    for (const auto& [row, column] : {std::pair{2, 2}, {1, 3}}) {
        const CTableCell cell = table.GetCellInfo(row, column);
        EXPECT_EQ(cell.GetHorAlignment(), CTableCell::kRightAlignment);
        EXPECT_EQ(cell.GetVerAlignment(), CTableCell::kTopAlignment);
        EXPECT_DOUBLE_EQ(cell.GetTextHeight(), 7.0);
        EXPECT_EQ(cell.GetOrientation(), 0) << "only the layout is copied";
    }
    // Cell (2, 1) stems from (1, 1), whose layout was not touched, so a default cell is the
    // measure.
    const CTableCell plain;
    EXPECT_EQ(table.GetCellInfo(2, 1).GetHorAlignment(), plain.GetHorAlignment());
    // Merges are not adjusted: the block made over rows 0 and 1 stays as it was.
    EXPECT_EQ(table.GetCellInfo(0, 0).GetRowSpan(), 2);
    // The cell above, (1, 0), is covered by the block, yet the row copied from it starts unmerged.
    EXPECT_EQ(table.GetCellInfo(2, 0).GetMergeType(), CTableCell::kNotMerged);
}

TEST(DwgTableEditTest, AnEmptyTableGrowsWithDefaultSizes)
{
    OstrelDwgTable table;
    // The two columns are counted although no row holds cells for them.
    table.SetRowColumnCount(0, 2);
    EXPECT_EQ(Shape(table), L" h w 0 0") << "a table without rows has no widths";
    table.AppendRow();
    EXPECT_EQ(Shape(table), L"-- -- h 10 w 30 30");
    // Both columns go and one comes back while there are no rows, so the column count must follow
    // edits without any cell to carry it.
    table.RemoveRowAt(0);
    table.RemoveColumnAt(0);
    table.RemoveColumnAt(0);
    table.AppendColumn();
    table.AppendRow();
    EXPECT_EQ(Shape(table), L"-- h 10 w 30");
}
