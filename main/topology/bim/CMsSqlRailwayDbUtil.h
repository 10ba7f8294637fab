#pragma once

#include "main/topology/bim/CBIMRailway.h"

#include <string>

class CBimConnection;

// Tbl_Railway: railway lines, found by name.
class CMsSqlRailwayDbUtil {
public:
    CMsSqlRailwayDbUtil() = default;
    virtual ~CMsSqlRailwayDbUtil();

    // The RaId of the line named RaName; the record inserted (and its RaId
    // answered) when there is none.
    static std::wstring GetRailwayId(const CBIMRailway& record, CBimConnection& connection);
};
