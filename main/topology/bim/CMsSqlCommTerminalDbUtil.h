#pragma once

#include "main/topology/bim/CBIMCommTerminal.h"

#include <string>
#include <vector>

class CBimConnection;

// Tbl_CommTerminal: the terminals of components. Inserts add a row only when its key is absent (the
// trace line names a present key).
class CMsSqlCommTerminalDbUtil {
public:
    CMsSqlCommTerminalDbUtil() = default;
    virtual ~CMsSqlCommTerminalDbUtil();

    static bool Insert(const CBIMCommTerminal& record);
    static bool Insert(const CBIMCommTerminal& record, CBimConnection& connection);
    static void InsertAll(const std::vector<CBIMCommTerminal>& records, CBimConnection& connection);
    static bool Update(const CBIMCommTerminal& record);
    static bool DeleteByCompId(const std::wstring& strCompId);
    // The EqId of every row of the equipment table (a name of the access
    // classes' fixed list) that has a terminal of the same id.
    static std::vector<std::wstring> EquipmentIdsWithTerminal(const wchar_t* szEquipmentTable,
                                                              CBimConnection& connection);
};
