// The developers' checks of CWEMTestCmd on the BIM tables, which no command
// runs.
#include "main/entry/CWEMTestCmd.h"

#include "main/topology/bim/CBIMBuilding.h"
#include "main/topology/bim/CBIMCommCabinet.h"
#include "main/topology/bim/CBIMInfoRoomEq.h"
#include "main/topology/bim/CBIMRoom.h"
#include "main/topology/bim/CMsSqlBuildingDbUtil.h"
#include "main/topology/bim/CMsSqlCabinetDbUtil.h"
#include "main/topology/bim/CMsSqlCommCableCoreDbUtil.h"
#include "main/topology/bim/CMsSqlCommComponentDbUtil.h"
#include "main/topology/bim/CMsSqlCommTerminalDbUtil.h"
#include "main/topology/bim/CMsSqlInRoomEqDbUtil.h"
#include "main/topology/bim/CMsSqlRoomDbUtil.h"
#include "main/topology/bim/CMsSqlTxCableRltTerDbUtil.h"

// Builds both versions of the one test row. BuildingId ignores the suffix, so the update and the
// delete meet the row that the insert made, while the other fields change with it.
CBIMBuilding CWEMTestCmd::TestBuilding(const std::wstring& strSuffix)
{
    CBIMBuilding record;
    record.BuildingId = L"BuildingIdA";
    record.BuildingName = L"BuildingName" + strSuffix;
    record.DirectionToCenterLine = L"DirectionToCenterLine" + strSuffix;
    // "A" gives 1.0 here and 10.0 for the mileage; any other suffix gives 2.0 and 20.0.
    record.DisToCenterLine = strSuffix == L"A" ? 1.0 : 2.0;
    record.MileageLabel = L"MileageLabel" + strSuffix;
    record.MileageValue = strSuffix == L"A" ? 10.0 : 20.0;
    record.ParentId = L"StaId" + strSuffix;
    return record;
}

// Walks one row through its whole life and leaves the table without it when all goes well.
bool CWEMTestCmd::CheckStationBuilding()
{
    const CBIMBuilding first = TestBuilding(L"A");
    CBIMBuilding read;
    bool bOk = CMsSqlBuildingDbUtil::InsertStationBuilding(first);
    // The call stands left of && so that it runs even after an earlier failure. If the insert
    // fails, bOk is false, yet the read, update and delete are still tried and the answer stays
    // false.
    bOk = CMsSqlBuildingDbUtil::GetStationBuilding(first.BuildingId, read) && bOk;
    bOk = CMsSqlBuildingDbUtil::UpdateStationBuilding(TestBuilding(L"U")) && bOk;
    return CMsSqlBuildingDbUtil::DeleteStationBuilding(first.BuildingId) && bOk;
}

// Nothing is inserted here, so a room with the key RoomIdA must already be in the table for the
// two calls to have a row to work on.
bool CWEMTestCmd::CheckStationRoom()
{
    // The values go in by position, so their order must follow the members of CBIMRoom.
    const CBIMRoom room{L"RoomIdA", L"RoomNameU", L"BuildingIdU"};
    const bool bUpdated = CMsSqlRoomDbUtil::UpdateStationRoom(room);
    return CMsSqlRoomDbUtil::DeleteStationRoom(room.RoomId) && bUpdated;
}

bool CWEMTestCmd::CheckCabinet()
{
    // Makes the inserted and the updated row from one pattern; only the key is fixed, so both name
    // the same cabinet.
    const auto cabinet = [](const std::wstring& s) {
        return CBIMCommCabinet{L"CabinetIdA", L"CabinetName" + s, L"EqClsCode" + s, L"InstPosition" + s,
                               L"Manufacturer" + s, L"RoomId" + s};
    };
    bool bOk = CMsSqlCabinetDbUtil::Insert(cabinet(L"A"));
    bOk = CMsSqlCabinetDbUtil::Update(cabinet(L"U")) && bOk;
    // The delete runs whatever bOk holds, so a failed update does not leave the test row behind.
    return CMsSqlCabinetDbUtil::Delete(L"CabinetIdA") && bOk;
}

bool CWEMTestCmd::CheckRoomEquipment()
{
    // Same pattern as in CheckCabinet: the key EqIdA is constant and the suffix marks the other
    // six values.
    const auto equipment = [](const std::wstring& s) {
        return CBIMInfoRoomEq{L"EqIdA",       L"CabinetId" + s,    L"EqClsCode" + s,   L"EqName" + s,
                              L"InstMethod" + s, L"Manufacturer" + s, L"InstPosition" + s};
    };
    bool bOk = CMsSqlInRoomEqDbUtil::Insert(equipment(L"A"));
    bOk = CMsSqlInRoomEqDbUtil::Update(equipment(L"U")) && bOk;
    return CMsSqlInRoomEqDbUtil::Delete(L"EqIdA") && bOk;
}

bool CWEMTestCmd::CheckCableCoreDelete() { return CMsSqlCommCableCoreDbUtil::Delete(L"CoreIdA"); }

// Deletes by the equipment's key, the same EqIdA that CheckRoomEquipment uses, not by a
// component's own key.
bool CWEMTestCmd::CheckComponentDelete() { return CMsSqlCommComponentDbUtil::DeleteByEqId(L"EqIdA"); }

bool CWEMTestCmd::CheckTerminalDelete() { return CMsSqlCommTerminalDbUtil::DeleteByCompId(L"CompIdA"); }

// Tries both keys of the relation, the core's and the terminal's; the second delete runs even when
// the first fails.
bool CWEMTestCmd::CheckCableTerminalDeletes()
{
    const bool bByCore = CMsSqlTxCableRltTerDbUtil::DeleteByCoreId(L"CoreIdA");
    return CMsSqlTxCableRltTerDbUtil::DeleteByTerId(L"TerIdA") && bByCore;
}
