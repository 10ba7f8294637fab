/*
 * Resolves a railway name to its RaId, adding the record when the name is not found.
 */
#include "main/topology/bim/CMsSqlRailwayDbUtil.h"

#include "main/topology/bim/CBimTable.h"

CMsSqlRailwayDbUtil::~CMsSqlRailwayDbUtil() = default;

std::wstring CMsSqlRailwayDbUtil::GetRailwayId(const CBIMRailway& record, CBimConnection& connection)
{
    using R = CBIMRailway;
    // RaId is the key, while the lookup below goes by RaName.
    static const CBimTable<R> table(L"Tbl_Railway", {BimText(L"RaId", &R::RaId), BimText(L"RaName", &R::RaName)},
                                    {BimText(L"RaId", &R::RaId)});
    return table.FindOrInsert(record, L"RaId", &R::RaId, L"RaName", &R::RaName, connection);
}
