/*
 * Checks the conversion of units in a quantity table, first through the utility on tables held in
 * memory, then through the dialog that collects the conversion rows. Tables are built from a grid
 * of texts, transformed, and read back as a grid, so one comparison covers the converted cells and
 * those that must stay as they were. The dialog tests feed scripted actions to a modal dialog and
 * inspect the items it hands back.
 */
#include "main/tables/CUnitTransformDlg.h"
#include "main/tables/CUnitTransformUtil.h"

#include "main/tables/QuantityTableFixture.h"

#include "host/platform/CodePage.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Cells = std::vector<std::vector<std::wstring>>;

const std::vector<std::wstring> kPlainHeader{L"序号", L"工程名称", L"规格及型号", L"单位", L"数量", L"备注"};
const std::vector<std::wstring> kLegendHeader{L"序号", L"图例", L"工程名称", L"规格及型号", L"单位", L"数量", L"备注"};

// The first row sets the column count, so the grid must have at least one row and no row may be
// longer than the first.
std::unique_ptr<OstrelDwgTable> MakeTable(const Cells& cells)
{
    auto table = std::make_unique<OstrelDwgTable>();
    table->SetRowColumnCount(static_cast<int>(cells.size()), static_cast<int>(cells.front().size()));
    for (std::size_t r = 0; r < cells.size(); ++r)
        for (std::size_t c = 0; c < cells[r].size(); ++c)
            table->SetCellText(static_cast<int>(r), static_cast<int>(c), cells[r][c]);
    return table;
}

// The inverse of MakeTable: it reads every cell, header included, so that a change anywhere in the
// table shows up in a comparison.
Cells CellsOf(const OstrelDwgTable& table)
{
    Cells cells(static_cast<std::size_t>(table.GetRowCount()));
    for (int r = 0; r < table.GetRowCount(); ++r)
        for (int c = 0; c < table.GetColumnCount(); ++c)
            cells[static_cast<std::size_t>(r)].push_back(table.GetCellText(r, c));
    return cells;
}

TEST(CUnitTransformUtilTest, MatchingUnitsTakeTheNewUnitAndTheFactor)
{
    struct Case {
        const char* what;
        std::vector<CUnitTransformItem> items;
        std::vector<std::wstring> units;      // of the body rows
        std::vector<std::wstring> quantities; // before
        std::vector<std::wstring> unitsAfter;
        std::vector<std::wstring> quantitiesAfter;
    };
    // In the case of several matching rows, 1.5 becomes 15 by the first row and 150 by the second,
    // since both name the unit the cell held at the start. The third row, with factor 99, does not
    // apply, because 分米 is only a result of the first. In the case of texts that are no plain
    // numbers, 若干 counts as 0 and 2.5x as 2.5, which doubled gives 5.
    const std::vector<Case> cases{
        {"metres to kilometres", {{L"米", L"千米", 0.001}}, {L"米", L"个"}, {L"1500", L"3"}, {L"千米", L"个"},
         {L"1.5", L"3"}},
        {"whole unit texts compared", {{L"m", L"km", 0.001}}, {L"m", L"mm", L"m2"}, {L"2500", L"7", L"9"},
         {L"km", L"mm", L"m2"}, {L"2.5", L"7", L"9"}},
        {"every matching row applies in order, to the unit read first",
         {{L"米", L"分米", 10}, {L"米", L"厘米", 10}, {L"分米", L"x", 99}}, {L"米"}, {L"1.5"}, {L"厘米"}, {L"150"}},
        {"an empty row converts empty units by 0", {{L"", L"", 0.0}}, {L"", L"个"}, {L"5", L"5"}, {L"", L"个"},
         {L"0", L"5"}},
        {"no conversion rows", {}, {L"米"}, {L"1500"}, {L"米"}, {L"1500"}},
        {"a quantity that is no number gives 0", {{L"套", L"组", 2}}, {L"套", L"套"}, {L"若干", L"2.5x"},
         {L"组", L"组"}, {L"0", L"5"}},
        {"at most three decimals", {{L"个", L"千个", 0.001}}, {L"个", L"个"}, {L"1234.5678", L"2000"},
         {L"千个", L"千个"}, {L"1.235", L"2"}},
    };
    for (const Case& c : cases)
        for (const bool legend : {false, true}) {
            Cells cells{legend ? kLegendHeader : kPlainHeader};
            // The legend column moves the unit from column 3 to column 4; the quantity stands
            // directly to its right in both layouts.
            const std::size_t unit = legend ? 4 : 3;
            for (std::size_t i = 0; i < c.units.size(); ++i) {
                // The filler text stands in the cells the conversion has no business with, so an
                // overwritten name, spec or remark makes the comparison fail.
                cells.push_back(std::vector<std::wstring>(cells.front().size(), L"keep"));
                cells.back()[unit] = c.units[i];
                cells.back()[unit + 1] = c.quantities[i];
            }
            // The expected grid starts as a copy of the input and only units and quantities are
            // replaced; i + 1 steps over the header row.
            Cells expected = cells;
            for (std::size_t i = 0; i < c.units.size(); ++i) {
                expected[i + 1][unit] = c.unitsAfter[i];
                expected[i + 1][unit + 1] = c.quantitiesAfter[i];
            }
            auto table = MakeTable(cells);
            CUnitTransformUtil::Transform(table.get(), c.items);
            EXPECT_EQ(CellsOf(*table), expected) << c.what << (legend ? ", legend layout" : "");
        }
}

TEST(CUnitTransformUtilTest, CompareFirstCharSubtractsTheFirstCharacterCodes)
{
    // A result of 0 means only that the first characters agree, as for m and mm. An empty text
    // counts as character code 0, so empty against a gives 0 - 97 = -97.
    const struct {
        const wchar_t* a;
        const wchar_t* b;
        int difference;
    } cases[] = {
        {L"m", L"mm", 0},
        {L"m2", L"m", 0},
        {L"米", L"千米", 0x7C73 - 0x5343},
        {L"千米", L"米", 0x5343 - 0x7C73},
        {L"", L"", 0},
        {L"", L"a", -97},
        {L"b", L"", 98},
        {L"A", L"a", -32},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CUnitTransformUtil::CompareFirstChar(c.a, c.b), c.difference) << cad::toUtf8(c.a) << " / " << cad::toUtf8(c.b);
}

TEST(CUnitTransformUtilTest, ALegendTableKeepsItsSpecAndATooNarrowTableIsLeftAlone)
{
    // With the legend column the model stands where a plain table has its
    // unit: a model that reads like a unit must not be converted.
    auto legend = MakeTable({kLegendHeader, {L"1", L"", L"线缆", L"米", L"米", L"200", L""}});
    CUnitTransformUtil::Transform(legend.get(), {{L"米", L"千米", 0.001}});
    EXPECT_EQ(CellsOf(*legend)[1], (std::vector<std::wstring>{L"1", L"", L"线缆", L"米", L"千米", L"0.2", L""}));

    // Four columns end at the unit, so there is no quantity to convert, and the unit must then
    // stay unconverted too.
    auto narrow = MakeTable({{L"序号", L"名称", L"规格", L"单位"}, {L"1", L"a", L"b", L"米"}});
    const Cells before = CellsOf(*narrow);
    CUnitTransformUtil::Transform(narrow.get(), {{L"米", L"千米", 0.001}});
    EXPECT_EQ(CellsOf(*narrow), before);
}

class CUnitTransformDlgTest : public QuantityTableTest {
protected:
    // The script has to be queued before doModal, which consumes it. The items are fetched
    // whatever the result is, so a caller should check the returned code before relying on them.
    int run(const std::wstring& actions, std::vector<CUnitTransformItem>& items)
    {
        answers(L"[dialog 256]\n" + actions + L"[end]\n");
        CUnitTransformDlg dialog;
        const int result = dialog.doModal();
        dialog.GetItems(items);
        return result;
    }
};

TEST_F(CUnitTransformDlgTest, OkReadsTheRowsAsTheyStand)
{
    std::vector<CUnitTransformItem> items;
    // Three rows are made and filled, then row 2 is selected and removed, which leaves rows 1 and
    // 3 as items 0 and 1. The last row has only a factor, 2.5倍; it is still returned, with an
    // empty old unit and the leading number 2.5.
    ASSERT_EQ(run(L"expect 247 0,2 = 转换系数\n"
                  L"press 194\npress 194\npress 194\n"
                  // Nothing selected: nothing goes.
                  L"press 181\n"
                  L"grid 247 edit 1,0 = 米\ngrid 247 edit 1,1 = 千米\ngrid 247 edit 1,2 = 0.001\n"
                  L"grid 247 edit 2,0 = 删\n"
                  L"grid 247 edit 3,2 = 2.5倍\n"
                  L"grid 247 select 2,0\npress 181\n"
                  L"press ok\n",
                  items),
              cad::Dialog::kOk);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].m_strOldUnit, L"米");
    EXPECT_EQ(items[0].m_strNewUnit, L"千米");
    EXPECT_DOUBLE_EQ(items[0].m_dFactor, 0.001);
    EXPECT_EQ(items[1].m_strOldUnit, L"");
    EXPECT_DOUBLE_EQ(items[1].m_dFactor, 2.5);
}

} // namespace
