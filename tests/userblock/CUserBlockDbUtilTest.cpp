/*
 * These tests drive the user block library's database functions against a database file made for
 * each test: a pair of empty tables, a copy of the shipped file, or a path where nothing exists.
 * The fixture's Use... methods make the file and put its path in g_strUserBlockDbPath, so one of
 * them has to run before the static functions are called. CatalogRows writes the catalogue rows as
 * SQL, and results are mostly compared through IdsOf or by reading rows back. The parameterised
 * test takes its inputs from kNumberingCases; the others hold their own tables of cases.
 */
#include "UserBlockTestSupport.h"

#include "userblock/CUserBlockCatalogDbUtil.h"
#include "userblock/CUserBlockDbUtil.h"

#include "appcommon/projectdb/CSqliteDatabase.h"

#include "host/platform/CodePage.h"
#include "host/ui/TreeView.h"

#include <gtest/gtest.h>

namespace {

// Takes the number first, although the column list names Name first. UserBlockCatalogID is not
// given, so in an empty table SQLite assigns 1, 2, 3 in the order of the list. The values are
// pasted between quotes, so a quote inside a name must be written doubled, as in O''Neil.
std::string CatalogRows(std::initializer_list<std::pair<const char*, const char*>> numbersAndNames)
{
    std::string rows;
    for (const auto& [number, name] : numbersAndNames)
        rows += std::string("INSERT INTO UserBlockCatalog (Name, Number) VALUES ('") + name + "', '" + number + "');";
    return rows;
}

// Keeps the order of the blocks, so comparing the result also checks how the list is sorted.
std::vector<int> IdsOf(const std::vector<CUserBlock>& blocks)
{
    std::vector<int> ids;
    for (const CUserBlock& block : blocks)
        ids.push_back(block.UserBlockID);
    return ids;
}

struct NumberingCase {
    const char* name;
    std::string rows;
    // The Number of a catalogue deleted first; nullptr for none.
    const char* deleted;
    // The Number of the parent; "" for the top level.
    const char* parent;
    // The next child's Number; "" when it is refused.
    const char* expected;
};

class UserBlockNumberingTest : public UserBlockTest, public ::testing::WithParamInterface<NumberingCase> {};

// Each level adds three digits to the parent's Number, and the next child is the greatest existing
// one plus one. With 001001 and 001002 present, deleting 001002 makes it the next again, but
// deleting 001001 still gives 001003. The last group ends at 999, so a parent that already has
// 001999 is refused.
const NumberingCase kNumberingCases[] = {
    {"FirstTopLevelCatalogueIs001", "", nullptr, "", "001"},
    {"FirstChildOf001Is001001", CatalogRows({{"001", "a"}}), nullptr, "001", "001001"},
    {"SecondChildOf001Is001002", CatalogRows({{"001", "a"}, {"001001", "b"}}), nullptr, "001", "001002"},
    {"DeletedGreatestChildIsGivenAgain", CatalogRows({{"001", "a"}, {"001001", "b"}, {"001002", "c"}}), "001002",
     "001", "001002"},
    {"DeletedLowerChildLeavesItsGap", CatalogRows({{"001", "a"}, {"001001", "b"}, {"001002", "c"}}), "001001", "001",
     "001003"},
    {"DeletedGreatestTopLevelIsGivenAgain", CatalogRows({{"001", "a"}, {"002", "b"}}), "002", "", "002"},
    {"GrandchildrenDoNotCountAsChildren", CatalogRows({{"001", "a"}, {"001001", "b"}, {"001001009", "c"}}), nullptr,
     "001001", "001001010"},
    {"ThousandthChildIsRefused", CatalogRows({{"001", "a"}, {"001998", "b"}, {"001999", "c"}}), nullptr, "001", ""},
};

} // namespace

TEST_P(UserBlockNumberingTest, NextChildNumber)
{
    const NumberingCase& c = GetParam();
    UseEmptyDatabase(c.rows);
    // DeleteCatalog takes an ID while the cases name a Number, hence the lookup first.
    if (c.deleted) {
        CUserBlockCatalog deleted;
        ASSERT_TRUE(CUserBlockCatalogDbUtil::GetCatalogByNumber(cad::fromUtf8(c.deleted), deleted));
        ASSERT_TRUE(CUserBlockCatalogDbUtil::DeleteCatalog(deleted.UserBlockCatalogID));
    }
    CUserBlockCatalog parent;
    const std::wstring parentNumber = cad::fromUtf8(c.parent);
    // 0 stands for the top level. A parent that is not found also becomes 0, so a case must list
    // its parent among its rows or it would test the top level instead.
    const int parentId = parentNumber.empty() || !CUserBlockCatalogDbUtil::GetCatalogByNumber(parentNumber, parent)
                             ? 0
                             : parent.UserBlockCatalogID;
    std::wstring number;
    const bool allowed = CUserBlockCatalogDbUtil::NextChildNumber(parentId, number);
    EXPECT_EQ(allowed, *c.expected != '\0');
    // The number is compared only when one was granted; what a refusal leaves in it is not fixed
    // here.
    if (allowed) {
        EXPECT_EQ(number, cad::fromUtf8(c.expected));
    }
}

INSTANTIATE_TEST_SUITE_P(Numbers, UserBlockNumberingTest, ::testing::ValuesIn(kNumberingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UserBlockTest, SiblingNamesAreUniqueUnderOneParentOnly)
{
    UseEmptyDatabase(CatalogRows({{"001", "电气"}, {"002", "照明"}, {"001001", "电气"}, {"002001", "插座"},
                                  {"004", "O''Neil"}}));
    // The number is the catalogue's own, and its siblings follow from it: 001002 is compared with
    // 001001 but not with 002001. A row that already has that number is not counted, so saving a
    // catalogue under its unchanged name gives 0. The last name must be matched as plain text;
    // read as SQL, its Or could match other rows.
    const struct {
        const wchar_t* number;
        const wchar_t* name;
        int expected;
    } cases[] = {
        {L"003", L"电气", 1},     // a second top-level 电气
        {L"002002", L"电气", 0},  // 电气 under another parent
        {L"001001", L"电气", 0},  // renamed to its own name
        {L"001002", L"电气", 1},  // a sibling of 001001
        {L"003", L"O'Neil", 1},   // a quote is part of the name
        {L"003", L"x' Or '1'='1", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(cad::toUtf8(std::wstring(c.number) + L" " + c.name));
        EXPECT_EQ(CUserBlockCatalogDbUtil::GetSameNameCount(c.number, c.name), c.expected);
    }
}

TEST_F(UserBlockTest, BlocksOfACatalogueIncludeThoseBelowItAndOnlyThose)
{
    UseShippedDatabaseCopy();
    // Catalogue 99 has no row of its own, so block 9 must show up neither under 99 nor in the list
    // of all blocks. It is added after the copy, because copying overwrites the file.
    Execute("INSERT INTO UserBlock (UserBlockID, Name, UserBlockCatalogID) VALUES (9, '无分类', 99);");
    const struct {
        int catalogId;
        std::vector<int> expected;
    } cases[] = {{1, {1, 2}}, {2, {1, 2}}, {3, {3, 4}}, {0, {}}, {-1, {}}, {99, {}}};
    // One vector serves all the cases, so the empty results also show that blocks of the case
    // before are dropped.
    std::vector<CUserBlock> blocks;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.catalogId);
        CUserBlockDbUtil::GetBlocksOfCatalog(c.catalogId, blocks);
        EXPECT_EQ(IdsOf(blocks), c.expected);
    }
    CUserBlockDbUtil::GetAllBlocks(blocks);
    EXPECT_EQ(IdsOf(blocks), (std::vector<int>{1, 2, 3, 4}));
    ASSERT_EQ(blocks.size(), 4u);
    EXPECT_EQ(blocks[0].Name, L"指北针");
    EXPECT_EQ(blocks[0].UserBlockCatalog, L"方位与标高");
}

TEST_F(UserBlockTest, BlockRowsKeepEveryNameAsTyped)
{
    UseEmptyDatabase(CatalogRows({{"001", "a"}}));
    CUserBlock block;
    block.Name = L"O'Neil's \"门禁\"";
    block.UserBlockCatalogID = 1;
    EXPECT_EQ(block.Insert(), 1);
    EXPECT_EQ(CUserBlockDbUtil::GetLastBlockId(), 1);
    // Name is UNIQUE in the table, and Insert reports the refused row as 0 instead of a new ID.
    EXPECT_EQ(block.Insert(), 0) << "a second block of the same name";
    EXPECT_TRUE(CUserBlockDbUtil::ExistBlockName(block.Name));
    EXPECT_FALSE(CUserBlockDbUtil::ExistBlockName(L"x' Or '1'='1"));

    // Update finds its row by UserBlockID, so the ID that Insert returned is set by hand.
    block.UserBlockID = 1;
    block.Name = L"'; Delete From UserBlock; --";
    EXPECT_TRUE(block.Update());
    CUserBlock read;
    ASSERT_TRUE(CUserBlockDbUtil::GetBlockById(1, read));
    EXPECT_EQ(read.Name, block.Name);
    // The definition name joins the name and the ID, here ending in _1.
    EXPECT_EQ(read.DefinitionName(), block.Name + L"_1");
    EXPECT_TRUE(CUserBlockDbUtil::DeleteBlock(1));
    // The row is already gone, so a deletion that removes nothing counts as a failure.
    EXPECT_FALSE(CUserBlockDbUtil::DeleteBlock(1));
    EXPECT_EQ(CUserBlockDbUtil::GetLastBlockId(), 0);
}

TEST_F(UserBlockTest, CatalogueRowsInsertAndUpdateThemselves)
{
    UseEmptyDatabase();
    CUserBlockCatalog catalog;
    catalog.Number = L"001";
    catalog.Name = L"门'禁";
    catalog.UserBlockCatalogID = catalog.Insert();
    EXPECT_EQ(catalog.UserBlockCatalogID, 1);
    catalog.Name = L"安防";
    EXPECT_TRUE(catalog.Update());
    CUserBlockCatalog read;
    ASSERT_TRUE(CUserBlockCatalogDbUtil::GetCatalogById(1, read));
    EXPECT_EQ(read.Name, L"安防");
    EXPECT_EQ(CUserBlockCatalogDbUtil::GetCatalogNumber(1), L"001");
    EXPECT_EQ(CUserBlockCatalogDbUtil::GetCatalogNumber(2), L"");
    // An SQL Update that matches no row is not an error in itself, so this checks that the method
    // reports the missing row.
    catalog.UserBlockCatalogID = 2;
    EXPECT_FALSE(catalog.Update()) << "no such row";
}

TEST_F(UserBlockTest, TreeNestsCataloguesByNumber)
{
    // Children stand before their parents here, so the nesting must not depend on the order of the
    // rows. 005001 has no 005 above it and is expected directly under the root.
    UseEmptyDatabase(CatalogRows({{"002", "e"}, {"001001001", "c"}, {"001", "a"}, {"001002", "d"}, {"001001", "b"},
                                  {"005001", "无父"}}));
    cad::TreeView tree;
    CUserBlockCatalogDbUtil::FillCatalogTree(tree);
    for (const wchar_t* path : {L"所有分类/a/b/c", L"所有分类/a/d", L"所有分类/e", L"所有分类/无父"})
        EXPECT_NE(tree.findPath(path), cad::TreeView::kRoot) << cad::toUtf8(path);
    // Six catalogues and the root.
    EXPECT_EQ(tree.count(), 7);
    EXPECT_TRUE(tree.isExpanded(tree.rootItem()));
    EXPECT_FALSE(tree.isExpanded(tree.findPath(L"所有分类/a")));
}

TEST_F(UserBlockTest, MissingDatabaseGivesEmptyResultsAndWritesNothing)
{
    UseMissingDatabase();
    cad::TreeView tree;
    CUserBlockCatalogDbUtil::FillCatalogTree(tree);
    EXPECT_EQ(tree.count(), 1);
    EXPECT_EQ(tree.itemText(tree.rootItem()), L"所有分类");
    CUserBlockCatalog catalog;
    catalog.Number = L"001";
    catalog.Name = L"a";
    EXPECT_EQ(catalog.Insert(), 0);
    CUserBlock block;
    block.Name = L"b";
    EXPECT_EQ(block.Insert(), 0);
    std::vector<CUserBlock> blocks;
    CUserBlockDbUtil::GetAllBlocks(blocks);
    EXPECT_TRUE(blocks.empty());
    // The failed inserts must not have created a database at the missing path.
    EXPECT_FALSE(std::filesystem::exists(cad::fsPath(g_strUserBlockDbPath)));
}

// The caller's statement on the caller's open database, read from the
// listing's columns: its rows in its order, in place of the list.
TEST_F(UserBlockTest, ReadBlocksReadsTheListingOfTheGivenStatement)
{
    UseEmptyDatabase(CatalogRows({{"001", "门禁"}, {"002", "照明"}}) +
                     "INSERT INTO UserBlock (UserBlockID, Name, UserBlockCatalogID) VALUES "
                     "(1, '读卡器', 1), (2, '灯', 2), (3, '出门按钮', 1), (4, '无分类', 99);");
    CSqliteDatabase database(g_strUserBlockDbPath);
    ASSERT_TRUE(database.Open());
    // Starts with one block, so that a call which appended to the list would be noticed.
    std::vector<CUserBlock> blocks(1);
    // Both tables have a Name column, so the aliases BlockName and UserBlockCatalog tell them
    // apart.
    CUserBlockDbUtil::ReadBlocks(database,
                                 L"Select ub.[UserBlockID], ub.[Name] As BlockName, ub.[UserBlockCatalogID], "
                                 L"c.[Name] As UserBlockCatalog From (UserBlock As ub Inner Join UserBlockCatalog "
                                 L"As c On ub.[UserBlockCatalogID] = c.[UserBlockCatalogID]) Where c.[Number] = '001' "
                                 L"Order By ub.[UserBlockID] Desc",
                                 blocks);
    // Block 2 belongs to 002 and block 4 to no catalogue, so the join and the condition leave 1
    // and 3, in descending order.
    EXPECT_EQ(IdsOf(blocks), (std::vector<int>{3, 1}));
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0].Name, L"出门按钮");
    EXPECT_EQ(blocks[0].UserBlockCatalogID, 1);
    EXPECT_EQ(blocks[0].UserBlockCatalog, L"门禁");
    // A null statement empties the list as well.
    CUserBlockDbUtil::ReadBlocks(database, nullptr, blocks);
    EXPECT_TRUE(blocks.empty());
}
