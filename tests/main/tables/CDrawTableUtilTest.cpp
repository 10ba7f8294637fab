/*
 * Tests how CDrawTableUtil turns items into tables: quantity tables with and without a region,
 * legend tables and the two lists. The tests build items, draw a table at a known scale and read
 * its cells, sizes, layer and title back from the drawing. Column widths and row heights come from
 * the settings, the scale or a previous table, so SetUp fixes the scale and the tests that need
 * settings write them before drawing. Title handles and group counts show which entities were made
 * along with a table.
 */
#include "main/tables/CDeviceLegendItem.h"
#include "main/tables/CDrawTableUtil.h"
#include "main/tables/CMaterialItem.h"
#include "main/tables/CMaterialOffUtil.h"

#include "main/tables/TablesTestSupport.h"

#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CEntityUtil.h"
#include "common/drawing/CDwgScaleUtil.h"
#include "host/database/Dictionary.h"
#include "host/database/Group.h"
#include "host/database/entities/Circle.h"

#include <gtest/gtest.h>

namespace {

using Strings = std::vector<std::wstring>;

// Makes an item whose fields are filled with recognisable values, so a cell showing the wrong
// field is noticed. Name, quantity and kind are left to the test.
CMaterialItem Item(const wchar_t* name, double quantity, const wchar_t* kind = L"设备")
{
    CMaterialItem item;
    item.m_strName = name;
    item.m_strSpec = L"S1";
    item.m_strUnit = L"个";
    item.m_dQuantity = quantity;
    item.m_strRemark = L"R";
    item.m_strSubSystem = L"综合布线";
    item.m_strKind = kind;
    item.m_nItemId = 4;
    return item;
}

// Builds a column map from bare keys. The test using it looks at which keys are present, not at
// names or formats.
COutputColumnMap Columns(std::initializer_list<int> keys)
{
    COutputColumnMap columns;
    for (int key : keys)
        columns[key] = COutputColumn(key, L"", L"0.00", 2);
    return columns;
}

class CDrawTableUtilTest : public TablesDrawingTest {
protected:
    void SetUp() override
    {
        TablesDrawingTest::SetUp();
        // At scale 1 the paper sizes of the settings equal drawing units, which lets the tests
        // expect plain numbers such as a row height of 5.
        CDwgScaleUtil::SetScale(1, 1, db());
    }
    // Draws with a fixed triangular region and fixed names, so the tests vary the rows, the
    // columns and the sizes. Empty size lists stand for a first drawing with no previous table to
    // follow.
    cad::ObjectId drawRegion(const std::vector<CMaterialItem>& rows, const COutputColumnMap& columns,
                             const std::vector<double>& rowHeights = {}, const std::vector<double>& widths = {})
    {
        return CDrawTableUtil::DrawQuantityRegionTable({0, 0, 0}, rows, {{0, 0}, {100, 0}, {100, 100}}, {0, 0, 0},
                                                       L"工程数量表", L"工程数量表", false, rowHeights, widths,
                                                       columns);
    }
    // Counts the entries of the group dictionary, or gives 0 when it cannot be opened. Groups are
    // not entities, so the entity counts do not include them.
    std::size_t groupCount() const
    {
        cad::ObjectGuard<cad::Dictionary> groups(db()->namedDictionaryId(L"ACAD_GROUP", true),
                                                 cad::OpenMode::forRead);
        return groups ? groups->numEntries() : 0;
    }
};

TEST_F(CDrawTableUtilTest, QuantitiesPrintWithTheirColumnsDecimalsTrimmed)
{
    struct Case {
        double quantity;
        const wchar_t* pattern; // nullptr: no output column
        const wchar_t* text;
    };
    // The pattern sets the rounding and trailing zeros then go: 12.0 with two decimals becomes 12,
    // and 1.6 with none becomes 2. Without an output column two decimals apply, so 1.234 gives
    // 1.23.
    for (const Case& c : {Case{12.0, L"0.00", L"12"}, Case{2.5, L"0.00", L"2.5"}, Case{1.6, L"0", L"2"},
                          Case{1.234, nullptr, L"1.23"}, Case{0.125, L"0.000", L"0.125"}}) {
        COutputColumnMap columns;
        if (c.pattern)
            columns[4] = COutputColumn(4, L"数量", c.pattern, 0);
        EXPECT_EQ(CDrawTableUtil::FormatQuantity(c.quantity, columns, 4), c.text) << c.quantity;
    }
}

TEST_F(CDrawTableUtilTest, ARegionTableWithoutLegendHasSixColumnsAndItsRowsCarryTheirData)
{
    const cad::ObjectId id = drawRegion({Item(L"摄像机", 3), Item(L"线槽", 12.5, L"线槽")},
                                        CMaterialOffUtil::GetDefaultOutputColumns());
    cad::ObjectGuard<OstrelDwgRegionTable> table(id, cad::OpenMode::forRead);
    ASSERT_TRUE(table);
    ASSERT_EQ(table->GetColumnCount(), 6);
    ASSERT_EQ(table->GetRowCount(), 3);
    const Strings header{L"序号", L"工程名称", L"规格及型号", L"单位", L"数量", L"备注"};
    // Row 0 is the header, so the second item is in row 2 and has the running number 2.
    const Strings row2{L"2", L"线槽", L"S1", L"个", L"12.5", L"R"};
    for (int c = 0; c < 6; ++c) {
        EXPECT_EQ(table->GetCellText(0, c), header[c]);
        EXPECT_EQ(table->GetCellText(2, c), row2[c]);
        EXPECT_EQ(table->GetCellInfo(0, c).GetHorAlignment(), CTableCell::kCenterAlignment);
    }
    // Data stored behind the cells of a row, apart from the text they show; the first is the
    // item's subsystem and the third its item id.
    const Strings data{L"综合布线", L"线槽", L"4", L"3"};
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(table->GetCellInfo(2, c).GetItemData(), data[c]);
    // Header cells are centred throughout, while body cells follow their own column: the first is
    // left-aligned, the second centred.
    EXPECT_EQ(table->GetCellInfo(1, 0).GetHorAlignment(), CTableCell::kLeftAlignment);
    EXPECT_EQ(table->GetCellInfo(1, 1).GetHorAlignment(), CTableCell::kCenterAlignment);
    EXPECT_EQ(table->GetName(), L"工程数量表");
    EXPECT_EQ(CEntityUtil::GetLayer(table.object()), L"表格");
}

TEST_F(CDrawTableUtilTest, ColumnsWithoutAnOutputColumnAreDrawnZeroWide)
{
    // With the legend column switched on the table has seven columns instead of six.
    WriteLegendColumnSwitch(true);
    struct Case {
        COutputColumnMap columns;
        int zeroColumn;
        int keptColumn;
    };
    // The first map lacks key 5 and the second key 6. The column without a key stays in the table
    // at width zero, so the count remains 7 and the columns after it keep their index.
    for (const Case& c : {Case{Columns({0, 1, 2, 3, 4, 6}), 5, 6}, Case{Columns({0, 1, 2, 3, 4, 5}), 6, 5}}) {
        const cad::ObjectId id = drawRegion({Item(L"摄像机", 1)}, c.columns);
        cad::ObjectGuard<OstrelDwgRegionTable> table(id, cad::OpenMode::forRead);
        ASSERT_EQ(table->GetColumnCount(), 7);
        EXPECT_EQ(table->GetColumnWidth(c.zeroColumn), 0.0);
        EXPECT_GT(table->GetColumnWidth(c.keptColumn), 0.0);
    }
}

TEST_F(CDrawTableUtilTest, RowHeightsAndWidthsOfAPreviousTableApplyOnlyWhenComplete)
{
    const COutputColumnMap columns = CMaterialOffUtil::GetDefaultOutputColumns();
    const std::vector<CMaterialItem> rows{Item(L"A", 1), Item(L"B", 1)};
    const std::vector<double> fullWidths{11, 12, 13, 14, 15, 16}, shortWidths{11, 12, 13, 14, 15};
    struct Case {
        const char* name;
        std::vector<double> rowHeights;
        std::vector<double> widths;
        double header, body, firstWidth;
    };
    // Settings at scale 1: rows 5 high, texts 3.5 high (rows at least 4.2).
    for (const Case& c : {Case{"one row height is ignored", {9}, fullWidths, 5, 5, 11},
                          Case{"two row heights apply", {9, 7}, shortWidths, 9, 7, -1}}) {
        SCOPED_TRACE(c.name);
        cad::ObjectGuard<OstrelDwgRegionTable> table(drawRegion(rows, columns, c.rowHeights, c.widths),
                                                     cad::OpenMode::forRead);
        EXPECT_EQ(table->GetRowHeight(0), c.header);
        EXPECT_EQ(table->GetRowHeight(1), c.body);
        // Two heights are enough for three rows, because the second serves the body rows in
        // common: both are 7.
        EXPECT_EQ(table->GetRowHeight(2), c.body);
        // A negative width marks the case where the given widths must not be used; 11 is the first
        // of them.
        if (c.firstWidth > 0)
            EXPECT_EQ(table->GetColumnWidth(0), c.firstWidth);
        else
            EXPECT_NE(table->GetColumnWidth(0), 11.0);
    }
}

TEST_F(CDrawTableUtilTest, WithoutRowsThePlainTableDrawsNothingAndTheRegionTableItsHeader)
{
    // The plain table gives a null id and draws no entity, so a caller has to expect null here.
    // The region table below is drawn even without rows, which leaves something to refresh later.
    EXPECT_TRUE(CDrawTableUtil::DrawQuantityTable({0, 0, 0}, L"工程数量表", L"工程数量表", {}, L"0",
                                                  CMaterialOffUtil::GetDefaultOutputColumns(), {})
                    .isNull());
    EXPECT_TRUE(printed(L"当前图形未包含任何的工程材料."));
    EXPECT_EQ(CDwgDatabaseUtil::GetEntityCount(db()), 0);

    const cad::ObjectId id = drawRegion({}, CMaterialOffUtil::GetDefaultOutputColumns());
    EXPECT_TRUE(printed(L"统计区内无任何材料统计项目."));
    cad::ObjectGuard<OstrelDwgRegionTable> table(id, cad::OpenMode::forRead);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->GetRowCount(), 1);
    Strings handles;
    ASSERT_TRUE(CDrawTableUtil::GetTitleHandles(table.object(), handles));
    EXPECT_EQ(handles.size(), 3u); // two rules and the title text
    // The table itself and the three entities of its title; the group that ties them together is
    // not counted.
    EXPECT_EQ(CDwgDatabaseUtil::GetEntityCount(db()), 4);
    EXPECT_EQ(groupCount(), 1u);
}

TEST_F(CDrawTableUtilTest, APlainTableTakesTheSettingsWidthsAndMakesNoGroup)
{
    WriteMainSettings(L"[OptionDlg]\r\nColumnWidth2=40\r\n");
    const cad::ObjectId id = CDrawTableUtil::DrawQuantityTable({0, 0, 0}, L"合并表", L"标题", {Item(L"A", 2)}, L"0",
                                                               CMaterialOffUtil::GetDefaultOutputColumns(), {});
    cad::ObjectGuard<OstrelDwgTable> table(id, cad::OpenMode::forRead);
    ASSERT_TRUE(table);
    // The setting's number starts at 1 and the column index at 0, so ColumnWidth2 sets column 1.
    EXPECT_EQ(table->GetColumnWidth(1), 40.0);
    EXPECT_EQ(table->GetRowHeight(1), 500.0); // the plain table's own default
    EXPECT_EQ(table->GetName(), L"合并表");
    EXPECT_EQ(groupCount(), 0u);
    // The table carries its output columns with it; reading them back gives the six default ones
    // with their names and alignments.
    COutputColumnMap read;
    CDrawTableUtil::GetOutputColumns(table.object(), read);
    ASSERT_EQ(read.size(), 6u);
    EXPECT_EQ(read[4].m_strName, L"数量");
    EXPECT_EQ(read[4].m_nAlignment, 0);
}

TEST_F(CDrawTableUtilTest, ALegendTableShowsEachItemsBlockWithItsNameAndRemark)
{
    const cad::ObjectId camera =
        CBlockUtil::AddBlockDef(L"摄像机块", {new cad::Circle({0, 0, 0}, cad::Vector3d::kZAxis, 1.0)}, db());
    const cad::ObjectId id = CDrawTableUtil::DrawLegendTable(
        {0, 0, 0}, {CDeviceLegendItem(L"摄像机", camera, L"吸顶")}, {{0, 0}, {100, 0}, {100, 100}}, {0, 0, 0},
        L"设备图例表", L"设备图例表", false, {}, {});
    cad::ObjectGuard<OstrelDwgRegionTable> table(id, cad::OpenMode::forRead);
    ASSERT_TRUE(table);
    ASSERT_EQ(table->GetRowCount(), 2);
    const Strings header{L"序号", L"图例", L"名称", L"备注"};
    // The legend cell does not hold plain text but a reference to the block by name, which must
    // match the definition added above.
    const Strings row{L"1", L"^B{BlockName=摄像机块}", L"摄像机", L"吸顶"};
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(table->GetCellText(0, c), header[c]);
        EXPECT_EQ(table->GetCellText(1, c), row[c]);
        EXPECT_EQ(table->GetCellInfo(0, c).GetHorAlignment(), CTableCell::kCenterAlignment);
    }
    // Here the first body column is centred, unlike in the quantity table, and the name is
    // left-aligned.
    EXPECT_EQ(table->GetCellInfo(1, 0).GetHorAlignment(), CTableCell::kCenterAlignment);
    EXPECT_EQ(table->GetCellInfo(1, 2).GetHorAlignment(), CTableCell::kLeftAlignment);
    // Without width settings every column is at least five body rows wide.
    for (int c = 0; c < 4; ++c)
        EXPECT_GE(table->GetColumnWidth(c), 5 * table->GetRowHeight(1)) << c;
    // Five body rows of height 5 give 25.
    EXPECT_EQ(table->GetColumnWidth(3), 25.0);
    EXPECT_EQ(CEntityUtil::GetLayer(table.object()), L"表格");
    EXPECT_EQ(groupCount(), 1u);
}

TEST_F(CDrawTableUtilTest, ALegendTableWidthSettingRaisesItsColumnAndNoItemsLeaveTheHeader)
{
    // At label scale 10 the settings' paper sizes grow tenfold, the body
    // rows to 50 and the widths from five of them to 250, not 2500.
    CDwgScaleUtil::SetScale(1, 10, db());
    // These keys set the columns at index 2 and 3. The sizes are on paper, so 80 becomes 80 * 10 =
    // 800, while 0 leaves the column at its minimum of 250.
    WriteMainSettings(L"[OptionDlg]\r\nColumnWidth3=80\r\nColumnWidth4=0\r\n");
    const cad::ObjectId id = CDrawTableUtil::DrawLegendTable({0, 0, 0}, {}, {{0, 0}, {100, 0}, {100, 100}},
                                                             {0, 0, 0}, L"设备图例表", L"设备图例表", false, {}, {});
    EXPECT_TRUE(printed(L"统计区内无任何设备图例项目."));
    cad::ObjectGuard<OstrelDwgRegionTable> table(id, cad::OpenMode::forRead);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->GetRowCount(), 1);
    EXPECT_EQ(table->GetColumnWidth(2), 800.0);
    // This column has no key in the settings and gets the same minimum, 5 * 50.
    EXPECT_EQ(table->GetColumnWidth(1), 250.0);
    EXPECT_EQ(table->GetColumnWidth(3), 250.0);
}

TEST_F(CDrawTableUtilTest, TheTwoListsTakeTheirColumnsAndPrintAmountsTrimmed)
{
    // The quantity keeps its half and the price of 120.0 loses its zeros, so one item shows both
    // sides of the trimming.
    CMaterialItem item = Item(L"摄像机", 2.5);
    item.m_strLegend = L"TX5-1";
    item.m_dPrice = 120.0;
    struct Case {
        CDrawTableUtil::ListKind kind;
        Strings header;
        Strings row;
    };
    for (const Case& c :
         {Case{CDrawTableUtil::ListKind::equipmentMaterial,
               {L"序号", L"名称", L"规格", L"数量", L"单位", L"备注"},
               {L"1", L"摄像机", L"S1", L"2.5", L"个", L"R"}},
          Case{CDrawTableUtil::ListKind::pricingNorm,
               {L"序号", L"定额编号", L"名称", L"规格", L"价格", L"单位", L"工程数量", L"备注"},
               {L"1", L"TX5-1", L"摄像机", L"S1", L"120", L"个", L"2.5", L"R"}}}) {
        // Names the list kind in failure messages, as both cases run through the same checks.
        SCOPED_TRACE(static_cast<int>(c.kind));
        const cad::ObjectId id = CDrawTableUtil::DrawDingESbclTable(
            {0, 0, 0}, {item}, {{0, 0}, {100, 0}, {100, 100}}, {0, 0, 0}, L"表", L"表", false, {9, 7}, {}, c.kind);
        cad::ObjectGuard<OstrelDwgRegionTable> table(id, cad::OpenMode::forRead);
        ASSERT_TRUE(table);
        ASSERT_EQ(table->GetColumnCount(), static_cast<int>(c.header.size()));
        for (int col = 0; col < table->GetColumnCount(); ++col) {
            EXPECT_EQ(table->GetCellText(0, col), c.header[col]);
            EXPECT_EQ(table->GetCellText(1, col), c.row[col]);
        }
        // The two given heights are complete and replace those of the settings, 9 for the header
        // and 7 for the body.
        EXPECT_EQ(table->GetRowHeight(0), 9.0);
        EXPECT_EQ(table->GetRowHeight(1), 7.0);
        Strings handles;
        EXPECT_TRUE(CDrawTableUtil::GetTitleHandles(table.object(), handles));
    }
}

} // namespace
