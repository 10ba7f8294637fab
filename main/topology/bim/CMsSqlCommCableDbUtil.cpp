/*
 * Stores cable records and gives a newly added cable its one core row. All insert paths meet in
 * the connection overload of Insert, which writes the cable first and then passes a derived core
 * to CMsSqlCommCableCoreDbUtil. Update and Delete address Tbl_CommCable only.
 */
#include "main/topology/bim/CMsSqlCommCableDbUtil.h"

#include "main/topology/bim/CBimConnection.h"
#include "main/topology/bim/CBimTable.h"
#include "main/topology/bim/CMsSqlCommCableCoreDbUtil.h"

namespace {

const CBimTable<CBIMCommCable>& CommCableBimTable()
{
    using R = CBIMCommCable;
    static const CBimTable<R> table(
        L"Tbl_CommCable",
        {BimGrowingText(L"AcrossDlcList", &R::AcrossDlcList), BimGrowingText(L"AcrossDljList", &R::AcrossDljList),
         BimGrowingText(L"AcrossGggList", &R::AcrossGggList), BimText(L"BelongStation", &R::BelongStation),
         BimText(L"CableId", &R::CableId), BimText(L"CableName", &R::CableName), BimText(L"CableType", &R::CableType),
         BimRoute(L"Location", &R::Location)},
        {BimText(L"CableId", &R::CableId)});
    return table;
}

} // namespace

CMsSqlCommCableDbUtil::~CMsSqlCommCableDbUtil() = default;

bool CMsSqlCommCableDbUtil::Insert(const CBIMCommCable& record)
{
    // One connection is opened here so that the cable and its core are written over the same one.
    CBimConnection connection;
    return Insert(record, connection);
}

bool CMsSqlCommCableDbUtil::Insert(const CBIMCommCable& record, CBimConnection& connection)
{
    // A cable that was not added ends the call before the core is built, so inserting a present
    // cable again does not try to add its core.
    if (!CommCableBimTable().Insert(record, connection))
        return false;
    CBIMCommCableCore core;
    // The core id is derived from the cable id: cable "C7" gets core "C7-coreId". Anything that
    // looks the core up by id depends on this suffix.
    core.CoreId = record.CableId + L"-coreId";
    core.CoreName = record.CableName;
    core.CableId = record.CableId;
    core.CoreType = record.CableType;
    // False here means that the cable row was added but the core row was not.
    return CMsSqlCommCableCoreDbUtil::Insert(core, connection);
}

void CMsSqlCommCableDbUtil::InsertAll(const std::vector<CBIMCommCable>& records, CBimConnection& connection)
{
    // Going through Insert of this class, not that of the table, is what gives batch cables their
    // cores.
    CBimTable<CBIMCommCable>::InsertAll(
        records, connection, [](const CBIMCommCable& record, CBimConnection& batch) { Insert(record, batch); });
}

bool CMsSqlCommCableDbUtil::Update(const CBIMCommCable& record) { return CommCableBimTable().Update(record); }

bool CMsSqlCommCableDbUtil::Delete(const std::wstring& strCableId)
{
    return CommCableBimTable().DeleteWhere(L"CableId", strCableId);
}
