#pragma once

#include "main/topology/bim/CBIMCommTerminal.h"

#include <string>
#include <vector>

class CDbConnection;

// Tbl_CommTerminal: the terminals of components. Inserts add a row only when its key is absent (the
// trace line names a present key).
class CMsSqlCommTerminalDbUtil {
public:
    CMsSqlCommTerminalDbUtil() = default;
    virtual ~CMsSqlCommTerminalDbUtil();

    static bool Insert(const CBIMCommTerminal& record);
    static bool Insert(const CBIMCommTerminal& record, CDbConnection* pConnection);
    static void InsertAll(const std::vector<CBIMCommTerminal>& records);
    static bool Update(const CBIMCommTerminal& record);
    static bool DeleteByCompId(const std::wstring& strCompId);
};
