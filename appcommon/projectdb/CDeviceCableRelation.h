#pragma once

#include "appcommon/projectdb/CCable.h"

#include <string>

class CSqliteDatabase;

// One row of table DeviceCableRelation: the cables a library device brings
// to a link towards a device of the destination type. An id of -1 marks a
// relation not stored yet.
class CDeviceCableRelation {
public:
    CDeviceCableRelation() = default;
    CDeviceCableRelation(int deviceId, int destDeviceTypeId, int cableId, int cableCount);

    // Files the relation on the caller's open connection; the new id, 0 when
    // nothing was inserted. The record keeps its own id.
    int Insert(CSqliteDatabase* pDatabase) const;
    // "未知设备类型" for a code the device-type table lacks.
    std::wstring GetDestDeviceTypeName() const;
    // The cable's row, or a default cable when it is gone.
    CCable GetCable() const;

    int DeviceCableRelationID = -1;
    int DeviceID = -1;
    int DestDeviceTypeID = 0;
    int CableID = -1;
    int CableCount = 0;
};
