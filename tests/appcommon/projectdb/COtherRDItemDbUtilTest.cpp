/*
 * Checks that an item row and its norm and material relations are written, replaced and deleted
 * together, and that searches and lists return the right rows. Relations are filed under a kind
 * and an item id; the kind here is 5, and rows of other kinds with the same id must survive every
 * change. Tests fill the current database, call the functions, then compare the relation tables as
 * text: "D5:1:2" is a norm relation of kind 5, item 1, norm 2, and an S marks a material. Triggers
 * that raise an error make a write fail partway.
 */
#include "appcommon/projectdb/COtherRDItemDbUtil.h"

#include "RelationVectors.h"
#include "SchemaDatabaseTest.h"

#include "appcommon/projectdb/CSqliteDatabase.h"

namespace {

// Items 1 and 3 share name and catalog and differ only in spec. Each relation table holds one row
// of kind 5 and one of another kind, both for item id 1, so a statement that forgets the kind
// touches one row too many.
const char* const kOtherItemRows =
    "INSERT INTO OtherRDItem(OtherRDItemID, MaterialName, Spec, Unit, OtherRDItemCatalogID) VALUES "
    "(1, '系统调试', '火灾报警系统', '系统', 2), (2, '接地装置', '-40x4', 'm', 3), (3, '系统调试', '广播系统', '系统', 2);"
    "INSERT INTO RDItemDingERelation(RDItemType, RDItemID, DingEID, Formula) VALUES (5, 1, 1, 'f'), (1, 1, 2, 'f');"
    "INSERT INTO RDItemSBCLRelation(RDItemType, RDItemID, SBCLID, Formula) VALUES (5, 1, 1, 'f'), (2, 1, 2, 'f');";

class COtherRDItemDbUtilTest : public SchemaDatabaseTest {
protected:
    // The id is not set here; a test that updates a row must fill in OtherRDItemID first.
    static COtherRDItem Item(const std::wstring& materialName, const std::wstring& spec, int catalogId)
    {
        COtherRDItem item;
        item.MaterialName = materialName;
        item.Spec = spec;
        item.Unit = L"项";
        item.Formula = L"[数量]";
        item.Remark = L"it's";
        item.OtherRDItemCatalogID = catalogId;
        return item;
    }
};

} // namespace

TEST_F(COtherRDItemDbUtilTest, AnItemIsWrittenWithItsRelationsAndReadBack)
{
    UseSchemaDatabase();
    // The lists are not const because the insert writes the new item's id into each relation.
    auto norms = NormRelations(5, {1, 2});
    auto materials = MaterialRelations(5, {3});
    const int id = COtherRDItemDbUtil::InsertOtherRDItem(Item(L"接地'装置 𝄞", L"-40x4", 3), norms, materials);
    ASSERT_GT(id, 0);
    EXPECT_EQ(norms[1].RDItemID, id);
    EXPECT_EQ(materials[0].RDItemID, id);
    const std::string item = std::to_string(id);
    EXPECT_EQ(QueryCurrent(kRelationRowsQuery), "D5:" + item + ":1 D5:" + item + ":2 S5:" + item + ":3");
    // SQLite can keep a value in another type than the column declares, so the stored type itself
    // is asked for.
    EXPECT_EQ(QueryCurrent("SELECT typeof(OtherRDItemCatalogID) FROM OtherRDItem"), "integer");

    COtherRDItem read;
    ASSERT_TRUE(COtherRDItemDbUtil::GetOtherRDItemById(id, read));
    EXPECT_EQ(read.OtherRDItemID, id);
    EXPECT_EQ(read.MaterialName, L"接地'装置 𝄞");
    EXPECT_EQ(read.Spec, L"-40x4");
    EXPECT_EQ(read.Unit, L"项");
    EXPECT_EQ(read.Formula, L"[数量]");
    EXPECT_EQ(read.Remark, L"it's");
    EXPECT_EQ(read.OtherRDItemCatalogID, 3);

    // Starting from -1 makes both results visible: the id on a match, and 0, not the old value, on
    // a miss.
    int found = -1;
    EXPECT_TRUE(COtherRDItemDbUtil::FindOtherRDItemId(L"接地'装置 𝄞", L"-40x4", 3, found));
    EXPECT_EQ(found, id);
    EXPECT_FALSE(COtherRDItemDbUtil::FindOtherRDItemId(L"接地'装置 𝄞", L"-40x4", 4, found));
    EXPECT_EQ(found, 0);
    // Unlike the search above, a failed read keeps what the record held.
    EXPECT_FALSE(COtherRDItemDbUtil::GetOtherRDItemById(id + 1, read));
    EXPECT_EQ(read.OtherRDItemID, id);
}

TEST_F(COtherRDItemDbUtilTest, CatalogListsHoldOnlyTheCatalogsOwnItems)
{
    UseSchemaDatabase(kOtherItemRows);
    std::vector<COtherRDItem> items;
    EXPECT_TRUE(COtherRDItemDbUtil::GetOtherRDItemsOfCatalog(2, items));
    // The list is appended to, not replaced: two items of catalog 2 and then one of catalog 3 make
    // three, with item 2 last.
    EXPECT_TRUE(COtherRDItemDbUtil::GetOtherRDItemsOfCatalog(3, items));
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[1].Spec, L"广播系统");
    EXPECT_EQ(items[2].OtherRDItemID, 2);
    items.clear();
    // A catalog without items gives false.
    EXPECT_FALSE(COtherRDItemDbUtil::GetOtherRDItemsOfCatalog(1, items));
    EXPECT_TRUE(COtherRDItemDbUtil::GetAllOtherRDItems(items));
    EXPECT_EQ(items.size(), 3u);
}

TEST_F(COtherRDItemDbUtilTest, AnUpdateReplacesTheRelationsOfKindFiveOnly)
{
    UseSchemaDatabase(kOtherItemRows);
    COtherRDItem item = Item(L"系统调试", L"火灾报警系统", 4);
    item.OtherRDItemID = 1;
    // An empty list is not "leave as is": it removes the item's norms. Here D5:1:1 goes, S5:1:1
    // gives way to S5:1:6, and the rows of kinds 1 and 2 stay.
    std::vector<CRDItemDingERelation> noNorms;
    auto materials = MaterialRelations(5, {6});
    EXPECT_TRUE(COtherRDItemDbUtil::UpdateOtherRDItem(item, noNorms, materials));
    EXPECT_EQ(QueryCurrent(kRelationRowsQuery), "D1:1:2 S2:1:2 S5:1:6");
    EXPECT_EQ(QueryCurrent("SELECT OtherRDItemCatalogID FROM OtherRDItem WHERE OtherRDItemID = 1"), "4");

    // No row has id 9, so the update fails and must not file the given norm under an item that
    // does not exist.
    item.OtherRDItemID = 9;
    auto norms = NormRelations(5, {1});
    EXPECT_FALSE(COtherRDItemDbUtil::UpdateOtherRDItem(item, norms, materials));
    EXPECT_EQ(QueryCurrent(kRelationRowsQuery), "D1:1:2 S2:1:2 S5:1:6");
}

TEST_F(COtherRDItemDbUtilTest, DeletingAnItemKeepsRelationsOfOtherKinds)
{
    UseSchemaDatabase(kOtherItemRows);
    EXPECT_TRUE(COtherRDItemDbUtil::DeleteOtherRDItem(1));
    EXPECT_FALSE(COtherRDItemDbUtil::DeleteOtherRDItem(1));
    EXPECT_EQ(QueryCurrent(kRelationRowsQuery), "D1:1:2 S2:1:2");
    EXPECT_EQ(QueryCurrent("SELECT OtherRDItemID FROM OtherRDItem ORDER BY 1"), "2|3");
}

// The item and its relations are one piece of work: a relation that cannot
// be written leaves the tables as they were.
TEST_F(COtherRDItemDbUtilTest, AFailingRelationLeavesTheTablesAsTheyWere)
{
    UseSchemaDatabase(kOtherItemRows);
    // Only norm 7 is refused. With the list {1, 7} the relation to norm 1 is acceptable by itself,
    // so its absence afterwards shows that the whole work was undone.
    Execute("CREATE TRIGGER FailNorm BEFORE INSERT ON RDItemDingERelation WHEN NEW.DingEID = 7 "
            "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    const std::string before = QueryCurrent(kRelationRowsQuery);
    auto norms = NormRelations(5, {1, 7});
    auto materials = MaterialRelations(5, {1});
    EXPECT_EQ(COtherRDItemDbUtil::InsertOtherRDItem(Item(L"新", L"1", 2), norms, materials), 0);
    EXPECT_EQ(QueryCurrent("SELECT count(*) FROM OtherRDItem"), "3");
    // The update has to restore the old name as well as the relations.
    COtherRDItem item = Item(L"改", L"1", 2);
    item.OtherRDItemID = 2;
    EXPECT_FALSE(COtherRDItemDbUtil::UpdateOtherRDItem(item, norms, materials));
    EXPECT_EQ(QueryCurrent("SELECT MaterialName FROM OtherRDItem WHERE OtherRDItemID = 2"), "接地装置");
    EXPECT_EQ(QueryCurrent(kRelationRowsQuery), before);

    // The refusal now hits the item row itself. Its relations must still be there afterwards,
    // whichever of the two is deleted first.
    Execute("CREATE TRIGGER FailDelete BEFORE DELETE ON OtherRDItem BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    EXPECT_FALSE(COtherRDItemDbUtil::DeleteOtherRDItem(1));
    EXPECT_EQ(QueryCurrent(kRelationRowsQuery), before);
}

// The caller's statement on the caller's open database: its rows appended,
// in its order.
TEST_F(COtherRDItemDbUtilTest, ReadOtherRDItemsAppendsTheRowsOfTheGivenStatement)
{
    UseSchemaDatabase(kOtherItemRows);
    CSqliteDatabase database(g_strDatabasePath);
    ASSERT_TRUE(database.Open());
    // One record is there beforehand to show that rows are added behind it.
    std::vector<COtherRDItem> out{Item(L"已有", L"", 0)};
    COtherRDItemDbUtil::ReadOtherRDItems(
        L"Select * From OtherRDItem Where OtherRDItemCatalogID = 2 Order By OtherRDItemID Desc", &database, out);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].MaterialName, L"已有");
    // Descending order brings item 3 before item 1.
    EXPECT_EQ(out[1].OtherRDItemID, 3);
    EXPECT_EQ(out[1].MaterialName, L"系统调试");
    EXPECT_EQ(out[1].Spec, L"广播系统");
    EXPECT_EQ(out[1].Unit, L"系统");
    EXPECT_EQ(out[1].OtherRDItemCatalogID, 2);
    EXPECT_EQ(out[2].OtherRDItemID, 1);
    // Without a statement or without a database the call adds nothing and leaves the list at
    // three.
    COtherRDItemDbUtil::ReadOtherRDItems(nullptr, &database, out);
    COtherRDItemDbUtil::ReadOtherRDItems(L"Select * From OtherRDItem", nullptr, out);
    EXPECT_EQ(out.size(), 3u);
}
