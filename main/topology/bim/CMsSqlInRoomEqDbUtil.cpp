/*
 * Stores equipment records in Tbl_InfoRoomEq together with the parts that belong to them. The
 * inserts meet in the connection overload, which writes the equipment row and then has
 * CBimEquipmentParts add the component and terminal. Update and Delete address the equipment table
 * alone, and LoadTerminalEqIds passes that table's name on to CBimEquipmentParts.
 */
#include "main/topology/bim/CMsSqlInRoomEqDbUtil.h"

#include "main/topology/bim/CBimConnection.h"
#include "main/topology/bim/CBimEquipmentParts.h"
#include "main/topology/bim/CBimTable.h"

#include "host/platform/Format.h"

namespace {

const CBimTable<CBIMInfoRoomEq>& InRoomEqBimTable()
{
    using R = CBIMInfoRoomEq;
    static const CBimTable<R> table(
        L"Tbl_InfoRoomEq",
        {BimText(L"CabinetId", &R::CabinetId), BimText(L"EqClsCode", &R::EqClsCode), BimText(L"EqId", &R::EqId),
         BimText(L"EqName", &R::EqName), BimText(L"InstMethod", &R::InstMethod),
         BimPosition(L"InstPosition", &R::InstPosition), BimText(L"Manufacturer", &R::Manufacturer)},
        {BimText(L"EqId", &R::EqId)},
        [](const R& row) { return cad::format(L"\n表Tbl_InfoRoomEq中已经存在EqId为%s的记录", row.EqId.c_str()); });
    return table;
}

} // namespace

CMsSqlInRoomEqDbUtil::~CMsSqlInRoomEqDbUtil() = default;

bool CMsSqlInRoomEqDbUtil::Insert(const CBIMInfoRoomEq& record)
{
    // The equipment row and its parts share this one connection, which is closed over to the
    // overload and ends with this call.
    CBimConnection connection;
    return Insert(record, connection);
}

bool CMsSqlInRoomEqDbUtil::Insert(const CBIMInfoRoomEq& record, CBimConnection& connection)
{
    // The answer is kept, not tested, because the parts are inserted even when the equipment row
    // is already there; a repeated insert can so supply parts that were absent.
    const bool bInserted = InRoomEqBimTable().Insert(record, connection);
    CBimEquipmentParts::Insert(record.EqId, record.EqClsCode, record.EqName, connection);
    return bInserted;
}

void CMsSqlInRoomEqDbUtil::InsertAll(const std::vector<CBIMInfoRoomEq>& records, CBimConnection& connection)
{
    // Calling this class's Insert for a record, not the table's, keeps the parts in batch inserts
    // too.
    CBimTable<CBIMInfoRoomEq>::InsertAll(
        records, connection, [](const CBIMInfoRoomEq& record, CBimConnection& batch) { Insert(record, batch); });
}

bool CMsSqlInRoomEqDbUtil::Update(const CBIMInfoRoomEq& record) { return InRoomEqBimTable().Update(record); }

bool CMsSqlInRoomEqDbUtil::Delete(const std::wstring& strEqId)
{
    return InRoomEqBimTable().DeleteWhere(L"EqId", strEqId);
}

// The table name must be the one described in InRoomEqBimTable, since the lookup does not go
// through that description.
bool CMsSqlInRoomEqDbUtil::LoadTerminalEqIds(std::map<std::wstring, std::wstring>& eqIds, CBimConnection& connection)
{
    return CBimEquipmentParts::LoadTerminalEqIds(L"Tbl_InfoRoomEq", eqIds, connection);
}
