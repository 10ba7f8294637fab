/*
 * Stores cable core records in Tbl_CommCableCore through one shared table description.
 * CMsSqlCommCableDbUtil calls the connection overload of Insert to add the core of a new cable,
 * while InsertAll uses that same overload for a list of cores. Update and Delete go directly to
 * the table.
 */
#include "main/topology/bim/CMsSqlCommCableCoreDbUtil.h"

#include "main/topology/bim/CBimTable.h"

namespace {

const CBimTable<CBIMCommCableCore>& CommCableCoreBimTable()
{
    using R = CBIMCommCableCore;
    // CoreId alone is the key, so several cores may carry the same CableId. No message function is
    // given here, unlike in the cabinet table.
    static const CBimTable<R> table(L"Tbl_CommCableCore",
                                    {BimText(L"CableId", &R::CableId), BimText(L"CoreId", &R::CoreId),
                                     BimText(L"CoreName", &R::CoreName), BimText(L"CoreType", &R::CoreType)},
                                    {BimText(L"CoreId", &R::CoreId)});
    return table;
}

} // namespace

CMsSqlCommCableCoreDbUtil::~CMsSqlCommCableCoreDbUtil() = default;

bool CMsSqlCommCableCoreDbUtil::Insert(const CBIMCommCableCore& record)
{
    return CommCableCoreBimTable().Insert(record);
}

bool CMsSqlCommCableCoreDbUtil::Insert(const CBIMCommCableCore& record, CBimConnection& connection)
{
    return CommCableCoreBimTable().Insert(record, connection);
}

void CMsSqlCommCableCoreDbUtil::InsertAll(const std::vector<CBIMCommCableCore>& records, CBimConnection& connection)
{
    // The callback ignores the bool from Insert; a core that was not added does not show in the
    // result.
    CBimTable<CBIMCommCableCore>::InsertAll(
        records, connection, [](const CBIMCommCableCore& record, CBimConnection& batch) { Insert(record, batch); });
}

bool CMsSqlCommCableCoreDbUtil::Update(const CBIMCommCableCore& record)
{
    return CommCableCoreBimTable().Update(record);
}

bool CMsSqlCommCableCoreDbUtil::Delete(const std::wstring& strCoreId)
{
    return CommCableCoreBimTable().DeleteWhere(L"CoreId", strCoreId);
}
