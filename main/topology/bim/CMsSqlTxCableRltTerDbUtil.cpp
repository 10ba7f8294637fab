/*
 * Stores which core ends at which terminal as pairs of CoreId and TerId. Inserts and deletes share
 * one table description; inserts go by the whole pair, whereas deletes go by either half of it.
 */
#include "main/topology/bim/CMsSqlTxCableRltTerDbUtil.h"

#include "main/topology/bim/CBimTable.h"

#include "host/platform/Format.h"

namespace {

const CBimTable<CBIMTxCableRltTer>& TxCableRltTerBimTable()
{
    using R = CBIMTxCableRltTer;
    // Both columns form the key, so one core may appear with several terminals and one terminal
    // with several cores.
    static const CBimTable<R> table(L"Tbl_TxCableRltTer",
                                    {BimText(L"CoreId", &R::CoreId), BimText(L"TerId", &R::TerId)},
                                    {BimText(L"CoreId", &R::CoreId), BimText(L"TerId", &R::TerId)}, [](const R& row) {
                                        return cad::format(L"\n表Tbl_TxCableRltTer已经存在CoreId为%s, TerId为%s的记录",
                                                           row.CoreId.c_str(), row.TerId.c_str());
                                    });
    return table;
}

} // namespace

CMsSqlTxCableRltTerDbUtil::~CMsSqlTxCableRltTerDbUtil() = default;

bool CMsSqlTxCableRltTerDbUtil::Insert(const CBIMTxCableRltTer& record)
{
    return TxCableRltTerBimTable().Insert(record);
}

bool CMsSqlTxCableRltTerDbUtil::Insert(const CBIMTxCableRltTer& record, CBimConnection& connection)
{
    return TxCableRltTerBimTable().Insert(record, connection);
}

void CMsSqlTxCableRltTerDbUtil::InsertAll(const std::vector<CBIMTxCableRltTer>& records, CBimConnection& connection)
{
    // The lambda settles which Insert overload is meant and keeps each row on the batch's
    // connection.
    CBimTable<CBIMTxCableRltTer>::InsertAll(
        records, connection, [](const CBIMTxCableRltTer& record, CBimConnection& batch) { Insert(record, batch); });
}

bool CMsSqlTxCableRltTerDbUtil::DeleteByCoreId(const std::wstring& strCoreId)
{
    // CoreId is only half of the key, so one call can match several rows: with (C1, T1) and (C1,
    // T2) stored, C1 matches both.
    return TxCableRltTerBimTable().DeleteWhere(L"CoreId", strCoreId);
}

bool CMsSqlTxCableRltTerDbUtil::DeleteByTerId(const std::wstring& strTerId)
{
    // The same from the other side: T1 matches its rows whatever their CoreId.
    return TxCableRltTerBimTable().DeleteWhere(L"TerId", strTerId);
}
