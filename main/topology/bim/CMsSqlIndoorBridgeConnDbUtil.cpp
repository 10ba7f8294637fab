/*
 * Stores tray fitting records in Tbl_IndoorBridgeConn through one shared table description. A
 * single insert can use the caller's connection or leave the connection to CBimTable, and
 * InsertAll repeats the first form over a list. Update takes a whole record, whereas Delete needs
 * just the id.
 */
#include "main/topology/bim/CMsSqlIndoorBridgeConnDbUtil.h"

#include "main/topology/bim/CBimTable.h"

#include "host/platform/Format.h"

namespace {

const CBimTable<CBIMIndoorBridgeConn>& IndoorBridgeConnBimTable()
{
    using R = CBIMIndoorBridgeConn;
    // ConnId is the key. The strings are column names and must agree with the database, while the
    // member pointers choose the fields; InstPosition is bound as a position, not as text.
    static const CBimTable<R> table(
        L"Tbl_IndoorBridgeConn",
        {BimText(L"ClsCode", &R::ClsCode), BimText(L"ConnId", &R::ConnId), BimText(L"ConnName", &R::ConnName),
         BimText(L"InstMethod", &R::InstMethod), BimPosition(L"InstPosition", &R::InstPosition)},
        {BimText(L"ConnId", &R::ConnId)}, [](const R& row) {
            // %s takes a wide C string, hence c_str(); a std::wstring object cannot be passed to
            // such a format directly.
            return cad::format(L"\n表Tbl_IndoorBridgeConn已存在ConnId为%s的记录", row.ConnId.c_str());
        });
    return table;
}

} // namespace

CMsSqlIndoorBridgeConnDbUtil::~CMsSqlIndoorBridgeConnDbUtil() = default;

bool CMsSqlIndoorBridgeConnDbUtil::Insert(const CBIMIndoorBridgeConn& record)
{
    return IndoorBridgeConnBimTable().Insert(record);
}

bool CMsSqlIndoorBridgeConnDbUtil::Insert(const CBIMIndoorBridgeConn& record, CBimConnection& connection)
{
    return IndoorBridgeConnBimTable().Insert(record, connection);
}

void CMsSqlIndoorBridgeConnDbUtil::InsertAll(const std::vector<CBIMIndoorBridgeConn>& records,
                                             CBimConnection& connection)
{
    // The lambda needs no capture because Insert is static. Its answer is dropped, so skipped
    // fittings are not reported to the caller.
    CBimTable<CBIMIndoorBridgeConn>::InsertAll(
        records, connection, [](const CBIMIndoorBridgeConn& record, CBimConnection& batch) { Insert(record, batch); });
}

bool CMsSqlIndoorBridgeConnDbUtil::Update(const CBIMIndoorBridgeConn& record)
{
    return IndoorBridgeConnBimTable().Update(record);
}

bool CMsSqlIndoorBridgeConnDbUtil::Delete(const std::wstring& strConnId)
{
    return IndoorBridgeConnBimTable().DeleteWhere(L"ConnId", strConnId);
}
