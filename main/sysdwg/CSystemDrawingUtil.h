#pragma once

#include "host/base/ObjectId.h"

#include <string>

class CEntitySpatialIndex;

// The toolbox of the system drawings and of the tables that group devices
// by place: for now the rooms of the working drawing and the room a device
// or cabinet stands in.
class CSystemDrawingUtil {
public:
    CSystemDrawingUtil() = default;
    virtual ~CSystemDrawingUtil();

    // Appends every room of model space in drawing order and indexes them
    // (about 10 rooms a cell). A room without a name cannot be told apart
    // from its neighbours: it is erased with a message. True.
    static bool CollectRooms(cad::ObjectIdArray& rooms, CEntitySpatialIndex& index);
    // The name of the first room of the array whose outline holds the
    // entity's point (a device's position, the middle of a cabinet's
    // extents); empty for no room and for any other entity.
    static std::wstring GetRoomName(const cad::ObjectIdArray& rooms, const CEntitySpatialIndex& index,
                                    const cad::ObjectId& entityId);
};
