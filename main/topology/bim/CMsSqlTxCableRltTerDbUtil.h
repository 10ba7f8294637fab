#pragma once

#include "main/topology/bim/CBIMTxCableRltTer.h"

#include <string>
#include <vector>

class CDbConnection;

// Tbl_TxCableRltTer: cables ending at terminals. Inserts add a row only when its key is absent (the
// trace line names a present key).
class CMsSqlTxCableRltTerDbUtil {
public:
    CMsSqlTxCableRltTerDbUtil() = default;
    virtual ~CMsSqlTxCableRltTerDbUtil();

    static bool Insert(const CBIMTxCableRltTer& record);
    static bool Insert(const CBIMTxCableRltTer& record, CDbConnection* pConnection);
    static void InsertAll(const std::vector<CBIMTxCableRltTer>& records);
    static bool DeleteByCoreId(const std::wstring& strCoreId);
    static bool DeleteByTerId(const std::wstring& strTerId);
};
