#pragma once

#include "main/topology/bim/CBIMIndoorBridgeConn.h"

#include <string>
#include <vector>

class CBimConnection;

// Tbl_IndoorBridgeConn: tray fittings. Inserts add a row only when its key is absent (the
// trace line names a present key).
class CMsSqlIndoorBridgeConnDbUtil {
public:
    CMsSqlIndoorBridgeConnDbUtil() = default;
    virtual ~CMsSqlIndoorBridgeConnDbUtil();

    static bool Insert(const CBIMIndoorBridgeConn& record);
    static bool Insert(const CBIMIndoorBridgeConn& record, CBimConnection& connection);
    static void InsertAll(const std::vector<CBIMIndoorBridgeConn>& records, CBimConnection& connection);
    static bool Update(const CBIMIndoorBridgeConn& record);
    static bool Delete(const std::wstring& strConnId);
};
