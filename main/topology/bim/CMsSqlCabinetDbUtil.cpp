/*
 * Stores cabinet records in Tbl_CommCabinet through one shared table description. The methods are
 * thin: the single-record calls pass straight to CabinetBimTable, and InsertAll hands the list to
 * CBimTable with the connection overload of Insert as the step for a record. Key checks and
 * database work are left to CBimTable.
 */
#include "main/topology/bim/CMsSqlCabinetDbUtil.h"

#include "main/topology/bim/CBimTable.h"

#include "host/platform/Format.h"

namespace {

const CBimTable<CBIMCommCabinet>& CabinetBimTable()
{
    using R = CBIMCommCabinet;
    // Built once, on the first call. CabinetId is listed both as a column and as the key; the
    // lambda words the message for a key that is already present.
    static const CBimTable<R> table(
        L"Tbl_CommCabinet",
        {BimText(L"CabinetId", &R::CabinetId), BimText(L"CabinetName", &R::CabinetName),
         BimText(L"EqClsCode", &R::EqClsCode), BimPosition(L"InstPosition", &R::InstPosition),
         BimText(L"Manufacturer", &R::Manufacturer), BimText(L"RoomId", &R::RoomId)},
        {BimText(L"CabinetId", &R::CabinetId)}, [](const R& row) {
            return cad::format(L"\n已经存在id为%s的记录在表Tbl_CommCabinet中", row.CabinetId.c_str());
        });
    return table;
}

} // namespace

CMsSqlCabinetDbUtil::~CMsSqlCabinetDbUtil() = default;

bool CMsSqlCabinetDbUtil::Insert(const CBIMCommCabinet& record) { return CabinetBimTable().Insert(record); }

bool CMsSqlCabinetDbUtil::Insert(const CBIMCommCabinet& record, CBimConnection& connection)
{
    return CabinetBimTable().Insert(record, connection);
}

void CMsSqlCabinetDbUtil::InsertAll(const std::vector<CBIMCommCabinet>& records, CBimConnection& connection)
{
    // The callback drops the answer of Insert, so a caller of InsertAll does not learn which
    // cabinets were skipped.
    CBimTable<CBIMCommCabinet>::InsertAll(
        records, connection, [](const CBIMCommCabinet& record, CBimConnection& batch) { Insert(record, batch); });
}

bool CMsSqlCabinetDbUtil::Update(const CBIMCommCabinet& record) { return CabinetBimTable().Update(record); }

bool CMsSqlCabinetDbUtil::Delete(const std::wstring& strCabinetId)
{
    return CabinetBimTable().DeleteWhere(L"CabinetId", strCabinetId);
}
