#pragma once

#include "main/topology/bim/CBIMPrtRltConn.h"

#include <string>
#include <vector>

class CBimConnection;

// Tbl_PrtRltConn: joints of tray runs and fittings. Inserts add a row only when its key is absent (the
// trace line names a present key).
class CMsSqlPrtRltConnDbUtil {
public:
    CMsSqlPrtRltConnDbUtil() = default;
    virtual ~CMsSqlPrtRltConnDbUtil();

    static bool Insert(const CBIMPrtRltConn& record);
    static bool Insert(const CBIMPrtRltConn& record, CBimConnection& connection);
    static void InsertAll(const std::vector<CBIMPrtRltConn>& records, CBimConnection& connection);
};
