/*
 * Reads a copy of the staged database through the table classes and checks that their queries
 * return usable rows. Most tests take ids straight from the file with plain SQL and then ask the
 * classes for the same ids, so a class that misses rows known to exist is noticed. The fixture
 * makes the copy current before each test, and its helpers turn query text and map keys into sets
 * of integers. The expectations depend on the staged data itself, so changing that data can make
 * them fail.
 */
#include "appcommon/projectdb/CCableRelationDbUtil.h"
#include "appcommon/projectdb/CDeviceCableRelationDBUtil.h"
#include "appcommon/projectdb/CDingEDbUtil.h"
#include "appcommon/projectdb/COtherRDItemCatalogDbUtil.h"
#include "appcommon/projectdb/COtherRDItemDbUtil.h"
#include "appcommon/projectdb/CPipeDbUtil.h"
#include "appcommon/projectdb/CRDItemDingERelationDbUtil.h"
#include "appcommon/projectdb/CRDItemSBCLRelationDbUtil.h"
#include "appcommon/projectdb/CSBCLDbUtil.h"
#include "host/platform/CodePage.h"

#include "SchemaDatabaseTest.h"

#include <set>

// Every list query of the relation, conduit, norm, material and other-item
// tables finds rows in the staged project database, through the classes
// the application reads it with.
namespace {

class StagedItemTablesTest : public SchemaDatabaseTest {
protected:
    void SetUp() override
    {
        // The base creates the test's folder, and the copy goes into it, so this call must come
        // first.
        SchemaDatabaseTest::SetUp();
        UseStagedDatabaseCopy();
    }

    // Distinct integers of column 0 of a query.
    std::set<int> Ids(const std::string& sql)
    {
        std::set<int> ids;
        const std::string rows = QueryCurrent(sql);
        // Walks the "|"-joined text: "3|7|3" yields 3, 7 and 3 again, which the set keeps as {3,
        // 7}. For the last piece find gives npos, so substr runs to the end and begin moves to the
        // size, ending the loop. An empty result gives an empty set. A NULL column arrives as the
        // word "NULL", on which stoi throws, so queries on nullable columns must filter it out.
        for (size_t begin = 0; begin < rows.size();) {
            const size_t end = rows.find('|', begin);
            ids.insert(std::stoi(rows.substr(begin, end - begin)));
            begin = end == std::string::npos ? rows.size() : end + 1;
        }
        return ids;
    }

    // Kinds of the keys "MaterialName#Spec#kind" of an item map.
    template <class Map>
    static std::set<int> KindsOf(const Map& map)
    {
        std::set<int> kinds;
        for (const auto& [key, records] : map) {
            EXPECT_FALSE(records.empty()) << cad::toUtf8(key);
            // Searches from the right because a spec may itself contain '#': "A#B#20#4" still
            // gives kind 4.
            kinds.insert(std::stoi(key.substr(key.rfind(L'#') + 1)));
        }
        return kinds;
    }
};

} // namespace

TEST_F(StagedItemTablesTest, EverySubSystemOffersCables)
{
    for (int subSystemId = 1; subSystemId <= 16; ++subSystemId) {
        std::vector<CCable> cables;
        CCableRelationDbUtil::GetCablesOfSubSystem(subSystemId, cables);
        EXPECT_FALSE(cables.empty()) << subSystemId;
        for (const CCable& cable : cables)
            EXPECT_FALSE(cable.Name.empty()) << subSystemId;
    }
}

TEST_F(StagedItemTablesTest, ItemMapsAndRelationsCoverEveryKind)
{
    std::map<std::wstring, std::vector<CDingE>> norms;
    CRDItemDingERelationDbUtil::LoadItemDingEMap(norms);
    // Compares whole sets, so a missing kind fails and so does one outside 1 to 5.
    EXPECT_EQ(KindsOf(norms), (std::set<int>{1, 2, 3, 4, 5}));
    std::map<std::wstring, std::vector<CSBCL>> materials;
    CRDItemSBCLRelationDbUtil::LoadItemSBCLMap(materials);
    EXPECT_EQ(KindsOf(materials), (std::set<int>{1, 2, 3, 4, 5}));

    for (int itemType = 1; itemType <= 5; ++itemType) {
        const std::string kind = std::to_string(itemType);
        const std::set<int> normItems = Ids("SELECT RDItemID FROM RDItemDingERelation WHERE RDItemType = " + kind);
        const std::set<int> materialItems = Ids("SELECT RDItemID FROM RDItemSBCLRelation WHERE RDItemType = " + kind);
        // Both sets must have entries, since begin() of each is dereferenced below.
        ASSERT_FALSE(normItems.empty() || materialItems.empty()) << kind;
        std::vector<CRDItemDingERelation> normRelations;
        // The set is sorted, so this picks the smallest item id with a norm relation of this kind.
        EXPECT_TRUE(CRDItemDingERelationDbUtil::GetRelationsOfItem(*normItems.begin(), itemType, normRelations));
        std::vector<CRDItemSBCLRelation> materialRelations;
        EXPECT_TRUE(
            CRDItemSBCLRelationDbUtil::GetRelationsOfItem(*materialItems.begin(), itemType, materialRelations));
    }
}

// Every relation names an item that exists: the listing of linked items
// has a name for each.
TEST_F(StagedItemTablesTest, EveryLinkedNormAndMaterialListsNamedItems)
{
    std::vector<std::wstring> kinds;
    std::vector<std::wstring> names;
    for (int dingEId : Ids("SELECT DingEID FROM RDItemDingERelation")) {
        EXPECT_TRUE(CRDItemDingERelationDbUtil::GetItemsOfDingE(dingEId, kinds, names));
        // One index serves both lists, so they must stay parallel: entry i of each describes the
        // same linked item.
        for (size_t i = 0; i < names.size(); ++i)
            EXPECT_FALSE(names[i].empty() || kinds[i].empty()) << "norm " << dingEId;
    }
    for (int sbclId : Ids("SELECT SBCLID FROM RDItemSBCLRelation")) {
        EXPECT_TRUE(CRDItemSBCLRelationDbUtil::GetItemsOfSBCL(sbclId, kinds, names));
        for (size_t i = 0; i < names.size(); ++i)
            EXPECT_FALSE(names[i].empty() || kinds[i].empty()) << "material " << sbclId;
    }
}

TEST_F(StagedItemTablesTest, NormMaterialAndOtherItemCatalogsHaveRows)
{
    std::vector<CDingE> norms;
    CDingEDbUtil::GetAllDingEs(norms);
    EXPECT_FALSE(norms.empty());
    // Only catalog ids that some norm really uses are asked for, so every call has to find rows.
    for (int catalogId : Ids("SELECT DISTINCT DingECatalogID FROM DingE WHERE DingECatalogID IS NOT NULL"))
        EXPECT_TRUE(CDingEDbUtil::GetDingEsOfCatalog(catalogId, norms)) << catalogId;

    std::vector<CSBCL> materials;
    EXPECT_TRUE(CSBCLDbUtil::GetAllSBCLs(materials));
    for (int catalogId : Ids("SELECT DISTINCT SbclCatalogID FROM SBCL WHERE SbclCatalogID IS NOT NULL")) {
        // Emptied before each catalog so that no rows from the previous one are carried along.
        materials.clear();
        EXPECT_TRUE(CSBCLDbUtil::GetSBCLsOfCatalog(catalogId, materials)) << catalogId;
        EXPECT_TRUE(CSBCLDbUtil::HasSBCLsInCatalog(catalogId)) << catalogId;
    }

    std::vector<COtherRDItem> items;
    EXPECT_TRUE(COtherRDItemDbUtil::GetAllOtherRDItems(items));
    for (int catalogId : Ids("SELECT DISTINCT OtherRDItemCatalogID FROM OtherRDItem WHERE OtherRDItemCatalogID IS NOT NULL")) {
        items.clear();
        EXPECT_TRUE(COtherRDItemDbUtil::GetOtherRDItemsOfCatalog(catalogId, items)) << catalogId;
    }
    std::vector<COtherRDItemCatalog> catalogs;
    COtherRDItemCatalogDbUtil::GetAllCatalogs(catalogs);
    EXPECT_FALSE(catalogs.empty());
    cad::TreeView tree;
    COtherRDItemCatalogDbUtil::FillCatalogTree(&tree);
    // The tree holds one node more than there are catalogs: 4 catalogs would give 5 nodes.
    EXPECT_EQ(tree.count(), static_cast<int>(catalogs.size()) + 1);
}

TEST_F(StagedItemTablesTest, ConduitTypesAndDeviceCableRelationsHaveRows)
{
    std::vector<CPipe> enabled;
    std::vector<CPipe> all;
    CPipeDbUtil::GetPipes(false, enabled);
    CPipeDbUtil::GetPipes(true, all);
    // Asserted because enabled[0] is read further down.
    ASSERT_FALSE(enabled.empty());
    // At least one conduit type must appear only in the full list, or the two calls could not be
    // told apart.
    EXPECT_LT(enabled.size(), all.size());
    std::vector<CPipe> byName;
    EXPECT_TRUE(CPipeDbUtil::GetPipesByName(enabled[0].Name, byName));

    for (int deviceId : Ids("SELECT DeviceID FROM DeviceCableRelation")) {
        std::vector<CDeviceCableRelation> relations;
        // Has to succeed before relations[0] is used in the next two checks.
        ASSERT_TRUE(CDeviceCableRelationDBUtil::GetRelationsOfDevice(deviceId, relations)) << deviceId;
        // Asks back with a destination type just read from the device's own relation, so the
        // answer must be yes.
        EXPECT_TRUE(CDeviceCableRelationDBUtil::HasRelation(deviceId, relations[0].DestDeviceTypeID)) << deviceId;
        // A name here shows that the relation leads to a real cable and not just to an id.
        EXPECT_FALSE(relations[0].GetCable().Name.empty()) << deviceId;
    }
}
