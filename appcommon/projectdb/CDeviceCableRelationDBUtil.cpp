/*
 * Reads and writes rows of table DeviceCableRelation. The queries bind their ids, and both readers
 * of relations pass their statement to one helper that turns rows into records by column name.
 * Methods without a database parameter open the project database for the length of the call. Those
 * with one run a single statement on it and leave opening and committing to the caller, which lets
 * a larger delete include them.
 */
#include "appcommon/projectdb/CDeviceCableRelationDBUtil.h"

#include "appcommon/AppCommonGlobals.h"
#include "appcommon/projectdb/CSqliteDatabase.h"
#include "appcommon/projectdb/CSqliteStatement.h"

namespace {

// True when a row was read.
bool AppendDeviceCableRelations(CSqliteStatement& statement, std::vector<CDeviceCableRelation>& relations)
{
    // Comparing sizes keeps earlier entries out of the answer: a vector that came with 2 relations
    // and gained none gives 2 > 2, false.
    const std::size_t countBefore = relations.size();
    CSqliteDataReader& reader = statement.ExecuteReader();
    while (reader.Read()) {
        // A fresh record for each row, so nothing carries over from the row before.
        CDeviceCableRelation relation;
        CDeviceCableRelationDBUtil::ReadRelation(relation, reader);
        relations.push_back(relation);
    }
    return relations.size() > countBefore;
}

} // namespace

CDeviceCableRelationDBUtil::~CDeviceCableRelationDBUtil() = default;

bool CDeviceCableRelationDBUtil::GetRelationsOfDevice(int deviceId, std::vector<CDeviceCableRelation>& relations)
{
    relations.clear();
    // Declared before the statement that uses it, so it is destroyed after the statement.
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    CSqliteStatement statement(L"Select * From DeviceCableRelation Where DeviceID = @DeviceID", &database);
    statement.AddIntParameter(L"@DeviceID", deviceId);
    return AppendDeviceCableRelations(statement, relations);
}

bool CDeviceCableRelationDBUtil::GetRelations(int deviceId, int destDeviceTypeId,
                                              std::vector<CDeviceCableRelation>& relations)
{
    // The vector is not cleared here, so a caller can gather the relations for several destination
    // types by repeated calls.
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    CSqliteStatement statement(L"Select * From DeviceCableRelation Where DeviceID = @DeviceID And DestDeviceTypeID = "
                               L"@DestDeviceTypeID",
                               &database);
    statement.AddIntParameter(L"@DeviceID", deviceId);
    statement.AddIntParameter(L"@DestDeviceTypeID", destDeviceTypeId);
    return AppendDeviceCableRelations(statement, relations);
}

bool CDeviceCableRelationDBUtil::HasRelation(int deviceId, int destDeviceTypeId)
{
    // Reads the matching rows in full just to learn whether there is one; the records are thrown
    // away.
    std::vector<CDeviceCableRelation> relations;
    return GetRelations(deviceId, destDeviceTypeId, relations);
}

int CDeviceCableRelationDBUtil::InsertRelation(CDeviceCableRelation& relation)
{
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    // Insert gives back the new id without storing it, so a caller that wants to update this
    // record later must set DeviceCableRelationID itself.
    return relation.Insert(&database);
}

void CDeviceCableRelationDBUtil::ReadRelation(CDeviceCableRelation& relation, const CSqliteDataReader& reader)
{
    // Columns are found by name, so their order does not matter, but a query read through here
    // must return all five.
    relation.CableCount = reader[L"CableCount"].ToInteger();
    relation.CableID = reader[L"CableID"].ToLong();
    relation.DestDeviceTypeID = reader[L"DestDeviceTypeID"].ToInteger();
    relation.DeviceCableRelationID = reader[L"DeviceCableRelationID"].ToLong();
    relation.DeviceID = reader[L"DeviceID"].ToLong();
}

bool CDeviceCableRelationDBUtil::UpdateRelation(const CDeviceCableRelation& relation)
{
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    CSqliteStatement statement(L"Update DeviceCableRelation Set CableCount = @CableCount, CableID = @CableID, "
                               L"DestDeviceTypeID = @DestDeviceTypeID, DeviceID = @DeviceID Where "
                               L"DeviceCableRelationId = @DeviceCableRelationID",
                               &database);
    statement.AddIntParameter(L"@CableCount", relation.CableCount);
    statement.AddIntParameter(L"@CableID", relation.CableID);
    statement.AddIntParameter(L"@DestDeviceTypeID", relation.DestDeviceTypeID);
    statement.AddIntParameter(L"@DeviceID", relation.DeviceID);
    // The id selects the row and is not itself changed. A record still at -1 was never stored, so
    // it matches nothing and the result is false.
    statement.AddIntParameter(L"@DeviceCableRelationID", relation.DeviceCableRelationID);
    return statement.ExecuteNonQuery() > 0;
}

bool CDeviceCableRelationDBUtil::DeleteRelationsOfDevice(int deviceId)
{
    CSqliteDatabase database(g_strDatabasePath);
    database.Open();
    // No transaction is opened here; the one delete statement stands for itself.
    return DeleteRelationsOfDevice(deviceId, &database);
}

bool CDeviceCableRelationDBUtil::DeleteRelationsOfDevice(int deviceId, CSqliteDatabase* pDatabase)
{
    CSqliteStatement statement(L"Delete From DeviceCableRelation Where DeviceID = @DeviceID", pDatabase);
    statement.AddIntParameter(L"@DeviceID", deviceId);
    // False also covers a device that simply had no relations, so it does not by itself mean
    // failure.
    return statement.ExecuteNonQuery() > 0;
}

bool CDeviceCableRelationDBUtil::DeleteRelationsOfCable(int cableId, CSqliteDatabase* pDatabase)
{
    // Goes by cable alone, so the relations of every device that brings this cable are removed.
    CSqliteStatement statement(L"Delete From DeviceCableRelation Where CableID = @CableID", pDatabase);
    statement.AddIntParameter(L"@CableID", cableId);
    return statement.ExecuteNonQuery() > 0;
}
