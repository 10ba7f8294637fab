#pragma once

#include "main/topology/bim/CBIMCommCabinet.h"

#include <string>
#include <vector>

class CBimConnection;

// Tbl_CommCabinet: cabinets. Inserts add a row only when its key is absent (the
// trace line names a present key).
class CMsSqlCabinetDbUtil {
public:
    CMsSqlCabinetDbUtil() = default;
    virtual ~CMsSqlCabinetDbUtil();

    static bool Insert(const CBIMCommCabinet& record);
    static bool Insert(const CBIMCommCabinet& record, CBimConnection& connection);
    static void InsertAll(const std::vector<CBIMCommCabinet>& records, CBimConnection& connection);
    static bool Update(const CBIMCommCabinet& record);
    static bool Delete(const std::wstring& strCabinetId);
};
