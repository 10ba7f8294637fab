/*
 * Covers the relations that say which cable, and how many of it, link a device to a destination
 * device type. The plain test checks the values of an object not stored yet; the fixture tests
 * read, write and delete rows seeded from one SQL text. Relations hold only a cable id, and the
 * cable itself is looked up on request. Deletes can also join a transaction the caller has opened
 * on its own connection.
 */
#include "appcommon/CDeviceTypeUtil.h"
#include "appcommon/projectdb/CDeviceCableRelationDBUtil.h"
#include "appcommon/projectdb/CSqliteDatabase.h"
#include "appcommon/projectdb/CSqliteTransaction.h"

#include "SchemaDatabaseTest.h"

namespace {

// Cable 1 is disabled, and relation 2 names cable 9, which does not exist. Device 101 has
// relations to types 3 and 6, while device 102 has a single one, to type 3.
const char* const kDeviceCableRows =
    "INSERT INTO Cable(CableID, Name, Spec, Enabled) VALUES (1, 'ZR-RVS', '2x1.5', 'N');"
    "INSERT INTO DeviceCableRelation(DeviceCableRelationID, DeviceID, DestDeviceTypeID, CableID, CableCount) VALUES "
    "(1, 101, 3, 1, 2), (2, 101, 3, 9, 0), (3, 101, 6, 1, 1), (4, 102, 3, 1, 1);";

class CDeviceCableRelationDBUtilTest : public SchemaDatabaseTest {
protected:
    static std::vector<int> Ids(const std::vector<CDeviceCableRelation>& relations)
    {
        std::vector<int> ids;
        for (const CDeviceCableRelation& relation : relations)
            ids.push_back(relation.DeviceCableRelationID);
        return ids;
    }
};

} // namespace

// An id of -1 marks a relation without a row; the constructor with values sets it too.
TEST(CDeviceCableRelation, ARelationNotStoredYet)
{
    const CDeviceCableRelation empty;
    EXPECT_EQ(empty.DeviceCableRelationID, -1);
    EXPECT_EQ(empty.DeviceID, -1);
    EXPECT_EQ(empty.DestDeviceTypeID, 0);
    EXPECT_EQ(empty.CableID, -1);
    EXPECT_EQ(empty.CableCount, 0);
    EXPECT_EQ(empty.GetDestDeviceTypeName(), L"未知设备类型");
    const CDeviceCableRelation given(101, 3, 7, 2);
    EXPECT_EQ(given.DeviceCableRelationID, -1);
    EXPECT_EQ(given.DeviceID, 101);
    EXPECT_EQ(given.DestDeviceTypeID, 3);
    EXPECT_EQ(given.CableID, 7);
    EXPECT_EQ(given.CableCount, 2);
    EXPECT_EQ(given.GetDestDeviceTypeName(), CDeviceTypeUtil::GetDeviceTypeName(3));
}

// The reader of all relations of a device starts afresh; the reader of one
// destination type appends.
TEST_F(CDeviceCableRelationDBUtilTest, ReadersOfADevicesRelations)
{
    UseSchemaDatabase(kDeviceCableRows);
    std::vector<CDeviceCableRelation> relations;
    EXPECT_TRUE(CDeviceCableRelationDBUtil::GetRelations(101, 3, relations));
    EXPECT_TRUE(CDeviceCableRelationDBUtil::GetRelations(101, 3, relations));
    // The second call added rows 1 and 2 again, so callers wanting a fresh list must clear it
    // first.
    EXPECT_EQ(Ids(relations), (std::vector<int>{1, 2, 1, 2}));
    EXPECT_EQ(relations[0].DeviceID, 101);
    EXPECT_EQ(relations[0].DestDeviceTypeID, 3);
    EXPECT_EQ(relations[0].CableID, 1);
    EXPECT_EQ(relations[0].CableCount, 2);
    EXPECT_EQ(relations[1].CableCount, 0);
    EXPECT_TRUE(CDeviceCableRelationDBUtil::GetRelationsOfDevice(101, relations));
    EXPECT_EQ(Ids(relations), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(CDeviceCableRelationDBUtil::HasRelation(102, 3));
    EXPECT_FALSE(CDeviceCableRelationDBUtil::HasRelation(102, 6));
    // Finding nothing gives false and still empties the list left by the call before.
    EXPECT_FALSE(CDeviceCableRelationDBUtil::GetRelationsOfDevice(103, relations));
    EXPECT_TRUE(relations.empty());
    // The appending reader returns false although the list is not empty: the result tells whether
    // rows were found, not whether the list holds some.
    relations.resize(1);
    EXPECT_FALSE(CDeviceCableRelationDBUtil::GetRelations(103, 3, relations));
    EXPECT_EQ(relations.size(), 1u);
}

// A disabled cable is still the relation's cable; a cable that is gone
// gives a default one.
TEST_F(CDeviceCableRelationDBUtilTest, TheCableOfARelation)
{
    UseSchemaDatabase(kDeviceCableRows);
    std::vector<CDeviceCableRelation> relations;
    CDeviceCableRelationDBUtil::GetRelationsOfDevice(101, relations);
    const CCable cable = relations[0].GetCable();
    EXPECT_EQ(cable.CableID, 1);
    EXPECT_EQ(cable.Name, L"ZR-RVS");
    EXPECT_EQ(cable.Spec, L"2x1.5");
    EXPECT_FALSE(cable.Enabled);
    // Relation 2 points at the absent cable 9; id 0 is how a caller can tell.
    const CCable gone = relations[1].GetCable();
    EXPECT_EQ(gone.CableID, 0);
    EXPECT_TRUE(gone.Name.empty());
    EXPECT_TRUE(gone.Enabled);
}

TEST_F(CDeviceCableRelationDBUtilTest, RelationsAreInsertedUpdatedAndDeleted)
{
    UseSchemaDatabase(kDeviceCableRows);
    CDeviceCableRelation relation(103, 501, 1, 4);
    const int id = CDeviceCableRelationDBUtil::InsertRelation(relation);
    EXPECT_EQ(id, 5);
    // The insert leaves the object's id at -1, so the update below matches no row until the caller
    // sets the returned id.
    EXPECT_EQ(relation.DeviceCableRelationID, -1);
    EXPECT_FALSE(CDeviceCableRelationDBUtil::UpdateRelation(relation));
    relation.DeviceCableRelationID = id;
    relation.CableCount = 6;
    EXPECT_TRUE(CDeviceCableRelationDBUtil::UpdateRelation(relation));
    EXPECT_EQ(QueryCurrent("SELECT DeviceID || ',' || DestDeviceTypeID || ',' || CableID || ',' || CableCount FROM "
                           "DeviceCableRelation WHERE DeviceCableRelationID = 5"),
              "103,501,1,6");

    EXPECT_TRUE(CDeviceCableRelationDBUtil::DeleteRelationsOfDevice(101));
    // The first call removed all three rows, and a delete that removes nothing returns false.
    EXPECT_FALSE(CDeviceCableRelationDBUtil::DeleteRelationsOfDevice(101));
    {
        // The block closes the transaction and the connection before the count is queried. Both
        // deletes get this connection, so the second sees the first one's uncommitted work:
        // relation 4 of device 102 used cable 1 and is already gone.
        CSqliteDatabase database(g_strDatabasePath);
        ASSERT_TRUE(database.Open());
        CSqliteTransaction transaction(database);
        EXPECT_TRUE(CDeviceCableRelationDBUtil::DeleteRelationsOfCable(1, &database));
        EXPECT_FALSE(CDeviceCableRelationDBUtil::DeleteRelationsOfDevice(102, &database));
        EXPECT_TRUE(transaction.Commit());
    }
    EXPECT_EQ(QueryCurrent("SELECT count(*) FROM DeviceCableRelation"), "0");
}
