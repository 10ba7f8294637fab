/*
 * Passes room collection and room naming on to CStationRooms; the caller owns the array and index,
 * and fills them with CollectRooms before asking GetRoomName.
 */
#include "main/sysdwg/CSystemDrawingUtil.h"

#include "main/topology/CStationRooms.h"

CSystemDrawingUtil::~CSystemDrawingUtil() = default;

bool CSystemDrawingUtil::CollectRooms(cad::ObjectIdArray& rooms, CEntitySpatialIndex& index)
{
    return CStationRooms::Collect(rooms, index);
}

std::wstring CSystemDrawingUtil::GetRoomName(const cad::ObjectIdArray& rooms, const CEntitySpatialIndex& index,
                                             const cad::ObjectId& entityId)
{
    return CStationRooms::FindRoomName(rooms, index, entityId);
}
