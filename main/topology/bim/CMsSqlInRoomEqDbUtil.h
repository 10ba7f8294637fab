#pragma once

#include "main/topology/bim/CBIMInfoRoomEq.h"

#include <map>
#include <string>
#include <vector>

class CBimConnection;

// Tbl_InfoRoomEq: equipment held by cabinets. An insert adds the equipment row when its key is
// absent (the trace line names a present key) and then, either way, the
// component and terminal of the equipment; its answer is the equipment
// row's alone.
class CMsSqlInRoomEqDbUtil {
public:
    CMsSqlInRoomEqDbUtil() = default;
    virtual ~CMsSqlInRoomEqDbUtil();

    static bool Insert(const CBIMInfoRoomEq& record);
    static bool Insert(const CBIMInfoRoomEq& record, CBimConnection& connection);
    static void InsertAll(const std::vector<CBIMInfoRoomEq>& records, CBimConnection& connection);
    static bool Update(const CBIMInfoRoomEq& record);
    static bool Delete(const std::wstring& strEqId);
    // map[EqId] = EqId for the equipment that has its terminal; entries
    // already there are kept or overwritten.
    static bool LoadTerminalEqIds(std::map<std::wstring, std::wstring>& eqIds, CBimConnection& connection);
};
