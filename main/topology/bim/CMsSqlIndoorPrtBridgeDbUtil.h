#pragma once

#include "main/topology/bim/CBIMIndoorPrtBridge.h"

#include <string>
#include <vector>

class CBimConnection;

// Tbl_IndoorPrtBridge: tray runs. Inserts add a row only when its key is absent (the
// trace line names a present key).
class CMsSqlIndoorPrtBridgeDbUtil {
public:
    CMsSqlIndoorPrtBridgeDbUtil() = default;
    virtual ~CMsSqlIndoorPrtBridgeDbUtil();

    static bool Insert(const CBIMIndoorPrtBridge& record);
    static bool Insert(const CBIMIndoorPrtBridge& record, CBimConnection& connection);
    static void InsertAll(const std::vector<CBIMIndoorPrtBridge>& records, CBimConnection& connection);
    static bool Update(const CBIMIndoorPrtBridge& record);
    static bool Delete(const std::wstring& strBridgeId);
};
