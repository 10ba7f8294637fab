/*
 * Keeps station rooms and railway rooms in two tables of the same shape, served by one record
 * type. Each operation picks its table description by a flag and passes the work to it, so a pair
 * of operations differs only in that flag.
 */
#include "main/topology/bim/CMsSqlRoomDbUtil.h"

#include "main/topology/bim/CBimTable.h"

#include "host/platform/Format.h"

namespace {

// True answers the station table, false the railway table; both live until the program ends.
const CBimTable<CBIMRoom>& RoomBimTable(bool bStation)
{
    using R = CBIMRoom;
    // Builds the description for a given table name, so columns, key and trace line cannot drift
    // apart between the two tables.
    static const auto make = [](const wchar_t* szTable) {
        return CBimTable<R>(szTable,
                            {BimText(L"RoomId", &R::RoomId), BimText(L"RoomName", &R::RoomName),
                             BimText(L"BuildingId", &R::BuildingId)},
                            {BimText(L"RoomId", &R::RoomId)}, [szTable](const R& row) {
                                // szTable is captured as a pointer, which stays valid because the
                                // callers below pass string literals.
                                return cad::format(L"\nRommId 为%s的记录已经存在表%s中", row.RoomId.c_str(), szTable);
                            });
    };
    // Both tables are built on the first call, whichever one is asked for.
    static const CBimTable<R> station = make(L"Tbl_StationRoom");
    static const CBimTable<R> railway = make(L"Tbl_RailwayRoom");
    return bStation ? station : railway;
}

} // namespace

CMsSqlRoomDbUtil::~CMsSqlRoomDbUtil() = default;

bool CMsSqlRoomDbUtil::InsertStationRoom(const CBIMRoom& record, CBimConnection& connection)
{
    return RoomBimTable(true).Insert(record, connection);
}

bool CMsSqlRoomDbUtil::InsertRailwayRoom(const CBIMRoom& record, CBimConnection& connection)
{
    return RoomBimTable(false).Insert(record, connection);
}

void CMsSqlRoomDbUtil::InsertStationRooms(const std::vector<CBIMRoom>& records, CBimConnection& connection)
{
    // InsertStationRoom has no overloads, so it can be passed by name without a lambda.
    CBimTable<CBIMRoom>::InsertAll(records, connection, InsertStationRoom);
}

bool CMsSqlRoomDbUtil::UpdateStationRoom(const CBIMRoom& record) { return RoomBimTable(true).Update(record); }

bool CMsSqlRoomDbUtil::UpdateRailwayRoom(const CBIMRoom& record) { return RoomBimTable(false).Update(record); }

bool CMsSqlRoomDbUtil::DeleteStationRoom(const std::wstring& strRoomId)
{
    return RoomBimTable(true).DeleteWhere(L"RoomId", strRoomId);
}

bool CMsSqlRoomDbUtil::DeleteRailwayRoom(const std::wstring& strRoomId)
{
    return RoomBimTable(false).DeleteWhere(L"RoomId", strRoomId);
}

std::wstring CMsSqlRoomDbUtil::GetStationRoomId(const CBIMRoom& record, CBimConnection& connection)
{
    return RoomBimTable(true).FindOrInsert(record, L"RoomId", &CBIMRoom::RoomId, L"RoomName", &CBIMRoom::RoomName,
                                         connection);
}
