/*
 * Stores tray run records, with their height and width, in Tbl_IndoorPrtBridge through one shared
 * table description. Single inserts, updates and deletes are passed straight on to it. InsertAll
 * gives CBimTable a list and a callback that leads back to the connection overload of Insert, so
 * lists and single records follow the same path.
 */
#include "main/topology/bim/CMsSqlIndoorPrtBridgeDbUtil.h"

#include "main/topology/bim/CBimTable.h"

#include "host/platform/Format.h"

namespace {

const CBimTable<CBIMIndoorPrtBridge>& IndoorPrtBridgeBimTable()
{
    using R = CBIMIndoorPrtBridge;
    // A field of the record takes part only if it is bound in this list, so a new column needs an
    // entry here as well as a member. BriHeight and BriWidth are bound as numbers, and BridgeId is
    // the key.
    static const CBimTable<R> table(
        L"Tbl_IndoorPrtBridge",
        {BimText(L"BridgeId", &R::BridgeId), BimText(L"BridgeName", &R::BridgeName),
         BimDouble(L"BriHeight", &R::BriHeight), BimDouble(L"BriWidth", &R::BriWidth), BimText(L"ClsCode", &R::ClsCode),
         BimText(L"InstMethod", &R::InstMethod), BimPosition(L"InstPosition", &R::InstPosition)},
        {BimText(L"BridgeId", &R::BridgeId)}, [](const R& row) {
            return cad::format(L"\n表Tbl_IndoorPrtBridge已存在BridgeId为%s的记录", row.BridgeId.c_str());
        });
    return table;
}

} // namespace

CMsSqlIndoorPrtBridgeDbUtil::~CMsSqlIndoorPrtBridgeDbUtil() = default;

bool CMsSqlIndoorPrtBridgeDbUtil::Insert(const CBIMIndoorPrtBridge& record)
{
    return IndoorPrtBridgeBimTable().Insert(record);
}

bool CMsSqlIndoorPrtBridgeDbUtil::Insert(const CBIMIndoorPrtBridge& record, CBimConnection& connection)
{
    return IndoorPrtBridgeBimTable().Insert(record, connection);
}

void CMsSqlIndoorPrtBridgeDbUtil::InsertAll(const std::vector<CBIMIndoorPrtBridge>& records, CBimConnection& connection)
{
    // Insert's answer is discarded here; use the single-record overload where the result for a run
    // matters.
    CBimTable<CBIMIndoorPrtBridge>::InsertAll(
        records, connection, [](const CBIMIndoorPrtBridge& record, CBimConnection& batch) { Insert(record, batch); });
}

bool CMsSqlIndoorPrtBridgeDbUtil::Update(const CBIMIndoorPrtBridge& record)
{
    return IndoorPrtBridgeBimTable().Update(record);
}

bool CMsSqlIndoorPrtBridgeDbUtil::Delete(const std::wstring& strBridgeId)
{
    return IndoorPrtBridgeBimTable().DeleteWhere(L"BridgeId", strBridgeId);
}
