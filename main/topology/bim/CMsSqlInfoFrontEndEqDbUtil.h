#pragma once

#include "main/topology/bim/CBIMInfoFrontEndEq.h"

#include <map>
#include <string>
#include <vector>

class CBimConnection;

// Tbl_InfoFrontEndEq: field devices. An insert adds the equipment row when its key is
// absent (the trace line names a present key) and then, either way, the
// component and terminal of the equipment; its answer is the equipment
// row's alone.
class CMsSqlInfoFrontEndEqDbUtil {
public:
    CMsSqlInfoFrontEndEqDbUtil() = default;
    virtual ~CMsSqlInfoFrontEndEqDbUtil();

    static bool Insert(const CBIMInfoFrontEndEq& record);
    static bool Insert(const CBIMInfoFrontEndEq& record, CBimConnection& connection);
    static void InsertAll(const std::vector<CBIMInfoFrontEndEq>& records, CBimConnection& connection);
    static bool Update(const CBIMInfoFrontEndEq& record);
    static bool Delete(const std::wstring& strEqId);
    // map[EqId] = EqId for the equipment that has its terminal; entries
    // already there are kept or overwritten.
    static bool LoadTerminalEqIds(std::map<std::wstring, std::wstring>& eqIds, CBimConnection& connection);
};
