// The table's operations on all cells, rows and columns at once, its cell
// data and the settings that are only stored.

#include "common/drawing/TableDrawingHelpers.h"
#include "common/table/OstrelDwgTable.h"

#include "host/database/Database.h"
#include "host/filer/MemoryFiler.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A table of rows x columns with every cell's text "r,c".
std::unique_ptr<OstrelDwgTable> NumberedTable(int nRows, int nColumns)
{
    // The grid is shaped before any text is set, because a write to a cell that does not exist yet
    // is dropped.
    auto table = std::make_unique<OstrelDwgTable>();
    table->SetRowColumnCount(nRows, nColumns);
    for (int row = 0; row < nRows; ++row)
        for (int column = 0; column < nColumns; ++column)
            table->SetCellText(row, column, std::to_wstring(row) + L"," + std::to_wstring(column));
    return table;
}

// The line colour as filed: the eleventh item from the end of the record.
std::int64_t FiledLineColor(const OstrelDwgTable& table)
{
    // The tests read the colour back by filing the table into memory. Counting from the end keeps
    // the index clear of the cell records filed earlier, whose number varies with the table. A
    // field added behind the colour shifts the position, so the 11 must change with the record's
    // layout. std::get throws if the item found there holds another type.
    cad::MemoryFiler out(cad::FilerType::file);
    table.dwgOutFields(&out);
    const cad::FilerItems& items = out.items();
    return std::get<std::int64_t>(items.at(items.size() - 11).value);
}

} // namespace

TEST(DwgTableSettingsTest, CellDataIsKeptBesideTheTextAndReadAsAWhole)
{
    auto table = NumberedTable(2, 2);
    table->SetCellData(1, 0, L"设备编号=7");
    // The table has rows 0 and 1 only, so this write is dropped and the read of the same place
    // below gives an empty string.
    table->SetCellData(5, 0, L"ignored");
    EXPECT_EQ(table->GetCellData(1, 0), L"设备编号=7");
    EXPECT_EQ(table->GetCellData(5, 0), L"");
    EXPECT_EQ(table->GetCellText(1, 0), L"1,0");
    // The outer vector is indexed by row and the inner one by column. The two size assertions stop
    // the test before cells[1][0] could be read out of range.
    const auto cells = table->GetAllCellsInfo();
    ASSERT_EQ(cells.size(), 2u);
    ASSERT_EQ(cells[1].size(), 2u);
    EXPECT_EQ(cells[1][0].GetItemData(), L"设备编号=7");
    EXPECT_EQ(cells[0][1].GetTextString(), L"0,1");
}

TEST(DwgTableSettingsTest, ResetContentUndoesMergesAndEmptiesCellsKeepingTheirLayout)
{
    auto table = NumberedTable(3, 4);
    table->SetCellData(0, 1, L"data");
    table->SetConstantTextHeight(3.5);
    table->SetCellHorAlignment(2, 2, CTableCell::kRightAlignment);
    // The weight is set on a local copy, so the table sees it only once SetCellInfo writes the
    // copy back.
    CTableCell weighted = table->GetCellInfo(1, 1);
    weighted.SetTopEdgeWeight(2);
    table->SetCellInfo(1, 1, weighted);
    // The block covers rows 0 to 1 and columns 0 to 2. It takes in the cell with data at (0,1) and
    // the weighted one at (1,1), so the reset has to empty covered cells too, while (2,2) stays
    // outside it.
    table->MergeCell(0, 0, 2, 3);
    table->ResetContent();
    for (const auto& row : table->GetAllCellsInfo())
        for (const CTableCell& cell : row) {
            EXPECT_EQ(cell.GetMergeType(), CTableCell::kNotMerged);
            EXPECT_EQ(cell.GetRowSpan(), 1);
            EXPECT_EQ(cell.GetColumnSpan(), 1);
            EXPECT_EQ(cell.GetTextString(), L"");
            EXPECT_EQ(cell.GetItemData(), L"");
            // A rebuilt cell would have the default height 5.0; 3.5 shows that the existing cell
            // was emptied instead.
            EXPECT_EQ(cell.GetTextHeight(), 3.5);
        }
    EXPECT_EQ(table->GetCellInfo(2, 2).GetHorAlignment(), CTableCell::kRightAlignment);
    EXPECT_EQ(table->GetCellInfo(1, 1).GetTopEdgeWeight(), 2);
}

TEST(DwgTableSettingsTest, MultiLineTextsBecomeOneLine)
{
    auto table = NumberedTable(1, 3);
    // The line breaks go without a space or other separator in their place.
    table->SetCellText(0, 0, L"一\n二\n三");
    table->SetCellText(0, 1, L"单行");
    table->MergeMultiRowsCellText();
    EXPECT_EQ(table->GetCellText(0, 0), L"一二三");
    EXPECT_EQ(table->GetCellText(0, 1), L"单行");
}

TEST(DwgTableSettingsTest, ConstantSizesChangeEveryRowOrColumnWithoutFixingThem)
{
    auto table = NumberedTable(3, 2);
    // Setting a single row's height also fixes the row against automatic sizing. The constant
    // height that follows replaces the 20.0 but leaves that mark in place.
    table->SetRowHeight(1, 20.0);
    table->SetConstantRowHeight(8.0);
    table->SetConstantColumnWidth(12.0);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(table->GetRowHeight(row), 8.0);
    EXPECT_EQ(table->GetColumnWidth(1), 12.0);
    // Automatic sizing then changes the free rows and columns only: row 1
    // stayed fixed, nothing else became fixed.
    table->AutoSize(true, true);
    EXPECT_EQ(table->GetRowHeight(1), 8.0);
    EXPECT_NE(table->GetRowHeight(0), 8.0);
    EXPECT_NE(table->GetColumnWidth(0), 12.0);

    table->ClearFixedRowHeightsAndColWidths();
    // Row 0 was free, so this is the height automatic sizing gives to a one-line text. Once row 1
    // is free as well it must come to the same height, since its text has one line of the same
    // text height.
    const double before = table->GetRowHeight(0);
    table->AutoSize(true, true);
    EXPECT_EQ(table->GetRowHeight(1), before) << "row 1 is free again";
}

TEST(DwgTableSettingsTest, UnifyingRowsGivesEachTheTallestHeightAndFixesThem)
{
    auto table = NumberedTable(3, 1);
    table->SetConstantRowHeight(0.0);
    // Each call fixes its row, so the marks are cleared afterwards. The fixed state checked at the
    // end can then come only from UnifyRowHeights, which takes the largest of 10, 25 and 8.
    for (const auto& [row, height] : {std::pair{0, 10.0}, {1, 25.0}, {2, 8.0}})
        table->SetRowHeight(row, height);
    table->ClearFixedRowHeightsAndColWidths();
    table->UnifyRowHeights();
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(table->GetRowHeight(row), 25.0);
    table->AutoSize(true, false);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(table->GetRowHeight(row), 25.0) << "every row is fixed";
}

TEST(DwgTableSettingsTest, FontHeightsTakeRowZeroAsTitleAndTheRestAsBody)
{
    auto table = NumberedTable(3, 2);
    // Two title rows are declared on purpose: row 1 still takes the body height 3.0 below, so the
    // title font height does not follow this count.
    table->SetTitleRowCount(2);
    table->SetTitleFontHeight(7.0);
    table->SetFontHeight(3.0);
    EXPECT_EQ(table->GetTitleFontHeight(), 7.0);
    EXPECT_EQ(table->GetFontHeight(), 3.0);
    EXPECT_EQ(table->GetCellInfo(0, 1).GetTextHeight(), 7.0);
    EXPECT_EQ(table->GetCellInfo(1, 1).GetTextHeight(), 3.0);
    EXPECT_EQ(table->GetCellInfo(2, 0).GetTextHeight(), 3.0);

    // With a row index the call changes that row alone. Row 9 does not exist and is ignored.
    table->SetConstantTextHeight(2, 4.5);
    table->SetConstantTextHeight(9, 1.0);
    EXPECT_EQ(table->GetCellInfo(2, 1).GetTextHeight(), 4.5);
    EXPECT_EQ(table->GetCellInfo(1, 1).GetTextHeight(), 3.0);

    // With a single row there is no body row to read, so the body height is 0.0 while the title
    // still reads the cell default 5.0. A table without cells gives 0.0 for the title too.
    const auto oneRow = NumberedTable(1, 2);
    EXPECT_EQ(oneRow->GetTitleFontHeight(), 5.0);
    EXPECT_EQ(oneRow->GetFontHeight(), 0.0);
    EXPECT_EQ(OstrelDwgTable().GetTitleFontHeight(), 0.0);
}

TEST(DwgTableSettingsTest, WidthFactorIsReadFromTheFirstCell)
{
    // Without a first cell the getter falls back to 0.7, the same factor a new cell has.
    EXPECT_EQ(OstrelDwgTable().GetConstantWidthFactor(), 0.7);
    auto table = NumberedTable(2, 2);
    table->SetConstantWidthFactor(0.8);
    // Only the last cell differs, so a getter that read another cell than the first, or mixed
    // them, could not be sure to return 0.8.
    CTableCell other = table->GetCellInfo(1, 1);
    other.SetWidthFactor(0.5);
    table->SetCellInfo(1, 1, other);
    EXPECT_EQ(table->GetConstantWidthFactor(), 0.8);
}

TEST(DwgTableSettingsTest, StoredSettingsKeepOnlyValidValues)
{
    auto table = NumberedTable(1, 1);
    EXPECT_EQ(FiledLineColor(*table), 3);
    // Valid indices run from 0 to 256, both ends included. The refused values come first, while
    // the initial 3 is still stored, so a kept 3 means that the call changed nothing.
    for (const auto& [given, kept] : {std::pair{-1, 3}, {257, 3}, {0, 0}, {256, 256}, {5, 5}}) {
        table->SetLineColorIndex(given);
        EXPECT_EQ(FiledLineColor(*table), kept) << given;
    }
    // Both pairs of accessors work on one stored value, so what is set through either name is read
    // through the other.
    table->SetOutsideLineWeight(0.6);
    EXPECT_EQ(table->GetBoderWidth(), 0.6);
    table->SetBoderWidth(0.3);
    EXPECT_EQ(table->GetOutsideLineWeight(), 0.3);
    const cad::Database db;
    const cad::ObjectId style = db.textstyle();
    // A null id could equal the style of a table that never had one set, and the comparison below
    // would then prove nothing.
    ASSERT_FALSE(style.isNull());
    table->SetConstantTextStyleId(style);
    EXPECT_EQ(table->GetTextStyleId(), style);
}

TEST(DwgTableSettingsTest, TheCellMarginIsTheSharedTableMargin)
{
    const auto table = NumberedTable(1, 1);
    table->SetConstantMargin(0.5);
    EXPECT_EQ(GetTableConstantMargin(), 0.5);
    // The margin is computed on reading as text height times factor: 5.0 * 0.5 = 2.5. The cell
    // existed before the factor changed, so nothing is stored in it.
    EXPECT_EQ(table->GetCellInfo(0, 0).GetMargin(), 2.5);
    SetTableConstantMargin(0.3);
    SetTableConstantRowBlankSpacing(0.4);
    EXPECT_EQ(table->GetCellInfo(0, 0).GetMargin(), 1.5);
    EXPECT_EQ(table->GetCellInfo(0, 0).GetRowBlankSpacing(), 2.0);
    // The factors outlive the table, so both are left at 0.3, which the default margins and
    // spacings in other tests rely on.
    SetTableConstantRowBlankSpacing(0.3);
}
