/*
 * Runs the insert, lookup, update and delete functions of the BIM access classes and checks what
 * they leave in the tables. A test fills a record, passes it to a static function, then reads the
 * table back with its own SQL, so the answer and the stored row are checked separately. Trace
 * lines are part of the contract too: a CommandLineCapture gathers them and they are compared
 * character by character, line breaks included. Where a test expects no SQL failure, it ends by
 * checking that the failed statement count is still 0, because a false answer alone can also mean
 * a present key.
 */
#include "BimTestSupport.h"

#include "main/topology/bim/CBimConnection.h"
#include "main/topology/bim/CMsSqlBuildingDbUtil.h"
#include "main/topology/bim/CMsSqlCabinetDbUtil.h"
#include "main/topology/bim/CMsSqlCommCableCoreDbUtil.h"
#include "main/topology/bim/CMsSqlCommCableDbUtil.h"
#include "main/topology/bim/CMsSqlIndoorPrtBridgeDbUtil.h"
#include "main/topology/bim/CMsSqlInRoomEqDbUtil.h"
#include "main/topology/bim/CMsSqlInfoFrontEndEqDbUtil.h"
#include "main/topology/bim/CMsSqlPrtRltConnDbUtil.h"
#include "main/topology/bim/CMsSqlRailwayDbUtil.h"
#include "main/topology/bim/CMsSqlRoomDbUtil.h"
#include "main/topology/bim/CMsSqlStationDbUtil.h"
#include "main/topology/bim/CMsSqlTxCableRltTerDbUtil.h"

#include <functional>

using Texts = std::vector<std::wstring>;

// The access classes on the shipped tables: inserts never replace a row,
// and the trace lines, the side rows and the answers are those callers and
// users rely on.
class CMsSqlDbUtilTest : public BimDatabaseTest {};

namespace {

// One way of inserting a fixed key, run twice by the test. The insert must build the same key on
// both calls, and the table must hold no other row, since the count is expected to be 1
// afterwards.
struct PresentKeyCase {
    const char* name;
    std::function<bool()> insert;
    const wchar_t* table;
    const wchar_t* trace;
};

// The id is fixed, so two cabinets with different names collide on the key 2A. That is how the
// tests show that a refused insert leaves the stored name alone.
CBIMCommCabinet Cabinet(const std::wstring& name)
{
    CBIMCommCabinet cabinet;
    cabinet.CabinetId = L"2A";
    cabinet.CabinetName = name;
    cabinet.RoomId = L"无所属房间Id";
    return cabinet;
}

// As with the cabinet, the key 3F is fixed and only the width varies, so a changed width in the
// table would reveal a replaced row.
CBIMIndoorPrtBridge Bridge(double width)
{
    CBIMIndoorPrtBridge bridge;
    bridge.BridgeId = L"3F";
    bridge.BridgeName = L"桥架";
    bridge.BriWidth = width;
    return bridge;
}

} // namespace

TEST_F(CMsSqlDbUtilTest, AnInsertOfAPresentKeyShowsItsTraceAndLeavesTheRow)
{
    const PresentKeyCase cases[] = {
        {"cabinet", [] { return CMsSqlCabinetDbUtil::Insert(Cabinet(L"机柜")); }, L"Tbl_CommCabinet",
         L"\n已经存在id为2A的记录在表Tbl_CommCabinet中"},
        {"tray run", [] { return CMsSqlIndoorPrtBridgeDbUtil::Insert(Bridge(200)); }, L"Tbl_IndoorPrtBridge",
         L"\n表Tbl_IndoorPrtBridge已存在BridgeId为3F的记录"},
        {"joint",
         [] {
             return CMsSqlPrtRltConnDbUtil::Insert(CBIMPrtRltConn{L"3F", L"4B"});
         },
         L"Tbl_PrtRltConn", L"\n表Tbl_PrtRltConn已存在BridgeId = 3F 且 ConnId = 4B 的记录."},
        {"relation without terminal",
         [] {
             // An empty terminal id is still part of the key: the first insert succeeds and the
             // second is refused. The trace then has nothing between "TerId为" and "的记录".
             return CMsSqlTxCableRltTerDbUtil::Insert(CBIMTxCableRltTer{L"", L"C1"});
         },
         L"Tbl_TxCableRltTer", L"\n表Tbl_TxCableRltTer已经存在CoreId为C1, TerId为的记录"},
    };
    for (const PresentKeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.insert());
        // Created after the first insert, so the text compared below holds only what the refused
        // second insert printed.
        CommandLineCapture output;
        EXPECT_FALSE(c.insert());
        EXPECT_EQ(output.Text(), c.trace);
        EXPECT_EQ(CountRows(c.table), 1);
    }
    // The second cabinet and tray under the same key kept the first values.
    CommandLineCapture output;
    EXPECT_FALSE(CMsSqlCabinetDbUtil::Insert(Cabinet(L"另一个机柜")));
    EXPECT_FALSE(CMsSqlIndoorPrtBridgeDbUtil::Insert(Bridge(400)));
    EXPECT_EQ(QueryRows(L"SELECT CabinetName FROM Tbl_CommCabinet", {L"CabinetName"}), Texts{L"机柜"});
    EXPECT_EQ(QueryRows(L"SELECT BriWidth FROM Tbl_IndoorPrtBridge", {L"BriWidth"}), Texts{L"200"});
    EXPECT_EQ(CBimStatementLog::FailedCount(), 0);
}

TEST_F(CMsSqlDbUtilTest, ACableBringsItsCoreOnlyWhenItIsNew)
{
    CBIMCommCable cable;
    cable.CableId = L"1A-0~1B-0~0";
    cable.CableName = L"ZR-RVS";
    cable.CableType = L"2x1.5";
    // A list longer than the bound size still arrives whole.
    cable.AcrossDlcList = std::wstring(60, L'A') + L",线槽";
    EXPECT_TRUE(CMsSqlCommCableDbUtil::Insert(cable));
    // The core is derived from the cable: its id is the cable id plus "-coreId", and its name and
    // type are the cable's CableName and CableType.
    EXPECT_EQ(QueryRows(L"SELECT * FROM Tbl_CommCableCore", {L"CoreId", L"CoreName", L"CableId", L"CoreType"}),
              Texts{L"1A-0~1B-0~0-coreId|ZR-RVS|1A-0~1B-0~0|2x1.5"});
    // The list has 63 characters: 60 letters, a comma and the two characters of 线槽. Comparing the
    // full text catches a cut at any length.
    EXPECT_EQ(QueryRows(L"SELECT AcrossDlcList FROM Tbl_CommCable", {L"AcrossDlcList"}), Texts{cable.AcrossDlcList});

    CommandLineCapture output;
    cable.CableName = L"SYV";
    // Same CableId with another name: the cable is refused, its stored name stays ZR-RVS and no
    // second core appears.
    EXPECT_FALSE(CMsSqlCommCableDbUtil::Insert(cable));
    CBIMCommCableCore core;
    core.CoreId = L"1A-0~1B-0~0-coreId";
    // Inserting the core directly meets the id that the cable insert made. Cables and cores are
    // refused without a trace line, unlike cabinets or tray runs, so the captured text must be
    // empty.
    EXPECT_FALSE(CMsSqlCommCableCoreDbUtil::Insert(core));
    EXPECT_EQ(output.Text(), L"");
    EXPECT_EQ(CountRows(L"Tbl_CommCableCore"), 1);
    EXPECT_EQ(QueryRows(L"SELECT CableName FROM Tbl_CommCable", {L"CableName"}), Texts{L"ZR-RVS"});
}

TEST_F(CMsSqlDbUtilTest, EquipmentAlwaysGetsItsComponentAndTerminal)
{
    CBIMInfoFrontEndEq device;
    device.EqId = L"5C-0";
    device.EqName = L"感烟探测器";
    device.EqClsCode = L"感烟探测器点型感烟探测器";
    EXPECT_TRUE(CMsSqlInfoFrontEndEqDbUtil::Insert(device));
    // The component takes the equipment's id as its own and adds "-部件" to both class code and
    // name. The terminal below reuses that id again and adds "-端子" to the component's name.
    EXPECT_EQ(QueryRows(L"SELECT * FROM Tbl_CommComponent", {L"CompId", L"CompClsCode", L"CompName", L"EqId"}),
              Texts{L"5C-0|感烟探测器点型感烟探测器-部件|感烟探测器-部件|5C-0"});
    EXPECT_EQ(QueryRows(L"SELECT * FROM Tbl_CommTerminal", {L"TerId", L"CompId", L"FullName", L"TerName"}),
              Texts{L"5C-0|5C-0|感烟探测器-部件-端子|感烟探测器-部件-端子"});

    // Present equipment: its trace, and the component and terminal inserts
    // still run with theirs.
    CommandLineCapture output;
    // The answer is about the equipment row alone, yet all three inserts run, in the order
    // equipment, component, terminal, which fixes the order of the trace lines.
    EXPECT_FALSE(CMsSqlInfoFrontEndEqDbUtil::Insert(device));
    EXPECT_EQ(output.Text(), L"\n表Tbl_InfoFrontEndEq已经存在EqId为5C-0的数据"
                             L"\n表Tbl_CommComponent已存在CompId为5C-0的记录."
                             L"\n表Tbl_CommTerminal已存在TerId为5C-0的记录.");

    // A component removed by hand comes back with the next insert.
    ASSERT_GE(RunSql(L"DELETE FROM Tbl_CommComponent"), 1);
    CBIMInfoRoomEq held;
    held.EqId = L"5C-0";
    // Room equipment lives in another table, so 5C-0 is new there and the answer is true, although
    // front-end equipment already uses that id. The insert also restores the deleted component.
    EXPECT_TRUE(CMsSqlInRoomEqDbUtil::Insert(held));
    EXPECT_EQ(CountRows(L"Tbl_CommComponent"), 1);

    // The entry put in beforehand shows that loading adds to the map and does not clear it. Both
    // loaders meet 5C-0, which stays a single entry.
    std::map<std::wstring, std::wstring> terminals{{L"kept", L"kept"}};
    CBimConnection connection;
    EXPECT_TRUE(CMsSqlInfoFrontEndEqDbUtil::LoadTerminalEqIds(terminals, connection));
    EXPECT_TRUE(CMsSqlInRoomEqDbUtil::LoadTerminalEqIds(terminals, connection));
    EXPECT_EQ(terminals, (std::map<std::wstring, std::wstring>{{L"5C-0", L"5C-0"}, {L"kept", L"kept"}}));
}

TEST_F(CMsSqlDbUtilTest, LookupsByNameAnswerTheStoredIdAndInsertOnlyWhatIsMissing)
{
    CBimConnection connection;
    CBIMRailway railway;
    railway.RaName = L"当前线路名称";
    railway.RaId = L"当前线路ID";
    EXPECT_EQ(CMsSqlRailwayDbUtil::GetRailwayId(railway, connection), L"当前线路ID");
    // The first call found no such name and inserted the railway; this one finds it and answers
    // the same id, so the count stays 1.
    EXPECT_EQ(CMsSqlRailwayDbUtil::GetRailwayId(railway, connection), L"当前线路ID");
    EXPECT_EQ(CountRows(L"Tbl_Railway"), 1);

    // A station building of that name under another id stays and answers.
    ASSERT_EQ(
        RunSql(L"INSERT INTO Tbl_StationBuilding(BuildingId, BuildingName, StaId) VALUES('B7', '当前房屋', 'S1')"), 1);
    CBIMBuilding building;
    building.BuildingId = L"当前房屋ID";
    building.BuildingName = L"当前房屋";
    // The name decides, not the id passed in: the record carries 当前房屋ID but the answer is B7.
    // Callers must go on with the returned id, as the room below does with its BuildingId.
    EXPECT_EQ(CMsSqlBuildingDbUtil::GetStationBuildingId(building, connection), L"B7");
    EXPECT_EQ(CountRows(L"Tbl_StationBuilding"), 1);

    CBIMStation station;
    station.RaId = L"当前线路ID";
    station.StaId = L"当前工点ID";
    station.StaName = L"当前工点";
    EXPECT_EQ(CMsSqlStationDbUtil::GetStationId(station, connection), L"当前工点ID");
    EXPECT_EQ(QueryRows(L"SELECT * FROM Tbl_Station", {L"RaId", L"StaId", L"StaName"}),
              Texts{L"当前线路ID|当前工点ID|当前工点"});

    CBIMRoom room;
    room.RoomId = L"无所属房间Id";
    room.RoomName = L"无所属房间";
    room.BuildingId = L"B7";
    EXPECT_EQ(CMsSqlRoomDbUtil::GetStationRoomId(room, connection), L"无所属房间Id");
    EXPECT_EQ(QueryRows(L"SELECT * FROM Tbl_StationRoom", {L"RoomId", L"BuildingId"}), Texts{L"无所属房间Id|B7"});
    EXPECT_EQ(CBimStatementLog::FailedCount(), 0);
}

TEST_F(CMsSqlDbUtilTest, BuildingsAndRoomsOfBothKindsReadUpdateAndDelete)
{
    CBIMBuilding building;
    building.BuildingId = L"B1";
    building.BuildingName = L"车站主体";
    building.DirectionToCenterLine = L"左";
    building.DisToCenterLine = 12.5;
    building.MileageLabel = L"DK10+200";
    building.MileageValue = 10200;
    building.ParentId = L"R1";
    EXPECT_TRUE(CMsSqlBuildingDbUtil::InsertRailwayBuilding(building));
    CommandLineCapture output;
    EXPECT_FALSE(CMsSqlBuildingDbUtil::InsertRailwayBuilding(building));
    // This trace has no leading line break, unlike those of the cabinets and tray runs. The
    // capture stays open to the end of the test, so later text is added behind it.
    EXPECT_EQ(output.Text(), L"BuildingId 为B1的记录已经存在表Tbl_RailwayBuilding中");

    CBIMBuilding read;
    // B1 was written as a railway building only. The two kinds have separate tables, so the same
    // id is unknown among station buildings, for reading, updating and deleting alike.
    EXPECT_FALSE(CMsSqlBuildingDbUtil::GetStationBuilding(L"B1", read));
    ASSERT_TRUE(CMsSqlBuildingDbUtil::GetRailwayBuilding(L"B1", read));
    EXPECT_EQ(read.BuildingName, L"车站主体");
    EXPECT_EQ(read.DirectionToCenterLine, L"左");
    EXPECT_DOUBLE_EQ(read.DisToCenterLine, 12.5);
    EXPECT_EQ(read.MileageLabel, L"DK10+200");
    EXPECT_DOUBLE_EQ(read.MileageValue, 10200);
    EXPECT_EQ(read.ParentId, L"R1");

    building.BuildingName = L"出入口";
    EXPECT_TRUE(CMsSqlBuildingDbUtil::UpdateRailwayBuilding(building));
    EXPECT_FALSE(CMsSqlBuildingDbUtil::UpdateStationBuilding(building));
    ASSERT_TRUE(CMsSqlBuildingDbUtil::GetRailwayBuilding(L"B1", read));
    EXPECT_EQ(read.BuildingName, L"出入口");
    EXPECT_FALSE(CMsSqlBuildingDbUtil::DeleteStationBuilding(L"B1"));
    EXPECT_TRUE(CMsSqlBuildingDbUtil::DeleteRailwayBuilding(L"B1"));
    EXPECT_FALSE(CMsSqlBuildingDbUtil::GetRailwayBuilding(L"B1", read));

    CBIMRoom room{L"R9", L"通信设备室", L"B1"};
    // The room is not stored yet, so there is no row to change and the update answers false; it
    // does not insert one.
    EXPECT_FALSE(CMsSqlRoomDbUtil::UpdateStationRoom(room));
    {
        CBimConnection connection;
        // The same room twice in one batch: the first is written and the second meets its key,
        // giving one trace line.
        CMsSqlRoomDbUtil::InsertStationRooms({room, room}, connection);
    }
    // Skips the building trace captured earlier. Comparing everything from there to the end also
    // proves that the batch printed just one line.
    EXPECT_EQ(output.Text().substr(output.Text().find(L"\nRommId")), L"\nRommId 为R9的记录已经存在表Tbl_StationRoom中");
    room.RoomName = L"信号设备室";
    EXPECT_TRUE(CMsSqlRoomDbUtil::UpdateStationRoom(room));
    EXPECT_EQ(QueryRows(L"SELECT RoomName FROM Tbl_StationRoom", {L"RoomName"}), Texts{L"信号设备室"});
    EXPECT_TRUE(CMsSqlRoomDbUtil::DeleteStationRoom(L"R9"));
    EXPECT_FALSE(CMsSqlRoomDbUtil::DeleteStationRoom(L"R9"));
}

TEST_F(CMsSqlDbUtilTest, StatementsOnAMissingTableAreCountedAsFailed)
{
    ASSERT_GE(RunSql(L"DROP TABLE Tbl_CommCabinet"), 0);
    // A failed existence check does not stop the insert from being tried, so one call gives two
    // failures. The false answer looks like that of a present key; only the failure count tells
    // them apart.
    EXPECT_FALSE(CMsSqlCabinetDbUtil::Insert(Cabinet(L"机柜")));
    // The existence check and the insert each failed with the wrapper's message.
    EXPECT_EQ(CBimStatementLog::FailedCount(), 2);
    const auto boxes = MessageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    // Tests the start of the message only, as the details after it are left open.
    EXPECT_EQ(boxes[0].rfind(L"执行查询失败!详细信息: ", 0), 0u);
}

// A batch of rows asks the database only what its own writes do not tell;
// the rows and the trace lines are those of asking for every key.
TEST_F(CMsSqlDbUtilTest, ABatchKnowsTheKeysItWroteAndAsksWhereTheTableHeldRows)
{
    // Tbl_IndoorPrtBridge holds a row written elsewhere; Tbl_CommCabinet is empty.
    ASSERT_EQ(RunSql(L"INSERT INTO Tbl_IndoorPrtBridge(BridgeId, BriWidth) VALUES('3F', 100)"), 1);
    CBimConnection connection;
    CommandLineCapture output;
    // Both cabinets have the key 2A. The table was empty, so the second is refused because of the
    // row this batch has just written.
    CMsSqlCabinetDbUtil::InsertAll({Cabinet(L"机柜"), Cabinet(L"另一个机柜")}, connection);
    CMsSqlIndoorPrtBridgeDbUtil::InsertAll({Bridge(200)}, connection);
    // Written after the batch: a single insert asks again.
    ASSERT_EQ(RunSql(L"INSERT INTO Tbl_CommCabinet(CabinetId) VALUES('2B')"), 1);
    CBIMCommCabinet other = Cabinet(L"机柜");
    other.CabinetId = L"2B";
    // Uses the batch's connection on purpose: 2B was added by other SQL after the batch, so
    // relying on the keys the batch knew would miss it.
    EXPECT_FALSE(CMsSqlCabinetDbUtil::Insert(other, connection));
    EXPECT_EQ(output.Text(), L"\n已经存在id为2A的记录在表Tbl_CommCabinet中"
                             L"\n表Tbl_IndoorPrtBridge已存在BridgeId为3F的记录"
                             L"\n已经存在id为2B的记录在表Tbl_CommCabinet中");
    // The name of 2B is empty because the direct SQL set only its id; the refused insert did not
    // fill in 机柜.
    EXPECT_EQ(QueryRows(L"SELECT CabinetId, CabinetName FROM Tbl_CommCabinet ORDER BY CabinetId",
                        {L"CabinetId", L"CabinetName"}),
              (Texts{L"2A|机柜", L"2B|"}));
    EXPECT_EQ(QueryRows(L"SELECT BriWidth FROM Tbl_IndoorPrtBridge", {L"BriWidth"}), Texts{L"100"});
    EXPECT_EQ(CBimStatementLog::FailedCount(), 0);
}
