#pragma once

#include "main/topology/bim/CBIMStation.h"

#include <string>

class CBimConnection;

// Tbl_Station: stations, found by name.
class CMsSqlStationDbUtil {
public:
    CMsSqlStationDbUtil() = default;
    virtual ~CMsSqlStationDbUtil();

    // The StaId of the station named StaName; the record inserted (and its
    // StaId answered) when there is none.
    static std::wstring GetStationId(const CBIMStation& record, CBimConnection& connection);
};
