/*
 * Runs the catalog functions against a database: how rows become a tree, how they are read,
 * written and deleted, how numbers and names are compared among siblings, and how a tree selection
 * turns back into an id. The functions take no database argument, so each test first makes one
 * current with UseSchemaDatabase or UseMissingDatabase, and Insert writes to that same one. A
 * catalog's place comes from its Number, three digits per level, so 001002 lies under 001.
 * Describe turns a tree into one string, so that a single comparison covers texts, ids, nesting
 * and order.
 */
#include "appcommon/projectdb/COtherRDItemCatalogDbUtil.h"

#include "SchemaDatabaseTest.h"

namespace {

class COtherRDItemCatalogDbUtilTest : public SchemaDatabaseTest {
protected:
    // Gives the id of the new row, or 0 when there is no database to write to.
    static int Insert(const std::wstring& number, const std::wstring& name)
    {
        COtherRDItemCatalog catalog;
        catalog.Number = number;
        catalog.Name = name;
        return COtherRDItemCatalogDbUtil::InsertCatalog(catalog);
    }

    // The tree as "text(data)" with the children in brackets.
    static std::wstring Describe(const cad::TreeView& tree, cad::TreeItem parent = cad::TreeView::kRoot)
    {
        std::wstring text;
        for (cad::TreeItem item : tree.children(parent)) {
            // The separator goes in only when something stands before the item, so siblings A and
            // F with B below A give "A(1)[B(2)] F(6)".
            text += (text.empty() ? L"" : L" ") + tree.itemText(item) + L"(" +
                    std::to_wstring(static_cast<std::intptr_t>(tree.itemData(item))) + L")";
            if (tree.hasChildren(item))
                text += L"[" + Describe(tree, item) + L"]";
        }
        return text;
    }
};

} // namespace

TEST_F(COtherRDItemCatalogDbUtilTest, TheTreeFollowsTheNumbersUnderTheRoot)
{
    UseSchemaDatabase();
    // Inserted out of order: the tree follows the numbers.
    const int e = Insert(L"002", L"E");
    const int c = Insert(L"001001001", L"C");
    const int a = Insert(L"001", L"A's");
    const int d = Insert(L"001002", L"D 𝄞");
    const int b = Insert(L"001001", L"B");
    cad::TreeView tree;
    // This item is missing from the expected string below, which shows that filling a tree drops
    // what it held before.
    tree.insertItem(L"old");
    COtherRDItemCatalogDbUtil::FillCatalogTree(&tree);
    const auto id = [](int value) { return std::to_wstring(value); };
    // The ids come from the inserts because they do not follow the numbers: E was written first
    // but stands last.
    EXPECT_EQ(Describe(tree), L"所有分类(0)[A's(" + id(a) + L")[B(" + id(b) + L")[C(" + id(c) + L")] D 𝄞(" + id(d) +
                                  L")] E(" + id(e) + L")]");
    const cad::TreeItem root = tree.rootItem();
    EXPECT_TRUE(tree.isExpanded(root));
    int image = -1;
    int selectedImage = -1;
    ASSERT_TRUE(tree.itemImage(tree.child(root), image, selectedImage));
    EXPECT_EQ(image, 0);
    EXPECT_EQ(selectedImage, 1);
}

// A catalog whose parent number names no catalog goes under the root, and
// a deep catalog followed by a shallower one never climbs above it.
TEST_F(COtherRDItemCatalogDbUtilTest, CatalogsWithoutTheirParentGoUnderTheRoot)
{
    // By number, 002001 has no 002 to go under. 003001001 lacks its parent 003001 and goes to the
    // root, not to its grandparent 003. G (003002) is read after it and must still find F.
    UseSchemaDatabase("INSERT INTO OtherRDItemCatalog(OtherRDItemCatalogID, Number, Name) VALUES "
                      "(1, '001', 'A'), (2, '001001', 'B'), (3, '001001001', 'C'), (4, '001002', 'D'), "
                      "(5, '002001', 'orphan'), (6, '003', 'F'), (7, '003001001', 'lost'), (8, '003002', 'G');");
    cad::TreeView tree;
    COtherRDItemCatalogDbUtil::FillCatalogTree(&tree);
    EXPECT_EQ(Describe(tree), L"所有分类(0)[A(1)[B(2)[C(3)] D(4)] orphan(5) F(6)[G(8)] lost(7)]");
}

TEST_F(COtherRDItemCatalogDbUtilTest, AnEmptyOrMissingDatabaseGivesTheRootAlone)
{
    UseMissingDatabase();
    cad::TreeView tree;
    COtherRDItemCatalogDbUtil::FillCatalogTree(&tree);
    EXPECT_EQ(Describe(tree), L"所有分类(0)");
    EXPECT_EQ(Insert(L"001", L"A"), 0);
}

TEST_F(COtherRDItemCatalogDbUtilTest, RowsAreReadWrittenAndDeletedAlone)
{
    UseSchemaDatabase();
    // The apostrophe would end an SQL literal if it were not escaped or bound, and the last
    // character needs four bytes in UTF-8.
    const int id = Insert(L"001", L"调试'𝄞");
    ASSERT_GT(id, 0);
    COtherRDItemCatalog read;
    ASSERT_TRUE(COtherRDItemCatalogDbUtil::GetCatalogById(id, read));
    EXPECT_EQ(read.OtherRDItemCatalogID, id);
    EXPECT_EQ(read.Number, L"001");
    EXPECT_EQ(read.Name, L"调试'𝄞");
    read.Name = L"土建";
    EXPECT_TRUE(COtherRDItemCatalogDbUtil::UpdateCatalog(read));
    COtherRDItemCatalog byNumber;
    ASSERT_TRUE(COtherRDItemCatalogDbUtil::GetCatalogByNumber(L"001", byNumber));
    EXPECT_EQ(byNumber.Name, L"土建");
    EXPECT_EQ(byNumber.OtherRDItemCatalogID, id);

    // A failed read must leave the caller's record alone, so the name set here has to survive both
    // calls.
    COtherRDItemCatalog untouched;
    untouched.Name = L"原样";
    EXPECT_FALSE(COtherRDItemCatalogDbUtil::GetCatalogById(id + 1, untouched));
    // Pasted into a statement unescaped, this text would match every row; taken as a plain number
    // it matches none.
    EXPECT_FALSE(COtherRDItemCatalogDbUtil::GetCatalogByNumber(L"001' Or '1'='1", untouched));
    EXPECT_EQ(untouched.Name, L"原样");

    // Items count for their own catalog only, and stay when it goes.
    const int child = Insert(L"001001", L"子");
    Execute("INSERT INTO OtherRDItem(MaterialName, OtherRDItemCatalogID) VALUES ('item', " + std::to_string(child) +
            ");");
    EXPECT_FALSE(COtherRDItemCatalogDbUtil::HasItems(id));
    EXPECT_TRUE(COtherRDItemCatalogDbUtil::HasItems(child));
    EXPECT_TRUE(COtherRDItemCatalogDbUtil::DeleteCatalog(child));
    // The row is already gone, and a delete that removes nothing reports false.
    EXPECT_FALSE(COtherRDItemCatalogDbUtil::DeleteCatalog(child));
    EXPECT_EQ(QueryCurrent("SELECT OtherRDItemCatalogID FROM OtherRDItem"), std::to_string(child));
}

TEST_F(COtherRDItemCatalogDbUtilTest, NumberingAndSameNamesAmongSiblings)
{
    UseSchemaDatabase("INSERT INTO OtherRDItemCatalog(Number, Name) VALUES "
                      "('001', 'A'), ('001001', 'x'), ('001003', 'y''s'), ('001003001', 'deep'), ('004', 'B'), "
                      "('004001', 'x');");
    // The children of 001 are 001001 and 001003, so the highest last part is 3; 001003001 is one
    // level too deep to count. An empty parent stands for the top level, where 004 gives 4.
    EXPECT_EQ(COtherRDItemCatalogDbUtil::GetMaxChildNumber(L"001"), 3);
    EXPECT_EQ(COtherRDItemCatalogDbUtil::GetMaxChildNumber(L"004001"), 0);
    EXPECT_EQ(COtherRDItemCatalogDbUtil::GetMaxChildNumber(L""), 4);
    // The first argument is the number of the catalog to be named; its siblings are compared and
    // it is left out itself. So 001002 meets the y's of 001003, while 001003 does not meet its own
    // name. The x at 004001 has another parent and does not count for 001002.
    EXPECT_EQ(COtherRDItemCatalogDbUtil::GetSameNameCount(L"001002", L"y's"), 1);
    EXPECT_EQ(COtherRDItemCatalogDbUtil::GetSameNameCount(L"001003", L"y's"), 0);
    EXPECT_EQ(COtherRDItemCatalogDbUtil::GetSameNameCount(L"001002", L"x"), 1);
    EXPECT_EQ(COtherRDItemCatalogDbUtil::GetSameNameCount(L"002", L"B"), 1);
    EXPECT_EQ(COtherRDItemCatalogDbUtil::GetSameNameCount(L"002", L"x"), 0);
}

TEST_F(COtherRDItemCatalogDbUtilTest, TheSelectedCatalogId)
{
    UseSchemaDatabase("INSERT INTO OtherRDItemCatalog(OtherRDItemCatalogID, Number, Name) VALUES (7, '001', 'A');");
    cad::TreeView tree;
    COtherRDItemCatalogDbUtil::FillCatalogTree(&tree);
    // No selection and the selected root both give 0, so a caller cannot tell the two apart.
    EXPECT_EQ(COtherRDItemCatalogDbUtil::GetSelectedCatalogId(&tree), 0);
    tree.selectItem(tree.rootItem());
    EXPECT_EQ(COtherRDItemCatalogDbUtil::GetSelectedCatalogId(&tree), 0);
    tree.selectItem(tree.child(tree.rootItem()));
    EXPECT_EQ(COtherRDItemCatalogDbUtil::GetSelectedCatalogId(&tree), 7);
    // An item whose data is negative is reported as -1, not as the -5 it carries.
    const cad::TreeItem none = COtherRDItemCatalogDbUtil::InsertTreeItem(&tree, tree.rootItem(), L"无", -5, 0, 1);
    EXPECT_EQ(tree.parent(none), tree.rootItem());
    tree.selectItem(none);
    EXPECT_EQ(COtherRDItemCatalogDbUtil::GetSelectedCatalogId(&tree), -1);
}
