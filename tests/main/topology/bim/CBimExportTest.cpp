#include "BimTestSupport.h"

#include "main/topology/bim/CBimConnection.h"
#include "main/topology/bim/CBimExport.h"
#include "main/topology/bim/CBimTrayEndIndex.h"
#include "main/topology/CStationModel.h"
#include "main/topology/CTopologyMap.h"

#include "appcommon/CFasUtil.h"
#include "appcommon/WiringTestSupport.h"

#include "entities/device/CRoomJiGui.h"
#include "entities/device/OstrelRDRoom.h"
#include "entities/device/OstrelRdAxisGrid.h"
#include "entities/device/OstrelRdJiGui.h"
#include "entities/tray/OstrelTee.h"

#include "host/database/ObjectGuard.h"
#include "host/platform/Path.h"

#include <sqlite3.h>

#include <algorithm>
#include <memory>

using Texts = std::vector<std::wstring>;

namespace {

const wchar_t* const kEmptyPoints = L"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><points></points>";

// The record at a place of its entity (counted from 1, as the entities keep them).
CDevice RecordOf(const wchar_t* name, int typeCode, int place = 1)
{
    CDevice device;
    device.Name = name;
    device.DeviceTypeID = typeCode;
    device.identity.SetRoomDeviceSequence(place);
    return device;
}

} // namespace

// The export's rows from a drawing of the test's own, into the shipped
// tables. The drawing has no axis grid and no topology file: positions are
// empty points documents and the cables step reports the missing topology.
class CBimExportTest : public WiringTest, protected BimTestDatabase {
protected:
    void SetUp() override
    {
        WiringTest::SetUp();
        OstrelRDRoom::rxInit();
        OstrelRdJiGui::rxInit();
        OstrelTee::rxInit();
        cad::RxClass::buildClassHierarchy();
        CreateBimDatabase();
    }
    void TearDown() override
    {
        RemoveBimDatabase();
        WiringTest::TearDown();
    }

    cad::ObjectId AddRoom(const wchar_t* name, double minX, double minY, double maxX, double maxY)
    {
        auto* room = new OstrelRDRoom({{minX, minY}, {maxX, minY}, {maxX, maxY}, {minX, maxY}}, {0, 0, 0, 0}, name,
                                      cad::ObjectId(), 300, 0.7);
        room->SetJiGuis({{1, L"机柜A"}});
        return add(room);
    }
    cad::ObjectId AddCabinet(const cad::Point3d& centre, const std::vector<CDevice>& devices)
    {
        auto* cabinet = new OstrelRdJiGui(centre, 600, 800, 2000, L"通信机柜", cad::ObjectId(), 300, 0.7);
        cabinet->SetSpec(L"600x800");
        cabinet->SetDevices(devices);
        return add(cabinet);
    }
    // The command line of the run (the access classes' trace lines); the
    // export's notes and summary are kept.
    std::wstring Export(const cad::ObjectIdArray& ids)
    {
        const std::size_t before = transcript().size();
        listed_.clear();
        unreachable_.clear();
        CBimExport::Notes notes;
        notes.cabinetListed = [&](const CRoomJiGui& cabinet) {
            listed_.push_back(cabinet.name + L"#" + std::to_wstring(cabinet.sequence));
        };
        notes.unreachable = [&](const CDeviceLink& link) { unreachable_.push_back(link.GetKey()); };
        CBimConnection connection;
        CBimExport bimExport(connection, std::move(notes));
        bimExport.WritePlaceholders();
        summary_ = bimExport.WriteEntities(ids, CStationModel::ReadEntities(ids));
        bimRows_ = std::make_unique<CBimDrawingRows>(bimExport.DrawingRows());
        return transcript().substr(before);
    }
    // What the last export found of the rows it met.
    const CBimDrawingRows& bimRows() const { return *bimRows_; }
    static std::wstring Handle(const cad::ObjectId& id) { return id.handle().toString(); }

    CBimExportSummary summary_;
    std::unique_ptr<CBimDrawingRows> bimRows_;
    Texts listed_;
    Texts unreachable_;
};

TEST_F(CBimExportTest, RoomsCabinetsAndTheirEquipmentNameTheirOwners)
{
    const cad::ObjectId outer = AddRoom(L"综合机房", 0, 0, 10000, 10000);
    const cad::ObjectId inner = AddRoom(L"通信机房", 1000, 1000, 5000, 5000);
    const cad::ObjectId inBoth = AddCabinet({2000, 2000, 0}, {RecordOf(L"交换机", 0, 1), RecordOf(L"配线架", 0, 2)});
    const cad::ObjectId outside = AddCabinet({20000, 0, 0}, {});
    // A building of that name under another id names the rooms' building.
    ASSERT_EQ(RunSql(L"INSERT INTO Tbl_StationBuilding(BuildingId, BuildingName) VALUES('B7', '当前房屋')"), 1);

    Export({outer, inner, inBoth, outside});

    // Each room lists its cabinet entry; without a topology file no cable is made.
    EXPECT_EQ(listed_, (Texts{L"机柜A#1", L"机柜A#1"}));
    EXPECT_TRUE(summary_.topologyMissing);
    EXPECT_EQ((std::vector<int>{summary_.rooms, summary_.cabinets, summary_.roomEquipment, summary_.cables}),
              (std::vector<int>{2, 2, 2, 0}));
    EXPECT_EQ(QueryRows(L"SELECT * FROM Tbl_StationRoom ORDER BY RoomName", {L"RoomId", L"RoomName", L"BuildingId"}),
              (Texts{L"无所属房间Id|无所属房间|B7", L"" + Handle(outer) + L"|综合机房|B7",
                     L"" + Handle(inner) + L"|通信机房|B7"}));
    // The later room of the selection holds a cabinet inside both.
    EXPECT_EQ(QueryRows(L"SELECT * FROM Tbl_CommCabinet ORDER BY CabinetId",
                        {L"CabinetId", L"CabinetName", L"EqClsCode", L"RoomId", L"Manufacturer"}),
              (Texts{Handle(inBoth) + L"|通信机柜|通信机柜600x800|" + Handle(inner) + L"|",
                     Handle(outside) + L"|通信机柜|通信机柜600x800|无所属房间Id|"}));
    EXPECT_EQ(
        QueryRows(L"SELECT * FROM Tbl_InfoRoomEq ORDER BY EqId", {L"EqId", L"CabinetId", L"EqName", L"InstMethod"}),
        (Texts{Handle(inBoth) + L"-1|" + Handle(inBoth) + L"|交换机|布放",
               Handle(inBoth) + L"-2|" + Handle(inBoth) + L"|配线架|布放"}));
    EXPECT_EQ(QueryRows(L"SELECT DISTINCT InstPosition FROM Tbl_InfoRoomEq", {L"InstPosition"}), Texts{kEmptyPoints});
    EXPECT_EQ(CountRows(L"Tbl_CommComponent"), 2);
    EXPECT_EQ(CountRows(L"Tbl_CommCable"), 0);
    EXPECT_EQ(CBimStatementLog::FailedCount(), 0);
}

TEST_F(CBimExportTest, DevicesTakeTheirMountingFromTheDeviceType)
{
    const cad::ObjectId ceiling = addDevice({0, 0, 0}, {RecordOf(L"扬声器", 1502)});
    const cad::ObjectId wall = addDevice({500, 0, 0}, {RecordOf(L"扬声器", 1503), RecordOf(L"探测器", 0, 2)});
    Export({ceiling, wall});
    EXPECT_EQ(
        QueryRows(L"SELECT * FROM Tbl_InfoFrontEndEq ORDER BY EqId", {L"EqId", L"EqName", L"InstMethod"}),
        (Texts{Handle(ceiling) + L"-1|扬声器|吸顶", Handle(wall) + L"-1|扬声器|壁挂", Handle(wall) + L"-2|探测器|"}));
    EXPECT_EQ(QueryRows(L"SELECT EqClsCode, EqType FROM Tbl_InfoFrontEndEq WHERE EqId = '" + Handle(ceiling) + L"-1'",
                        {L"EqClsCode", L"EqType"}),
              Texts{L"扬声器吸顶式扬声器|吸顶式扬声器"});
    EXPECT_EQ(CountRows(L"Tbl_CommTerminal"), 3);
}

TEST_F(CBimExportTest, FittingsAreJoinedToTheTrayRunsEndingAtTheirVertices)
{
    auto* elbow = new OstrelElbow({0, 0, 0}, 300, 200, 100, ElbowType(0), 0.0, cad::kPi / 2.0);
    elbow->SetSpec(L"200x100");
    const cad::Point3dArray verts = elbow->GetVerts();
    ASSERT_GE(verts.size(), 2u);
    const cad::ObjectId fitting = add(elbow);
    // The first run meets the elbow with its end, the second with its start
    // (within the tolerance), the third not at all.
    const cad::ObjectId first = addTray(verts[1] + cad::Vector3d(-1000, 0, 0), verts[1]);
    const cad::ObjectId second =
        addTray(verts[0] + cad::Vector3d(0.00000005, 0, 0), verts[0] + cad::Vector3d(0, 900, 0));
    const cad::ObjectId apart = addTray({5000, 0, 0}, {6000, 0, 0});
    const cad::ObjectId pipe = addPipe({{0, 0}, {0, 3000}}, 0, {L"[数量]", 1, L"DN25", L"焊接钢管"});
    const cad::ObjectId bare = addPipe({{0, 0}, {1, 0}}, 0, {L"[数量]", 1, L"DN", L"镀"});

    Export({fitting, first, second, apart, pipe, bare});

    EXPECT_EQ(QueryRows(L"SELECT * FROM Tbl_IndoorBridgeConn", {L"ConnId", L"ClsCode", L"ConnName", L"InstMethod"}),
              Texts{Handle(fitting) + L"|线槽弯通200x100|线槽弯通|架设"});
    EXPECT_EQ(QueryRows(L"SELECT * FROM Tbl_PrtRltConn", {L"BridgeId", L"ConnId"}),
              (Texts{Handle(first) + L"|" + Handle(fitting), Handle(second) + L"|" + Handle(fitting)}));
    EXPECT_EQ(
        QueryRows(L"SELECT PipeId, PipeDiameter, InstMethod, PipeName FROM Tbl_IndoorPrtPipe ORDER BY PipeDiameter",
                  {L"PipeId", L"PipeDiameter", L"InstMethod", L"PipeName"}),
        (Texts{Handle(bare) + L"|0|镀|镀", Handle(pipe) + L"|25|焊接|焊接钢管"}));
    EXPECT_EQ(
        QueryRows(L"SELECT BridgeId, BriWidth, BriHeight, InstPosition FROM Tbl_IndoorPrtBridge WHERE BridgeId = '" +
                      Handle(apart) + L"'",
                  {L"BridgeId", L"BriWidth", L"BriHeight", L"InstPosition"}),
        Texts{Handle(apart) + L"|200|100|" + kEmptyPoints});
}

// The size is the number after the spec's letters, for every conduit form
// of the shipped catalogue and the DN form; a spec naming no size (letters
// alone, the wires the catalogue keeps as conduits) gives 0.
TEST_F(CBimExportTest, EachConduitGoesWithTheSizeItsSpecNames)
{
    const std::vector<std::pair<std::wstring, double>> sizes = {
        {L"SC20", 20},  {L"SC25", 25},  {L"SC32", 32},      {L"JDG20", 20},
        {L"JDG25", 25}, {L"PC20", 20},  {L"PC25", 25},      {L"CP20", 20},
        {L"RC50", 50},  {L"DN25", 25},  {L"dn15", 15},      {L"Φ16", 16},
        {L"SC12.5", 12.5}, {L"DN", 0},  {L"", 0},           {L"UTP-6", 0},
        {L"ZR-RVS-2x1.5", 0}, {L"SC1e999", 0}};
    cad::ObjectIdArray pipes;
    std::map<std::wstring, double> expected;
    for (const auto& [spec, size] : sizes) {
        pipes.push_back(addPipe({{0, 0}, {1000, 0}}, 0, {.spec = spec}));
        expected[Handle(pipes.back())] = size;
    }

    Export(pipes);

    std::map<std::wstring, double> exported;
    for (const std::wstring& row : QueryRows(L"SELECT PipeId, PipeDiameter FROM Tbl_IndoorPrtPipe",
                                             {L"PipeId", L"PipeDiameter"})) {
        const std::size_t bar = row.find(L'|');
        exported[row.substr(0, bar)] = std::stod(cad::toUtf8(row.substr(bar + 1)));
    }
    EXPECT_EQ(exported, expected);
}

// The rows of one saved drawing: its tray and its device with the
// device's component and terminal.
class CBimExportRowsTest : public CBimExportTest {
protected:
    void SetUp() override
    {
        CBimExportTest::SetUp();
        OstrelRdAxisGrid::rxInit();
        cad::RxClass::buildClassHierarchy();
        SaveAs(L"plan.dxf");
        tray_ = addTray({0, 0, 0}, {1000, 0, 0});
        device_ = addDevice({0, 0, 0}, {RecordOf(L"探测器", 0)});
    }
    // The drawing's file from now on (the file itself is never written).
    void SaveAs(const wchar_t* name) { doc_->setFileName(cad::fromFsPath(folder_ / name), true); }
    int DrawingRowCount() const
    {
        return CountRows(L"Tbl_IndoorPrtBridge") + CountRows(L"Tbl_InfoFrontEndEq") + CountRows(L"Tbl_CommComponent") +
               CountRows(L"Tbl_CommTerminal");
    }
    CBimDrawingRows::KeysByTable RowsOfDevice(const cad::ObjectId& tray, const cad::ObjectId& device) const
    {
        const std::wstring equipment = Handle(device) + L"-1";
        return {{L"Tbl_InfoFrontEndEq", {equipment}},
                {L"Tbl_CommComponent", {equipment}},
                {L"Tbl_CommTerminal", {equipment}},
                {L"Tbl_IndoorPrtBridge", {Handle(tray)}}};
    }
    static CBimDrawingRows::KeysByTable Sorted(CBimDrawingRows::KeysByTable keys)
    {
        std::sort(keys.begin(), keys.end());
        return keys;
    }
    // The lines of a run's command line that tell of a present key.
    static Texts TraceLines(const std::wstring& commandLine)
    {
        Texts lines;
        std::size_t start = 0;
        while (start < commandLine.size()) {
            const std::size_t end = std::min(commandLine.find(L'\n', start), commandLine.size());
            const std::wstring line = commandLine.substr(start, end - start);
            if (line.find(L"存在") != std::wstring::npos)
                lines.push_back(line);
            start = end + 1;
        }
        return lines;
    }

    cad::ObjectId tray_;
    cad::ObjectId device_;
};

// A second run of the drawing adds nothing and shows each row's trace
// line, as its table words it; the record beside the drawing holds them.
TEST_F(CBimExportRowsTest, ASecondRunAddsNothingAndShowsEachRowsTraceLine)
{
    Export({tray_, device_});
    const int rows = DrawingRowCount();
    EXPECT_EQ(rows, 4);
    EXPECT_EQ(bimRows().ForeignCount(), 0);
    EXPECT_EQ(summary_.rowsRecord, CBimExportSummary::RowsRecord::kept);
    const std::wstring second = Export({tray_, device_});
    EXPECT_EQ(DrawingRowCount(), rows);
    EXPECT_EQ(bimRows().ForeignCount(), 0);
    EXPECT_EQ(summary_.failedStatements, 0);
    EXPECT_EQ(summary_.rowsRecord, CBimExportSummary::RowsRecord::unchanged);
    const std::wstring equipment = Handle(device_) + L"-1";
    EXPECT_EQ(TraceLines(second), (Texts{L"表Tbl_InfoFrontEndEq已经存在EqId为" + equipment + L"的数据",
                                         L"表Tbl_CommComponent已存在CompId为" + equipment + L"的记录.",
                                         L"表Tbl_CommTerminal已存在TerId为" + equipment + L"的记录.",
                                         L"表Tbl_IndoorPrtBridge已存在BridgeId为" + Handle(tray_) + L"的记录"}))
        << cad::toUtf8(second);
}

// A copy of the drawing (cp plan.dxf copy.dxf) holds the same handles: its
// export takes none of the first drawing's rows for its own and names
// them; what only the copy has is written, and is the copy's.
TEST_F(CBimExportRowsTest, AnotherDrawingsRowsAreNamedAndLeftAlone)
{
    Export({tray_, device_});
    const Texts first = QueryRows(L"SELECT BridgeId, BridgeName, InstPosition FROM Tbl_IndoorPrtBridge",
                                  {L"BridgeId", L"BridgeName", L"InstPosition"});
    SaveAs(L"copy.dxf");
    const cad::ObjectId added = addTray({0, 1000, 0}, {1000, 1000, 0});
    // Each present key shows its trace line, another drawing's too.
    EXPECT_EQ(TraceLines(Export({tray_, device_, added})).size(), 4u);
    EXPECT_EQ(Sorted(bimRows().ForeignRows()), Sorted(RowsOfDevice(tray_, device_)));
    EXPECT_EQ(bimRows().WrittenCount(), 1);
    EXPECT_EQ(CountRows(L"Tbl_IndoorPrtBridge"), 2);
    EXPECT_EQ(QueryRows(L"SELECT BridgeId, BridgeName, InstPosition FROM Tbl_IndoorPrtBridge WHERE BridgeId = '" +
                            Handle(tray_) + L"'",
                        {L"BridgeId", L"BridgeName", L"InstPosition"}),
              first);
    // Again: the added tray is the copy's now, the rest stays the first drawing's.
    EXPECT_EQ(TraceLines(Export({tray_, device_, added})).size(), 5u);
    EXPECT_EQ(bimRows().ForeignCount(), 4);
    EXPECT_EQ(bimRows().WrittenCount(), 0);
    // And the first drawing meets the copy's row under the handle it holds too.
    SaveAs(L"plan.dxf");
    EXPECT_EQ(TraceLines(Export({tray_, device_, added})).size(), 5u);
    EXPECT_EQ(bimRows().ForeignRows(), (CBimDrawingRows::KeysByTable{{L"Tbl_IndoorPrtBridge", {Handle(added)}}}));
}

// Exported before the drawing has an axis grid, the rows have no position
// and the export names them; exported again once it has one, the drawing's
// rows get their positions.
TEST_F(CBimExportRowsTest, RowsWithoutAPositionGetOneFromALaterExport)
{
    Export({tray_, device_});
    EXPECT_TRUE(summary_.axisGridMissing);
    EXPECT_EQ(Sorted(bimRows().RowsWithoutPosition()),
              Sorted({{L"Tbl_InfoFrontEndEq", {Handle(device_) + L"-1"}}, {L"Tbl_IndoorPrtBridge", {Handle(tray_)}}}));
    EXPECT_EQ(QueryRows(L"SELECT DISTINCT InstPosition FROM Tbl_IndoorPrtBridge", {L"InstPosition"}),
              Texts{kEmptyPoints});

    auto* grid = new OstrelRdAxisGrid();
    grid->HorizontalAxiss({CAxisNameValue(L"1", -1000), CAxisNameValue(L"2", 2000)});
    grid->VerticalAxiss({CAxisNameValue(L"A", -1000), CAxisNameValue(L"B", 1000)});
    const std::wstring gridHandle = Handle(add(grid));
    EXPECT_EQ(TraceLines(Export({tray_, device_})).size(), 4u);
    EXPECT_FALSE(summary_.axisGridMissing);
    EXPECT_EQ(bimRows().FilledCount(), 2);
    EXPECT_TRUE(bimRows().RowsWithoutPosition().empty());
    for (const wchar_t* table : {L"Tbl_IndoorPrtBridge", L"Tbl_InfoFrontEndEq"}) {
        const Texts positions =
            QueryRows(L"SELECT InstPosition FROM " + std::wstring(table), {L"InstPosition"});
        ASSERT_EQ(positions.size(), 1u) << cad::toUtf8(table);
        EXPECT_NE(positions[0].find(L"<point axisHandle=\"" + gridHandle + L"\""), std::wstring::npos)
            << cad::toUtf8(positions[0]);
    }
    EXPECT_EQ(CBimStatementLog::FailedCount(), 0);
}

// A drawing never saved keeps no record: what it writes is written, and
// the export says so through the summary.
TEST_F(CBimExportRowsTest, ADrawingWithoutAFileKeepsNoRecord)
{
    doc_->setFileName(L"Drawing1.dwg", false);
    Export({tray_, device_});
    EXPECT_EQ(DrawingRowCount(), 4);
    EXPECT_EQ(summary_.rowsRecord, CBimExportSummary::RowsRecord::noFile);
}

// A module box with a loop of three devices and one device hung on it
// directly, 2 m apart on one corridor of nodes, each link with two cables.
class CBimExportCablesTest : public CBimExportTest {
protected:
    void SetUp() override
    {
        CBimExportTest::SetUp();
        OstrelRdAxisGrid::rxInit();
        cad::RxClass::buildClassHierarchy();
        doc_->setFileName(cad::fromFsPath(folder_ / "plan.dxf"), true);
        // A grid over the corridor: a cable's location lists its route's points.
        auto* grid = new OstrelRdAxisGrid();
        grid->HorizontalAxiss({CAxisNameValue(L"1", -1000), CAxisNameValue(L"2", 10000)});
        grid->VerticalAxiss({CAxisNameValue(L"A", -1000), CAxisNameValue(L"B", 1000)});
        add(grid);
        CDevice box = RecordOf(L"FAS模块箱", CFasUtil::kFasModuleBoxType);
        box.SubSystemID = 1;
        box.identity = CDeviceIdentity(Handle(addDevice(At(0), {box})), 1);
        CDeviceLoop loop;
        loop.deviceIdentity = box.identity;
        loop.name = L"回路1";
        box.subDevices.push_back(loop);
        ASSERT_TRUE(OstrelDeviceCollection::SetDevice(box));
        for (int place = 1; place <= 4; ++place) {
            CDevice device = RecordOf(L"探测器", 2);
            device.SubSystemID = 1;
            device.identity = CDeviceIdentity(Handle(addDevice(At(place), {device})), 1);
            CDeviceLink link;
            link.childDeviceIdentity = device.identity;
            link.parentDeviceIdentity = box.identity;
            link.parentSubDeviceName = place < 4 ? loop.name : L"";
            link.sequence = static_cast<std::int16_t>(place);
            link.cables = L"ZR-RVS,2x1.5,1;ZR-SYV,75-5,1";
            device.deviceLinks.push_back(link);
            ASSERT_TRUE(OstrelDeviceCollection::SetDevice(device));
            links_.push_back(link);
            ids_.push_back(device.identity.GetObjectId());
        }
        ids_.push_back(box.identity.GetObjectId());
    }
    void TearDown() override
    {
        CTopologyMap::GetInstance().ClearGraph();
        CTopologyMap::GetInstance().SetLoaded(false);
        CBimExportTest::TearDown();
    }

    static cad::Point3d At(int place) { return {place * 2000.0, 0, 0}; }

    // The corridor in metres, written beside the drawing; with the routes
    // of the loop's links stored as the device links dialog stores them
    // (each from the device before it) when asked; cut before the node of
    // that place when asked.
    void SaveTopology(bool withRoutes, int cutBefore = 0)
    {
        CTopologyMap& map = CTopologyMap::GetInstance();
        map.ClearGraph();
        map.ClearMappings();
        map.ClearLinkRoutes();
        map.AppendDrawingMapping(cad::Point3d(0, 0, 0), cad::Point3d(10000, 1000, 0), 1);
        map.SetExtents(0, 10, 0, 1);
        map.CreateGrid();
        for (int place = 0; place <= 4; ++place) {
            const int node = map.AddNode(CNodeData(place * 2.0, 0, 0));
            if (place > 0 && place != cutBefore)
                map.AddEdgeBetween(node - 1, node);
        }
        for (std::size_t n = 0; withRoutes && n < links_.size(); ++n) {
            const CDeviceLink& link = links_[n];
            if (link.parentSubDeviceName.empty())
                continue;
            const cad::ObjectId start = n > 0 ? ids_[n - 1] : link.parentDeviceIdentity.GetObjectId();
            std::wstring error;
            double length = 0;
            ASSERT_TRUE(map.CalculateLinkRoute(link.GetKey(), start, link.childDeviceIdentity.GetObjectId(), {}, false,
                                               false, error, length));
        }
        map.SaveToFile(cad::fromFsPath(folder_ / "plan.tpg"));
        map.ClearGraph();
        CTopologyMap::GetInstance().SetLoaded(false);
    }

    // The number of route points in the location of each link's first cable.
    std::vector<int> RoutePointCounts() const
    {
        std::vector<int> counts;
        for (const CDeviceLink& link : links_) {
            const std::wstring id =
                link.parentDeviceIdentity.ToString() + L"~" + link.childDeviceIdentity.ToString() + L"~0";
            const Texts locations =
                QueryRows(L"SELECT Location FROM Tbl_CommCable WHERE CableId = '" + id + L"'", {L"Location"});
            int points = 0;
            for (std::size_t at = 0; !locations.empty() && (at = locations[0].find(L"<point ", at)) != std::wstring::npos;
                 ++at)
                ++points;
            counts.push_back(locations.size() == 1 ? points : -1);
        }
        CDbConnection::Release();
        return counts;
    }

    // Every row of every table of the BIM database, sorted within its table.
    std::vector<std::string> DatabaseRows() const
    {
        CDbConnection::Release();
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open((folder_ / "bim.db").c_str(), &db), SQLITE_OK);
        std::vector<std::string> tables;
        sqlite3_exec(
            db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name",
            [](void* out, int, char** values, char**) {
                static_cast<std::vector<std::string>*>(out)->push_back(values[0]);
                return 0;
            },
            &tables, nullptr);
        std::vector<std::string> rows;
        for (const std::string& table : tables) {
            const std::size_t first = rows.size();
            sqlite3_exec(
                db, ("SELECT * FROM [" + table + "]").c_str(),
                [](void* out, int count, char** values, char**) {
                    std::string row;
                    for (int i = 0; i < count; ++i)
                        row += std::string(values[i] ? values[i] : "NULL") + "|";
                    static_cast<std::vector<std::string>*>(out)->push_back(row);
                    return 0;
                },
                &rows, nullptr);
            for (std::size_t n = first; n < rows.size(); ++n)
                rows[n] = table + ": " + rows[n];
            std::sort(rows.begin() + static_cast<std::ptrdiff_t>(first), rows.end());
        }
        sqlite3_close(db);
        return rows;
    }

    std::vector<CDeviceLink> links_;
    cad::ObjectIdArray ids_;
};

// Without stored routes every link is searched from the box; a route the
// topology file holds is the link's route (the export never replaced it),
// and only the links without one are searched. Nothing else changes.
TEST_F(CBimExportCablesTest, StoredRoutesAreTakenAndOnlyTheOthersSearched)
{
    SaveTopology(false);
    const std::wstring searchedRun = Export(ids_);
    EXPECT_EQ(RoutePointCounts(), (std::vector<int>{2, 3, 4, 5}));
    // Four links of two cables, each link related to both its ends.
    EXPECT_EQ((std::vector<int>{summary_.cables, summary_.relations, summary_.unreachableLinks}),
              (std::vector<int>{8, 8, 0}));
    EXPECT_FALSE(summary_.topologyMissing);
    std::vector<std::string> searched = DatabaseRows();

    CreateBimDatabase();
    SaveTopology(true);
    const std::wstring storedRun = Export(ids_);
    EXPECT_EQ(RoutePointCounts(), (std::vector<int>{2, 2, 2, 5}));
    std::vector<std::string> stored = DatabaseRows();
    const auto isCable = [](const std::string& row) { return row.rfind("Tbl_CommCable: ", 0) == 0; };
    EXPECT_EQ(std::count_if(stored.begin(), stored.end(), isCable), 8);
    searched.erase(std::remove_if(searched.begin(), searched.end(), isCable), searched.end());
    stored.erase(std::remove_if(stored.begin(), stored.end(), isCable), stored.end());
    EXPECT_EQ(stored, searched);
    EXPECT_EQ(storedRun, searchedRun);
    EXPECT_EQ(CBimStatementLog::FailedCount(), 0);
}

// Without a topology file no cable is written: the links whose cables
// are so left out are counted, links without cables are not.
TEST_F(CBimExportCablesTest, WithoutATopologyFileTheLinksWithCablesAreLeftOutAndCounted)
{
    Export(ids_);
    EXPECT_TRUE(summary_.topologyMissing);
    EXPECT_EQ(summary_.linksLeftOut, 4);
    EXPECT_EQ(CountRows(L"Tbl_CommCable"), 0);
}

// Links to devices beyond a cut of the corridor are noted as the export
// meets them; their cables are written all the same, without a route.
TEST_F(CBimExportCablesTest, LinksTheTopologyDoesNotConnectAreNotedAndTheirCablesGoWithoutRoute)
{
    SaveTopology(false, 3);
    Export(ids_);
    // (In the order the links are collected: not this test's concern.)
    std::sort(unreachable_.begin(), unreachable_.end());
    EXPECT_EQ(unreachable_, (Texts{links_[2].GetKey(), links_[3].GetKey()}));
    EXPECT_EQ(summary_.unreachableLinks, 2);
    EXPECT_EQ(RoutePointCounts(), (std::vector<int>{2, 3, 0, 0}));
    EXPECT_EQ(CountRows(L"Tbl_CommCable"), 8);
    EXPECT_EQ(CBimStatementLog::FailedCount(), 0);
}

TEST(CBimTrayEndIndexTest, FindsTheRunsMeetingAPointAsAPlainScanDoes)
{
    CBimTrayEndIndex index;
    const std::vector<std::pair<cad::Point3d, cad::Point3d>> runs = {
        {{0, 0, 0}, {1000, 0, 0}},          {{1000, 0, 0}, {1000, 500, 0}},  {{0.0009, 0, 0}, {-5, 0, 0}},
        {{1000.00000005, 0, 0}, {9, 9, 0}}, {{1000, 0, 3000}, {1000, 0, 0}}, {{7, 7, 7}, {8, 8, 8}}};
    for (const auto& [start, end] : runs)
        index.Add(start, end);
    // A vertex on a cell border and one of two runs that both meet it.
    EXPECT_EQ(index.Joined({{1000, 0, 0}}), (std::vector<int>{0, 1, 3, 4}));
    EXPECT_EQ(index.Joined({{0.001, 0, 0}}), std::vector<int>{});
    EXPECT_EQ(index.Joined({{8, 8, 8}, {0, 0, 0}}), (std::vector<int>{0, 5}));
}
