#pragma once

#include "main/topology/bim/CBIMRoom.h"

#include <string>
#include <vector>

class CBimConnection;

// Tbl_StationRoom and Tbl_RailwayRoom: rooms of buildings, by id or found
// by name. Each pair of operations shares one implementation over the table.
class CMsSqlRoomDbUtil {
public:
    CMsSqlRoomDbUtil() = default;
    virtual ~CMsSqlRoomDbUtil();

    // On the caller's open connection; false with the trace line when the
    // RoomId is present.
    static bool InsertStationRoom(const CBIMRoom& record, CBimConnection& connection);
    static bool InsertRailwayRoom(const CBIMRoom& record, CBimConnection& connection);
    static void InsertStationRooms(const std::vector<CBIMRoom>& records, CBimConnection& connection);
    static bool UpdateStationRoom(const CBIMRoom& record);
    static bool UpdateRailwayRoom(const CBIMRoom& record);
    static bool DeleteStationRoom(const std::wstring& strRoomId);
    static bool DeleteRailwayRoom(const std::wstring& strRoomId);
    // The RoomId of the station room named RoomName; the record inserted and
    // its id answered when there is none.
    static std::wstring GetStationRoomId(const CBIMRoom& record, CBimConnection& connection);
};
