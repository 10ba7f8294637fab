#pragma once

#include "main/topology/bim/CBIMIndoorBridgeConn.h"

#include <string>
#include <vector>

class CDbConnection;

// Tbl_IndoorBridgeConn: tray fittings. Inserts add a row only when its key is absent (the
// trace line names a present key).
class CMsSqlIndoorBridgeConnDbUtil {
public:
    CMsSqlIndoorBridgeConnDbUtil() = default;
    virtual ~CMsSqlIndoorBridgeConnDbUtil();

    static bool Insert(const CBIMIndoorBridgeConn& record);
    static bool Insert(const CBIMIndoorBridgeConn& record, CDbConnection* pConnection);
    static void InsertAll(const std::vector<CBIMIndoorBridgeConn>& records);
    static bool Update(const CBIMIndoorBridgeConn& record);
    static bool Delete(const std::wstring& strConnId);
};
