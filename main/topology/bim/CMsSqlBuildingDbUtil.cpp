/*
 * Reads, inserts, updates and deletes building rows in two tables that differ only in their name
 * and parent column. The public methods come in station and railway pairs, and each method of a
 * pair passes its BuildingKind to BuildingBimTable, which picks the table description that does
 * the work. Both reads go through ReadBuilding. GetStationBuildingId stands apart: it has a
 * narrower description of the station table and works on the caller's connection.
 */
#include "main/topology/bim/CMsSqlBuildingDbUtil.h"

#include "main/topology/bim/CBimTable.h"

#include "host/platform/Format.h"

#include <optional>

namespace {

enum class BuildingKind { station, railway };

// Both descriptions are built together on the first call, whichever kind is asked for, and live
// until the program ends, so the returned reference stays valid.
const CBimTable<CBIMBuilding>& BuildingBimTable(BuildingKind kind)
{
    using R = CBIMBuilding;
    // One column list serves both tables; szParent binds ParentId to StaId or RaId. The message
    // lambda keeps szTable as a bare pointer, which is sound because both callers pass string
    // literals. A name built at run time would have to be copied instead.
    static const auto make = [](const wchar_t* szTable, const wchar_t* szParent) {
        return CBimTable<R>(
            szTable,
            {BimText(L"BuildingId", &R::BuildingId), BimText(L"BuildingName", &R::BuildingName),
             BimText(L"DirectionToCenterLine", &R::DirectionToCenterLine),
             BimDouble(L"DisToCenterLine", &R::DisToCenterLine), BimText(L"MileageLabel", &R::MileageLabel),
             BimDouble(L"MileageValue", &R::MileageValue), BimText(szParent, &R::ParentId)},
            {BimText(L"BuildingId", &R::BuildingId)}, [szTable](const R& row) {
                return cad::format(L"BuildingId 为%s的记录已经存在表%s中", row.BuildingId.c_str(), szTable);
            });
    };
    static const CBimTable<R> station = make(L"Tbl_StationBuilding", L"StaId");
    static const CBimTable<R> railway = make(L"Tbl_RailwayBuilding", L"RaId");
    return kind == BuildingKind::station ? station : railway;
}

// Looks the row up by a record that carries only the id, the one key column of the table. When no
// row is found, the caller's record keeps its old contents.
bool ReadBuilding(BuildingKind kind, const std::wstring& strBuildingId, CBIMBuilding& record)
{
    CBIMBuilding keyed;
    keyed.BuildingId = strBuildingId;
    const std::optional<CBIMBuilding> found = BuildingBimTable(kind).ReadRow(keyed);
    if (found)
        record = *found;
    return found.has_value();
}

} // namespace

CMsSqlBuildingDbUtil::~CMsSqlBuildingDbUtil() = default;

bool CMsSqlBuildingDbUtil::GetStationBuilding(const std::wstring& strBuildingId, CBIMBuilding& record)
{
    return ReadBuilding(BuildingKind::station, strBuildingId, record);
}

bool CMsSqlBuildingDbUtil::GetRailwayBuilding(const std::wstring& strBuildingId, CBIMBuilding& record)
{
    return ReadBuilding(BuildingKind::railway, strBuildingId, record);
}

bool CMsSqlBuildingDbUtil::InsertStationBuilding(const CBIMBuilding& record)
{
    return BuildingBimTable(BuildingKind::station).Insert(record);
}

bool CMsSqlBuildingDbUtil::InsertRailwayBuilding(const CBIMBuilding& record)
{
    return BuildingBimTable(BuildingKind::railway).Insert(record);
}

bool CMsSqlBuildingDbUtil::UpdateStationBuilding(const CBIMBuilding& record)
{
    return BuildingBimTable(BuildingKind::station).Update(record);
}

bool CMsSqlBuildingDbUtil::UpdateRailwayBuilding(const CBIMBuilding& record)
{
    return BuildingBimTable(BuildingKind::railway).Update(record);
}

// The column name is given as text here and must match the BuildingId column in the table
// description.
bool CMsSqlBuildingDbUtil::DeleteStationBuilding(const std::wstring& strBuildingId)
{
    return BuildingBimTable(BuildingKind::station).DeleteWhere(L"BuildingId", strBuildingId);
}

bool CMsSqlBuildingDbUtil::DeleteRailwayBuilding(const std::wstring& strBuildingId)
{
    return BuildingBimTable(BuildingKind::railway).DeleteWhere(L"BuildingId", strBuildingId);
}

// Matches by name, not by id: if a building of that name is already stored under another id, the
// caller gets the stored id, which can differ from record.BuildingId. Callers should use the
// answer when they refer to the building.
std::wstring CMsSqlBuildingDbUtil::GetStationBuildingId(const CBIMBuilding& record, CBimConnection& connection)
{
    using R = CBIMBuilding;
    // The lookup inserts the id, the name and the parent only.
    static const CBimTable<R> named(L"Tbl_StationBuilding",
                                    {BimText(L"BuildingId", &R::BuildingId), BimText(L"BuildingName", &R::BuildingName),
                                     BimText(L"StaId", &R::ParentId)},
                                    {BimText(L"BuildingId", &R::BuildingId)});
    // The first column and member pair is the id to answer, the second the name to search by.
    return named.FindOrInsert(record, L"BuildingId", &R::BuildingId, L"BuildingName", &R::BuildingName, connection);
}
