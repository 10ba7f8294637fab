/*
 * Stores front-end equipment records through one shared table description that binds each column
 * to a record field and uses EqId as the key. The insert without a connection makes one and hands
 * on to the other overload, which writes the equipment row and then its parts over that same
 * connection. The batch insert hands that second overload to the table's batch routine.
 */
#include "main/topology/bim/CMsSqlInfoFrontEndEqDbUtil.h"

#include "main/topology/bim/CBimConnection.h"
#include "main/topology/bim/CBimEquipmentParts.h"
#include "main/topology/bim/CBimTable.h"

#include "host/platform/Format.h"

namespace {

// The static local is built on the first call and shared by later ones; the lambda words the trace
// line for an EqId already present.
const CBimTable<CBIMInfoFrontEndEq>& InfoFrontEndEqBimTable()
{
    using R = CBIMInfoFrontEndEq;
    static const CBimTable<R> table(
        L"Tbl_InfoFrontEndEq",
        {BimText(L"EqClsCode", &R::EqClsCode), BimText(L"EqId", &R::EqId), BimText(L"EqName", &R::EqName),
         BimText(L"EqType", &R::EqType), BimText(L"InstMethod", &R::InstMethod),
         BimPosition(L"InstPosition", &R::InstPosition)},
        {BimText(L"EqId", &R::EqId)},
        [](const R& row) { return cad::format(L"\n表Tbl_InfoFrontEndEq已经存在EqId为%s的数据", row.EqId.c_str()); });
    return table;
}

} // namespace

CMsSqlInfoFrontEndEqDbUtil::~CMsSqlInfoFrontEndEqDbUtil() = default;

bool CMsSqlInfoFrontEndEqDbUtil::Insert(const CBIMInfoFrontEndEq& record)
{
    CBimConnection connection;
    return Insert(record, connection);
}

bool CMsSqlInfoFrontEndEqDbUtil::Insert(const CBIMInfoFrontEndEq& record, CBimConnection& connection)
{
    // The answer is held in a variable because the parts are still to be written before returning.
    const bool bInserted = InfoFrontEndEqBimTable().Insert(record, connection);
    CBimEquipmentParts::Insert(record.EqId, record.EqClsCode, record.EqName, connection);
    return bInserted;
}

void CMsSqlInfoFrontEndEqDbUtil::InsertAll(const std::vector<CBIMInfoFrontEndEq>& records, CBimConnection& connection)
{
    // Insert is overloaded, so a lambda picks the version that takes a connection; it drops the
    // bool, so a refused row does not reach the caller.
    CBimTable<CBIMInfoFrontEndEq>::InsertAll(
        records, connection, [](const CBIMInfoFrontEndEq& record, CBimConnection& batch) { Insert(record, batch); });
}

bool CMsSqlInfoFrontEndEqDbUtil::Update(const CBIMInfoFrontEndEq& record)
{
    return InfoFrontEndEqBimTable().Update(record);
}

bool CMsSqlInfoFrontEndEqDbUtil::Delete(const std::wstring& strEqId)
{
    return InfoFrontEndEqBimTable().DeleteWhere(L"EqId", strEqId);
}

bool CMsSqlInfoFrontEndEqDbUtil::LoadTerminalEqIds(std::map<std::wstring, std::wstring>& eqIds,
                                                   CBimConnection& connection)
{
    return CBimEquipmentParts::LoadTerminalEqIds(L"Tbl_InfoFrontEndEq", eqIds, connection);
}
