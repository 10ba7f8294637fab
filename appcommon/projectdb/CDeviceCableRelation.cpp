/*
 * Stores one cable relation and resolves the ids it holds. The insert is a single statement on the
 * caller's connection, so it takes part in whatever transaction runs there, while the type name
 * and the cable are looked up anew on each call.
 */
#include "appcommon/projectdb/CDeviceCableRelation.h"

#include "appcommon/CDeviceTypeUtil.h"
#include "appcommon/projectdb/CCableDbUtil.h"
#include "appcommon/projectdb/CSqliteStatement.h"

CDeviceCableRelation::CDeviceCableRelation(int deviceId, int destDeviceTypeId, int cableId, int cableCount)
    : DeviceID(deviceId), DestDeviceTypeID(destDeviceTypeId), CableID(cableId), CableCount(cableCount)
{
}

int CDeviceCableRelation::Insert(CSqliteDatabase* pDatabase) const
{
    CSqliteStatement statement(L"Insert Into DeviceCableRelation(CableCount, CableID, DestDeviceTypeID, DeviceID) "
                               L"Values (@CableCount, @CableID, @DestDeviceTypeID, @DeviceID)",
                               pDatabase);
    // The record's own id is neither bound nor named among the columns, so it has no influence on
    // the new row.
    statement.AddIntParameter(L"@CableCount", CableCount);
    statement.AddIntParameter(L"@CableID", CableID);
    statement.AddIntParameter(L"@DestDeviceTypeID", DestDeviceTypeID);
    statement.AddIntParameter(L"@DeviceID", DeviceID);
    return statement.ExecuteInsert();
}

std::wstring CDeviceCableRelation::GetDestDeviceTypeName() const
{
    return CDeviceTypeUtil::GetDeviceTypeName(DestDeviceTypeID);
}

CCable CDeviceCableRelation::GetCable() const
{
    CCable cable;
    // The lookup's result is dropped, so a caller can tell a missing cable only by its default
    // values.
    CCableDbUtil::GetCableById(CableID, cable);
    return cable;
}
