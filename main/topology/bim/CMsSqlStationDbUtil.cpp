/*
 * Resolves a station name to its StaId, adding the record when the name is not found.
 */
#include "main/topology/bim/CMsSqlStationDbUtil.h"

#include "main/topology/bim/CBimTable.h"

CMsSqlStationDbUtil::~CMsSqlStationDbUtil() = default;

std::wstring CMsSqlStationDbUtil::GetStationId(const CBIMStation& record, CBimConnection& connection)
{
    using R = CBIMStation;
    // RaId is stored with the row but is part of neither the key nor the lookup.
    static const CBimTable<R> table(
        L"Tbl_Station", {BimText(L"RaId", &R::RaId), BimText(L"StaId", &R::StaId), BimText(L"StaName", &R::StaName)},
        {BimText(L"StaId", &R::StaId)});
    return table.FindOrInsert(record, L"StaId", &R::StaId, L"StaName", &R::StaName, connection);
}
