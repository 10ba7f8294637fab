/*
 * Stores pairs of BridgeId and ConnId, with every insert going through one shared table
 * description whose key is both columns together.
 */
#include "main/topology/bim/CMsSqlPrtRltConnDbUtil.h"

#include "main/topology/bim/CBimTable.h"

#include "host/platform/Format.h"

namespace {

const CBimTable<CBIMPrtRltConn>& PrtRltConnBimTable()
{
    using R = CBIMPrtRltConn;
    // The pair is the key: (B1, C1) and (B1, C2) are two different rows, and only a second (B1,
    // C1) counts as present.
    static const CBimTable<R> table(
        L"Tbl_PrtRltConn", {BimText(L"BridgeId", &R::BridgeId), BimText(L"ConnId", &R::ConnId)},
        {BimText(L"BridgeId", &R::BridgeId), BimText(L"ConnId", &R::ConnId)}, [](const R& row) {
            return cad::format(L"\n表Tbl_PrtRltConn已存在BridgeId = %s 且 ConnId = %s 的记录.", row.BridgeId.c_str(),
                               row.ConnId.c_str());
        });
    return table;
}

} // namespace

CMsSqlPrtRltConnDbUtil::~CMsSqlPrtRltConnDbUtil() = default;

bool CMsSqlPrtRltConnDbUtil::Insert(const CBIMPrtRltConn& record) { return PrtRltConnBimTable().Insert(record); }

bool CMsSqlPrtRltConnDbUtil::Insert(const CBIMPrtRltConn& record, CBimConnection& connection)
{
    return PrtRltConnBimTable().Insert(record, connection);
}

void CMsSqlPrtRltConnDbUtil::InsertAll(const std::vector<CBIMPrtRltConn>& records, CBimConnection& connection)
{
    // The lambda selects the overload with a connection, so the batch stays on the caller's
    // connection.
    CBimTable<CBIMPrtRltConn>::InsertAll(
        records, connection, [](const CBIMPrtRltConn& record, CBimConnection& batch) { Insert(record, batch); });
}
