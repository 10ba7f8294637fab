#pragma once

#include <string>

// One row of Tbl_StationRoom or Tbl_RailwayRoom: one room of a building.
// Column names are the field names.
struct CBIMRoom {
    std::wstring RoomId;
    std::wstring RoomName;
    std::wstring BuildingId;
};
