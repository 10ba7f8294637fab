#pragma once

#include "main/topology/bim/CBIMCommCable.h"

#include <string>
#include <vector>

class CBimConnection;

// Tbl_CommCable: the cables of device links. A cable row is added only when
// its key is absent, and a newly added cable brings its core row
// ("<CableId>-coreId"); a present cable is skipped without a line.
class CMsSqlCommCableDbUtil {
public:
    CMsSqlCommCableDbUtil() = default;
    virtual ~CMsSqlCommCableDbUtil();

    // True only when both the cable and its core were added.
    static bool Insert(const CBIMCommCable& record);
    static bool Insert(const CBIMCommCable& record, CBimConnection& connection);
    static void InsertAll(const std::vector<CBIMCommCable>& records, CBimConnection& connection);
    static bool Update(const CBIMCommCable& record);
    static bool Delete(const std::wstring& strCableId);
};
