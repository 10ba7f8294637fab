#pragma once

#include "main/topology/bim/CBIMCommCableCore.h"

#include <string>
#include <vector>

class CBimConnection;

// Tbl_CommCableCore: cable cores. Inserts add a row only when its key is absent.
class CMsSqlCommCableCoreDbUtil {
public:
    CMsSqlCommCableCoreDbUtil() = default;
    virtual ~CMsSqlCommCableCoreDbUtil();

    static bool Insert(const CBIMCommCableCore& record);
    static bool Insert(const CBIMCommCableCore& record, CBimConnection& connection);
    static void InsertAll(const std::vector<CBIMCommCableCore>& records, CBimConnection& connection);
    static bool Update(const CBIMCommCableCore& record);
    static bool Delete(const std::wstring& strCoreId);
};
