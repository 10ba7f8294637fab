#pragma once

#include "main/topology/bim/CBIMCommComponent.h"

#include <string>
#include <vector>

class CBimConnection;

// Tbl_CommComponent: the components of equipment. Inserts add a row only when its key is absent (the
// trace line names a present key).
class CMsSqlCommComponentDbUtil {
public:
    CMsSqlCommComponentDbUtil() = default;
    virtual ~CMsSqlCommComponentDbUtil();

    static bool Insert(const CBIMCommComponent& record);
    static bool Insert(const CBIMCommComponent& record, CBimConnection& connection);
    static void InsertAll(const std::vector<CBIMCommComponent>& records, CBimConnection& connection);
    static bool Update(const CBIMCommComponent& record);
    static bool DeleteByEqId(const std::wstring& strEqId);
};
