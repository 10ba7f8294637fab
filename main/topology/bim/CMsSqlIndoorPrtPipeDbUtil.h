#pragma once

#include "main/topology/bim/CBIMIndoorPrtPipe.h"

#include <string>
#include <vector>

class CBimConnection;

// Tbl_IndoorPrtPipe: protection pipes. Inserts add a row only when its key is absent (the
// trace line names a present key).
class CMsSqlIndoorPrtPipeDbUtil {
public:
    CMsSqlIndoorPrtPipeDbUtil() = default;
    virtual ~CMsSqlIndoorPrtPipeDbUtil();

    static bool Insert(const CBIMIndoorPrtPipe& record);
    static bool Insert(const CBIMIndoorPrtPipe& record, CBimConnection& connection);
    static void InsertAll(const std::vector<CBIMIndoorPrtPipe>& records, CBimConnection& connection);
    static bool Update(const CBIMIndoorPrtPipe& record);
    static bool Delete(const std::wstring& strPipeId);
};
