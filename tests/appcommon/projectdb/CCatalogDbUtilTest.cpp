/*
 * Checks the numbering of catalog entries, where each level adds three digits to the number of its
 * parent, and the tree items that carry catalog ids. The database tests pass the path returned by
 * MakeCatalogs to the utility and compare counts. The tree test needs no database.
 */
#include "appcommon/projectdb/CCatalogDbUtil.h"

#include "SchemaDatabaseTest.h"

namespace {

class CCatalogDbUtilTest : public SchemaDatabaseTest {
protected:
    // The doubled quote is SQL for a single one, so the stored name is "it's 😀". It stands under
    // 001 and under 002 to tell siblings from cousins, and 001009001 has no parent row.
    std::wstring MakeCatalogs()
    {
        return UseSchemaDatabase(
            "INSERT INTO OtherRDItemCatalog (Number, Name) VALUES "
            "('001', 'A'), ('001001', 'B'), ('001007', 'it''s 😀'), ('001009001', 'C'), ('002', 'D'), "
            "('002003', 'it''s 😀'), ('005', 'E');"
            "INSERT INTO DeviceCatalog (Number, Name) VALUES ('001', 'FAS'), ('001004', 'X');");
    }
};

} // namespace

// The result is the last three digits of the greatest direct child: under 001 these are 001001 and
// 001007, which gives 7. A parent without a row of its own, such as 001009, still has its children
// counted, and no child gives 0.
TEST_F(CCatalogDbUtilTest, GreatestChildNumberOneLevelBelowTheParent)
{
    const std::wstring path = MakeCatalogs();
    struct Case {
        const wchar_t* table;
        const wchar_t* parent;
        int expected;
    };
    const Case cases[] = {
        {L"OtherRDItemCatalog", L"001", 7},  // the grandchild 001009001 is not a child
        {L"OtherRDItemCatalog", L"001009", 1},
        {L"OtherRDItemCatalog", L"005", 0},
        {L"OtherRDItemCatalog", L"", 5},     // the top level
        {L"OtherRDItemCatalog", L"0_1", 0},  // no wildcard in a number
        {L"DeviceCatalog", L"001", 4},
        {L"Device", L"001", 0},              // not a catalog table
        {L"OtherRDItemCatalog]; DROP TABLE DeviceCatalog; --", L"001", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.table, c.table + wcslen(c.table)));
        EXPECT_EQ(CCatalogDbUtil::GetMaxChildNumber(path, c.table, c.parent), c.expected);
    }
    // Both rows are still there, so the table name with SQL in it was not executed.
    EXPECT_EQ(QueryCurrent("SELECT count(*) FROM DeviceCatalog"), "2");
    EXPECT_EQ(CCatalogDbUtil::GetMaxChildNumber(path + L".missing", L"OtherRDItemCatalog", L"001"), 0);
}

// The siblings follow from the number alone, which needs no row yet: 001002 is not stored, but is
// compared with the entries under 001. An entry's own row is left out, so keeping its name gives
// 0. Names are compared with their case, hence "B" gives 1 and "b" gives 0.
TEST_F(CCatalogDbUtilTest, SameNameCountLooksAtTheOtherSiblingsOnly)
{
    const std::wstring path = MakeCatalogs();
    struct Case {
        const wchar_t* number;
        const wchar_t* name;
        int expected;
    };
    const Case cases[] = {
        {L"001002", L"it's 😀", 1},  // held by the sibling 001007
        {L"001007", L"it's 😀", 0},  // held by itself and by 002003, a cousin
        {L"003", L"D", 1},           // top-level siblings
        {L"002", L"D", 0},
        {L"001002", L"B", 1},
        {L"001002", L"b", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.number, c.number + wcslen(c.number)));
        EXPECT_EQ(CCatalogDbUtil::GetSameNameCount(path, L"OtherRDItemCatalog", c.number, c.name), c.expected);
    }
    EXPECT_EQ(CCatalogDbUtil::GetSameNameCount(path, L"Missing", L"003", L"D"), 0);
}

TEST_F(CCatalogDbUtilTest, TreeItemsCarryTheCatalogId)
{
    cad::TreeView tree;
    EXPECT_EQ(CCatalogDbUtil::GetSelectedItemData(&tree), 0);
    // Long enough to show that a label of 150 characters is kept whole.
    const std::wstring longName(150, L'类');
    const cad::TreeItem parent = CCatalogDbUtil::InsertTreeItem(&tree, cad::TreeView::kRoot, L"A", 12, 0, 1);
    const cad::TreeItem child = CCatalogDbUtil::InsertTreeItem(&tree, parent, longName, 34, 0, 1);
    const cad::TreeItem none = CCatalogDbUtil::InsertTreeItem(&tree, parent, L"无", -5, 0, 1);
    EXPECT_EQ(tree.children(parent), (std::vector<cad::TreeItem>{child, none}));
    EXPECT_EQ(tree.itemText(child), longName);
    int image = 0;
    int selectedImage = 0;
    ASSERT_TRUE(tree.itemImage(child, image, selectedImage));
    EXPECT_EQ(selectedImage, 1);

    tree.selectItem(child);
    EXPECT_EQ(CCatalogDbUtil::GetSelectedItemData(&tree), 34);
    tree.selectItem(none);
    // The item was added with -5, but a negative id reads back as -1. That keeps it apart from 0,
    // the answer when nothing is selected.
    EXPECT_EQ(CCatalogDbUtil::GetSelectedItemData(&tree), -1);
}
