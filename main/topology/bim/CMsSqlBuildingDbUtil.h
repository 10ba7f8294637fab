#pragma once

#include "main/topology/bim/CBIMBuilding.h"

#include <string>

class CBimConnection;

// Tbl_StationBuilding (parent column StaId) and Tbl_RailwayBuilding (parent
// column RaId): buildings, by id or found by name. Each pair of operations
// shares one implementation over the table.
class CMsSqlBuildingDbUtil {
public:
    CMsSqlBuildingDbUtil() = default;
    virtual ~CMsSqlBuildingDbUtil();

    // True when a row has the id: the record is filled from it.
    static bool GetStationBuilding(const std::wstring& strBuildingId, CBIMBuilding& record);
    static bool GetRailwayBuilding(const std::wstring& strBuildingId, CBIMBuilding& record);
    static bool InsertStationBuilding(const CBIMBuilding& record);
    static bool InsertRailwayBuilding(const CBIMBuilding& record);
    static bool UpdateStationBuilding(const CBIMBuilding& record);
    static bool UpdateRailwayBuilding(const CBIMBuilding& record);
    static bool DeleteStationBuilding(const std::wstring& strBuildingId);
    static bool DeleteRailwayBuilding(const std::wstring& strBuildingId);
    // The BuildingId of the station building named BuildingName; the record
    // inserted (id, name, parent) and its id answered when there is none.
    static std::wstring GetStationBuildingId(const CBIMBuilding& record, CBimConnection& connection);
};
