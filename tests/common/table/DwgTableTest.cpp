/*
 * Checks the grid of a table: its shaping, reads and writes at its edges, merging, and access
 * while it is closed. Most tests use a table that belongs to no database and can be changed
 * freely. The last one appends the table to model space, after which each read or write depends on
 * how the object is open. Merges are compared as small character maps, so a wrong cell shows at
 * its place.
 */
#include "common/table/OstrelDwgTable.h"
#include "host/database/BlockTableRecord.h"
#include "host/database/Database.h"

#include <gtest/gtest.h>

namespace {

// Merge types of a table, row by row: '.' not merged, 'o' origin, 'c' covered.
std::vector<std::string> MergeMap(const OstrelDwgTable& table)
{
    std::vector<std::string> rows;
    for (int row = 0; row < table.GetRowCount(); ++row) {
        std::string line;
        // The merge type is used as an index into the string, so the enumerators must keep the
        // values 0, 1 and 2 in this order.
        for (int column = 0; column < table.GetColumnCount(); ++column)
            line += ".oc"[table.GetCellInfo(row, column).GetMergeType()];
        rows.push_back(line);
    }
    return rows;
}

} // namespace

TEST(DwgTableTest, ANewTableIsEmpty)
{
    const OstrelDwgTable table;
    EXPECT_EQ(table.GetRowCount(), 0);
    EXPECT_EQ(table.GetColumnCount(), 0);
    EXPECT_EQ(table.GetCellText(0, 0), L"");
    EXPECT_EQ(table.GetCellInfo(0, 0).GetTextHeight(), 5.0);
}

TEST(DwgTableTest, ShapingBuildsDefaultCellsAndDiscardsTheOldOnes)
{
    OstrelDwgTable table;
    table.SetRowColumnCount(3, 4);
    EXPECT_EQ(table.GetRowCount(), 3);
    EXPECT_EQ(table.GetColumnCount(), 4);
    table.SetCellText(2, 3, L"末格");
    table.MergeCell(0, 0, 2, 2);
    EXPECT_EQ(table.GetCellText(2, 3), L"末格");

    table.SetRowColumnCount(2, 5);
    EXPECT_EQ(table.GetCellText(1, 4), L"");
    EXPECT_EQ(MergeMap(table), (std::vector<std::string>{".....", "....."}));

    // A negative count is taken as zero, while the column count given with it is still stored.
    table.SetRowColumnCount(-1, 3);
    EXPECT_EQ(table.GetRowCount(), 0);
    EXPECT_EQ(table.GetColumnCount(), 3);
}

TEST(DwgTableTest, CellsOutsideTheTableReadAsDefaultsAndIgnoreWrites)
{
    OstrelDwgTable table;
    table.SetRowColumnCount(2, 2);
    CTableCell cell;
    cell.SetTextString(L"x");
    cell.SetTextHeight(9.0);
    // One step past each of the four sides of a 2 x 2 grid; the valid (1,1) is written afterwards
    // to show that the same cell is accepted there.
    for (const auto& [row, column] : {std::pair{-1, 0}, {0, -1}, {2, 0}, {0, 2}}) {
        table.SetCellInfo(row, column, cell);
        table.SetCellText(row, column, L"y");
        EXPECT_EQ(table.GetCellText(row, column), L"");
        EXPECT_EQ(table.GetCellInfo(row, column).GetTextHeight(), 5.0);
    }
    table.SetCellInfo(1, 1, cell);
    EXPECT_EQ(table.GetCellText(1, 1), L"x");
    EXPECT_EQ(table.GetCellInfo(1, 1).GetTextHeight(), 9.0);
}

TEST(DwgTableTest, MergingMarksOriginAndCoveredCells)
{
    OstrelDwgTable table;
    table.SetRowColumnCount(3, 4);
    table.SetCellText(0, 2, L"kept");
    table.MergeCell(0, 0, 1, 4);
    table.MergeCell(2, 3, 2, 1); // would reach row 3
    // A span of zero rows is refused like the block before it that runs past the last row. Neither
    // leaves a mark, so (1,0) stays '.' in the map.
    table.MergeCell(1, 0, 0, 1);
    table.MergeCell(1, 1, 2, 3);
    EXPECT_EQ(MergeMap(table), (std::vector<std::string>{"occc", ".occ", ".ccc"}));
    const CTableCell origin = table.GetCellInfo(0, 0);
    EXPECT_EQ(origin.GetRowSpan(), 1);
    EXPECT_EQ(origin.GetColumnSpan(), 4);
    // A covered cell carries the span of its block and keeps its own text, so merging loses no
    // content.
    const CTableCell covered = table.GetCellInfo(0, 2);
    EXPECT_EQ(covered.GetColumnSpan(), 4);
    EXPECT_EQ(covered.GetTextString(), L"kept");
    EXPECT_EQ(table.GetCellInfo(2, 3).GetRowSpan(), 2);
    // Both queries are made from covered cells and still find the block that starts at (1,1): 1 +
    // 2 - 1 = 2 for the bottom row and 1 + 3 - 1 = 3 for the right column.
    EXPECT_EQ(table.GetMergeBottomRow(1, 2), 2);
    EXPECT_EQ(table.GetMergeRightColumn(1, 3), 3);

    // A newer block leaves what an older one marked outside it.
    table.MergeCell(0, 0, 2, 1);
    EXPECT_EQ(MergeMap(table), (std::vector<std::string>{"occc", "cocc", ".ccc"}));
    EXPECT_EQ(table.GetCellInfo(0, 1).GetColumnSpan(), 4);
}

TEST(DwgTableTest, AClosedTableRefusesChanges)
{
    cad::Database db;
    // Allocated with new and not deleted here, since appending hands it over to the database.
    auto* table = new OstrelDwgTable();
    table->SetRowColumnCount(1, 2);
    table->SetCellText(0, 0, L"a");
    cad::BlockTableRecord* space = nullptr;
    ASSERT_EQ(cad::openObject(space, db.modelSpaceId(), cad::OpenMode::forWrite), cad::Status::ok);
    cad::ObjectId id;
    ASSERT_EQ(space->appendEntity(id, table), cad::Status::ok);
    space->close();
    // From here on the object is not open, so the two writes below are dropped and the row count
    // reads as 0 although the cells are still there.
    table->close();

    table->SetCellText(0, 0, L"b");
    table->SetRowColumnCount(5, 5);
    EXPECT_EQ(table->GetRowCount(), 0); // not open for reading either

    cad::DbObject* opened = nullptr;
    ASSERT_EQ(cad::openDbObject(opened, id, cad::OpenMode::forRead), cad::Status::ok);
    EXPECT_EQ(table->GetRowCount(), 1);
    EXPECT_EQ(table->GetColumnCount(), 2);
    EXPECT_EQ(table->GetCellText(0, 0), L"a");
    // Open for reading is not enough to write: the text stays "a".
    table->SetCellText(0, 0, L"c");
    EXPECT_EQ(table->GetCellText(0, 0), L"a");
    opened->close();
}
