#pragma once

#include "main/topology/bim/CBIMTxCableRltTer.h"

#include <string>
#include <vector>

class CBimConnection;

// Tbl_TxCableRltTer: cables ending at terminals. Inserts add a row only when its key is absent (the
// trace line names a present key).
class CMsSqlTxCableRltTerDbUtil {
public:
    CMsSqlTxCableRltTerDbUtil() = default;
    virtual ~CMsSqlTxCableRltTerDbUtil();

    static bool Insert(const CBIMTxCableRltTer& record);
    static bool Insert(const CBIMTxCableRltTer& record, CBimConnection& connection);
    static void InsertAll(const std::vector<CBIMTxCableRltTer>& records, CBimConnection& connection);
    static bool DeleteByCoreId(const std::wstring& strCoreId);
    static bool DeleteByTerId(const std::wstring& strTerId);
};
