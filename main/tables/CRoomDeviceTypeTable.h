#pragma once

#include "host/base/ObjectId.h"

#include <memory>

class CEntitySpatialIndex;
class CRoomDeviceTypeCounts;
class OstrelDwgTable;

namespace cad {
class Point3d;
}

// The cross table of device types by room: device entities counted room by
// room and a plain table of the counts, a row per room, a column per device
// type shown by its block, the devices outside every room in a last row.
// The table has no title, name, region or record: nothing refreshes it.
class CRoomDeviceTypeTable {
public:
    static constexpr const wchar_t* kLayer = L"DeviceTypeInRoom";

    // Counts each device entity among the ids once, in the room its first
    // device stands in; other entities are passed over.
    static void CountDevices(const cad::ObjectIdArray& ids, const cad::ObjectIdArray& rooms,
                             const CEntitySpatialIndex& index, CRoomDeviceTypeCounts& counts);
    // The table of the counts at the point, not yet posted.
    static std::unique_ptr<OstrelDwgTable> NewTable(const CRoomDeviceTypeCounts& counts, const cad::Point3d& ptInsert);
};
