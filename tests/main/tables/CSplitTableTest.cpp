/*
 * Checks the splitting of a quantity table into smaller ones. The division into part sizes is
 * tested as a plain calculation; the other tests draw a table, queue the answers to the prompts
 * and run the command. Results are then read from the drawing (tables, their rows and the title
 * texts) and from the main settings, where the row count is remembered.
 */
#include "main/tables/CSplitTableCmd.h"
#include "main/tables/CTableSplit.h"

#include "main/tables/QuantityTableFixture.h"

#include "host/database/entities/Text.h"

#include <gtest/gtest.h>

#include <set>

namespace {

class CSplitTableTest : public QuantityTableTest {
protected:
    // A set drops repeated texts, so a lookup tells that a title exists but not how often.
    std::set<std::wstring> Texts() const
    {
        std::set<std::wstring> texts;
        for (const cad::ObjectId& id : EntitiesOf<cad::Text>()) {
            cad::ObjectGuard<cad::Text> text(id, cad::OpenMode::forRead);
            texts.insert(text->textString());
        }
        return texts;
    }
};

TEST(CSplitTableCmdTest, PartsTakeTheRowCountAndTheLastTheRest)
{
    struct Case {
        int rows, partRows;
        std::vector<int> sizes;
    };
    // When the rows divide evenly no empty part may follow: 20 by 10 gives two parts, not three.
    for (const Case& c : {Case{25, 10, {10, 10, 5}}, Case{20, 10, {10, 10}}, Case{3, 1, {1, 1, 1}},
                          Case{5, 4, {4, 1}}})
        EXPECT_EQ(CTableSplit::GetPartSizes(c.rows, c.partRows), c.sizes) << c.rows << " by " << c.partRows;
}

TEST_F(CSplitTableTest, TwentyFiveRowsByTenGiveThreeNumberedTablesStackedDownwards)
{
    const cad::ObjectId source = DrawTable(Rows(25), {0, 0, 0}, L"弱电表", L"表格");
    answers(pick(source) + L"\n\n0,-100000\n"); // Enter keeps the default of 10
    CSplitTableCmd().Execute();

    std::vector<cad::ObjectId> tables = EntitiesOf<OstrelDwgTable>();
    // The source table remains in the drawing beside the three parts. It was drawn first and is
    // expected first in the list, so it is removed before the parts are compared.
    ASSERT_EQ(tables.size(), 4u);
    tables.erase(tables.begin());
    std::vector<int> rowCounts;
    std::vector<std::wstring> names;
    std::vector<CMaterialItem> rows;
    // The first part begins at the height of the point given in the answers.
    double expectedTop = -100000.0;
    for (const cad::ObjectId& id : tables) {
        cad::ObjectGuard<OstrelDwgTable> table(id, cad::OpenMode::forRead);
        // Less one for the header row, which every part has for itself.
        rowCounts.push_back(table->GetRowCount() - 1);
        EXPECT_EQ(table->GetName(), L"弱电表");
        EXPECT_EQ(table->layer(), L"表格");
        // Each table starts below the previous one by its height and 2.5
        // header text heights (350 without the settings key, label scale 1).
        EXPECT_NEAR(table->GetInsertPoint().y, expectedTop, 1e-6);
        expectedTop -= table->GetTableSumHeight() + 2.5 * 350.0;
        std::vector<CMaterialItem> part;
        CMaterialTableUtil::ReadTable(table.object(), part);
        rows.insert(rows.end(), part.begin(), part.end());
    }
    EXPECT_EQ(rowCounts, (std::vector<int>{10, 10, 5}));
    ASSERT_EQ(rows.size(), 25u);
    // The names must run from R1 to R25 across the parts, so a row that was lost, repeated or
    // moved would show.
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].m_strName, L"R" + std::to_wstring(i + 1));
    const std::set<std::wstring> texts = Texts();
    for (const wchar_t* title : {L"弱电表-1", L"弱电表-2", L"弱电表-3"})
        EXPECT_EQ(texts.count(title), 1u) << title;
    // The default accepted with Enter is saved as well.
    EXPECT_NE(ReadMainSettings().find(L"rowCount=10"), std::wstring::npos);
}

// At least one row has to be left over for a second table, so the upper limit is the row count
// less one: 1 to 4 for five rows. A table of a single row gives the range 1 to 0, which no count
// can meet.
TEST_F(CSplitTableTest, ACountOutsideOneToRowsLessOneIsRefusedAndNotKept)
{
    struct Case {
        int rows;
        const wchar_t* count;
        const wchar_t* message;
    };
    for (const Case& c : {Case{1, L"1", L"新表格的行数必须在1~0之间."}, Case{5, L"5", L"新表格的行数必须在1~4之间."},
                          Case{5, L"0", L"新表格的行数必须在1~4之间."}}) {
        // Every case starts from a saved 3, a value none of them enters, so storing a refused
        // count would be noticed.
        WriteMainSettings(L"[SplitTableCmd]\r\nrowCount=3\r\n");
        const cad::ObjectId source = DrawTable(Rows(c.rows));
        // Tables from earlier cases are still in the drawing, so the count is compared with the
        // one just before the command.
        const std::size_t before = EntitiesOf<OstrelDwgTable>().size();
        answers(pick(source) + L"\n" + c.count + L"\n");
        CSplitTableCmd().Execute();
        EXPECT_TRUE(printed(c.message)) << c.rows << " by " << c.count;
        EXPECT_EQ(EntitiesOf<OstrelDwgTable>().size(), before);
        EXPECT_NE(ReadMainSettings().find(L"rowCount=3"), std::wstring::npos);
    }
}

TEST_F(CSplitTableTest, ATableWithoutRowsCannotBeSplit)
{
    auto narrow = std::make_unique<OstrelDwgTable>();
    // No cell text is set, and reading rows from this 3 by 5 table fails, so the command ends
    // after the pick and the drawing keeps its one table.
    narrow->SetRowColumnCount(3, 5);
    const cad::ObjectId id = add(narrow.release());
    answers(pick(id) + L"\n");
    CSplitTableCmd().Execute();
    EXPECT_TRUE(printed(L"提取表格数据失败."));
    EXPECT_EQ(EntitiesOf<OstrelDwgTable>().size(), 1u);
}

} // namespace
