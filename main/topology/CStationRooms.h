#pragma once

#include "host/base/ObjectId.h"

#include <memory>
#include <string>

class CEntitySpatialIndex;

// The rooms of model space of the working drawing in drawing order, indexed
// by place (about 10 rooms a cell), and the room a device or cabinet stands
// in. A room without a name cannot be told apart from its neighbours:
// collecting the rooms erases it, with a message, so collecting is a step
// of its own that a command takes where that message belongs.
class CStationRooms {
public:
    // No rooms until collected.
    CStationRooms();
    ~CStationRooms();
    CStationRooms(const CStationRooms&) = delete;
    CStationRooms& operator=(const CStationRooms&) = delete;

    // Collects the rooms of the working drawing in place of those held.
    void Collect();
    // The name of the first room whose outline holds the entity's point (a
    // device's position, the middle of a cabinet's extents); empty for no
    // room and for any other entity.
    std::wstring GetRoomName(const cad::ObjectId& entityId) const;

    // The same over rooms and an index the caller keeps, the one way rooms
    // are collected and indexed: appends every room and indexes them
    // (true), and names the room of an entity.
    static bool Collect(cad::ObjectIdArray& rooms, CEntitySpatialIndex& index);
    static std::wstring FindRoomName(const cad::ObjectIdArray& rooms, const CEntitySpatialIndex& index,
                                     const cad::ObjectId& entityId);

private:
    cad::ObjectIdArray m_ids;
    std::unique_ptr<CEntitySpatialIndex> m_pIndex;
};
