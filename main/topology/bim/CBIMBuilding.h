#pragma once

#include <string>

// One row of Tbl_StationBuilding or Tbl_RailwayBuilding: one building; ParentId is the
// column StaId of the station table, RaId of the railway table.
// Column names are the field names.
struct CBIMBuilding {
    std::wstring BuildingId;
    std::wstring BuildingName;
    std::wstring DirectionToCenterLine;
    double DisToCenterLine = 0.0;
    std::wstring MileageLabel;
    double MileageValue = 0.0;
    std::wstring ParentId;
};
