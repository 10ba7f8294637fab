// BIMOutput's passes over a drawing into a SQLite file made from the shipped
// table script, on a memory-backed folder (disk:0, so that the file
// system's syncs do not hide the program's own cost) or in the temporary
// folder on disk (disk:1, as a user's file is).
//
// Size 10: 50 rooms, 500 cabinets holding four devices each, 2,000 device
// entities, 10,000 tray runs and 3,000 elbows, each elbow met by two of the
// runs; size 1 is a tenth of it. "first" writes into empty tables, "again"
// into tables that hold every key already (each insert finds its key and is
// skipped). Counter mismatches: rows that differ from the drawing's count.
//
// BimExportCables: the cables of device links, with routes from the
// topology file beside the drawing. Size 10: 40 FAS module boxes with one loop of
// 25 devices each, 1,000 links of two cables, every host's devices on one
// corridor of nodes 2 m apart; size 1 a tenth of it. With stored:1 the
// topology file holds every link's route from its box, as the export would
// search it; with stored:0 it holds none.

#include "main/shell/MainGlobals.h"
#include "main/topology/bim/CBimConnection.h"
#include "main/topology/bim/CBimExport.h"
#include "main/topology/CStationModel.h"
#include "main/topology/CTopologyMap.h"

#include "BenchDrawing.h"
#include "CorridorBenchSupport.h"
#include "EntityBenchSupport.h"
#include "TrayBenchSupport.h"

#include "common/base/CDbCommand.h"
#include "common/base/CDbConnection.h"
#include "appcommon/CFasUtil.h"

#include "entities/device/OstrelDeviceCollection.h"
#include "entities/device/OstrelRDDevice.h"
#include "entities/device/OstrelRDRoom.h"
#include "entities/device/OstrelRdJiGui.h"
#include "entities/tray/OstrelBridge.h"
#include "entities/tray/OstrelComponent.h"
#include "entities/tray/OstrelElbow.h"
#include "entities/tray/OstrelLink.h"

#include "host/editor/DocumentManager.h"
#include "host/platform/CodePage.h"
#include "host/platform/CommandLineOutput.h"
#include "host/ui/UiDriver.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

using namespace cad;

namespace {

constexpr int kRoomsPerSize = 5;
constexpr int kCabinetsPerRoom = 10;
constexpr int kDevicesPerCabinet = 4;
constexpr int kDeviceEntitiesPerSize = 200;
constexpr int kTraysPerSize = 1000;
constexpr int kElbowsPerSize = 300;
constexpr double kRoomSide = 10000.0;

struct BimDrawing {
    std::unique_ptr<Database> db;
    ObjectIdArray ids;
    int trays = 0;
    int elbows = 0;
    int deviceRecords = 0;
    int cabinetRecords = 0;
};

CDevice Record(const wchar_t* name)
{
    CDevice device;
    device.Name = name;
    device.identity.SetRoomDeviceSequence(1);
    return device;
}

void AddRoomsAndCabinets(Database& db, int size, BimDrawing& drawing)
{
    EntityBench::FillModelSpace(db, kRoomsPerSize * size * (1 + kCabinetsPerRoom), [&](int i) -> Entity* {
        const int room = i / (1 + kCabinetsPerRoom);
        const int place = i % (1 + kCabinetsPerRoom);
        const double x = room * kRoomSide * 1.5;
        if (place == 0)
            return new OstrelRDRoom({{x, 0}, {x + kRoomSide, 0}, {x + kRoomSide, kRoomSide}, {x, kRoomSide}},
                                    {0, 0, 0, 0}, L"机房", ObjectId(), 300, 0.7);
        auto* cabinet = new OstrelRdJiGui({x + place * 800.0, 5000, 0}, 600, 600, 2000, L"机柜", ObjectId(), 300, 0.7);
        std::vector<CDevice> records(kDevicesPerCabinet, Record(L"交换机"));
        for (int n = 0; n < kDevicesPerCabinet; ++n)
            records[static_cast<std::size_t>(n)].identity.SetRoomDeviceSequence(n + 1);
        cabinet->SetDevices(records);
        drawing.cabinetRecords += kDevicesPerCabinet;
        return cabinet;
    });
}

void AddDevices(Database& db, int size, BimDrawing& drawing)
{
    const ObjectId symbol = AddCircleSymbol(L"设备", 50.0, &db);
    EntityBench::FillModelSpace(db, kDeviceEntitiesPerSize * size, [&](int i) -> Entity* {
        auto* device = new OstrelRDDevice();
        device->Set(symbol, Point3d(i * 500.0, -5000, 0), Scale3d(1.0), 0.0);
        device->SetDevices({Record(L"探测器")});
        ++drawing.deviceRecords;
        return device;
    });
}

// Each elbow with the two runs that end at its vertices, then the free runs.
void AddTraysAndElbows(Database& db, int size, BimDrawing& drawing)
{
    drawing.elbows = kElbowsPerSize * size;
    drawing.trays = kTraysPerSize * size;
    EntityBench::FillModelSpace(db, drawing.elbows * 3, [&](int i) -> Entity* {
        const Point3d centre((i / 3) * 3000.0, -20000, 0);
        OstrelElbow elbow(centre, 300, 200, 100, ElbowType(0), 0.0, kPi / 2.0);
        const Point3dArray verts = elbow.GetVerts();
        if (i % 3 == 0)
            return new OstrelElbow(centre, 300, 200, 100, ElbowType(0), 0.0, kPi / 2.0);
        const Point3d& end = verts[static_cast<std::size_t>(i % 3 - 1)];
        return NewBenchTray(end + Vector3d(i % 3 == 1 ? -1000 : 0, i % 3 == 2 ? 1000 : 0, 0), end);
    });
    EntityBench::FillModelSpace(db, drawing.trays - 2 * drawing.elbows, [&](int i) -> Entity* {
        return NewBenchTray(Point3d(i * 1500.0, -40000, 0), Point3d(i * 1500.0 + 1000, -40000, 0));
    });
}

BimDrawing BuildDrawing(int size)
{
    OstrelComponent::rxInit();
    OstrelBridge::rxInit();
    OstrelLink::rxInit();
    OstrelElbow::rxInit();
    OstrelDeviceCollection::rxInit();
    OstrelRDDevice::rxInit();
    OstrelRDRoom::rxInit();
    OstrelRdJiGui::rxInit();
    BimDrawing drawing;
    drawing.db = EntityBench::NewDrawing();
    AddRoomsAndCabinets(*drawing.db, size, drawing);
    AddDevices(*drawing.db, size, drawing);
    AddTraysAndElbows(*drawing.db, size, drawing);
    ObjectGuard<BlockTableRecord> ms(drawing.db->modelSpaceId(), OpenMode::forRead);
    drawing.ids = ms->entityIds();
    return drawing;
}

bool g_onDisk = false;

std::filesystem::path BenchFolder()
{
    const std::filesystem::path shm = "/dev/shm";
    const std::filesystem::path base =
        !g_onDisk && std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
    return base / ("bench-bim-" + std::to_string(::getpid()));
}

int ExecuteSql(const std::wstring& sql)
{
    CDbConnection connection(g_strBimConnectionString);
    connection.Open();
    CDbCommand command(sql, &connection);
    return command.ExecuteNonQuery();
}

int CountRows(const wchar_t* table)
{
    CDbConnection connection(g_strBimConnectionString);
    connection.Open();
    CDbCommand command(std::wstring(L"SELECT COUNT(1) FROM ") + table, &connection);
    return command.ExecuteScalar().ToInteger();
}

// A new, empty file holding the shipped tables, named by the BIM connection.
void NewBimDatabase()
{
    CDbConnection::Release();
    const std::filesystem::path folder = BenchFolder();
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "bim.db";
    std::filesystem::remove(file);
    std::ofstream(file).close();
    g_strBimConnectionString = L"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + fromUtf8(file.string());
    std::ifstream in(WCS_BIM_TABLES_SQL, std::ios::binary);
    const std::string script((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Comment lines go first: they may hold a ";".
    std::string body;
    for (std::size_t line = 0; line < script.size();) {
        std::size_t next = script.find('\n', line);
        next = next == std::string::npos ? script.size() : next + 1;
        if (script.compare(line, 2, "--") != 0)
            body += script.substr(line, next - line);
        line = next;
    }
    for (std::size_t begin = 0, end; (end = body.find(';', begin)) != std::string::npos; begin = end + 1)
        ExecuteSql(fromUtf8(body.substr(begin, end - begin)));
}

// What BIMOutput does after its prompts, over one connection.
void Export(const ObjectIdArray& ids)
{
    CBimConnection connection;
    CBimExport bimExport(connection, {});
    bimExport.WritePlaceholders();
    bimExport.WriteEntities(ids, CStationModel::ReadEntities(ids));
}

int Mismatches(const BimDrawing& drawing)
{
    return (CountRows(L"Tbl_IndoorPrtBridge") != drawing.trays) +
           (CountRows(L"Tbl_IndoorBridgeConn") != drawing.elbows) +
           (CountRows(L"Tbl_PrtRltConn") != 2 * drawing.elbows) +
           (CountRows(L"Tbl_InfoFrontEndEq") != drawing.deviceRecords) +
           (CountRows(L"Tbl_InfoRoomEq") != drawing.cabinetRecords) +
           (CountRows(L"Tbl_CommTerminal") != drawing.deviceRecords + drawing.cabinetRecords);
}

void BimExport(benchmark::State& state)
{
    setCommandLineSink([](const std::wstring&) {});
    UiDriver::install(nullptr);
    const BimDrawing drawing = BuildDrawing(static_cast<int>(state.range(0)));
    const bool again = state.range(1) != 0;
    g_onDisk = state.range(2) != 0;
    NewBimDatabase();
    if (again)
        Export(drawing.ids);
    for (auto _ : state) {
        if (!again) {
            state.PauseTiming();
            NewBimDatabase();
            state.ResumeTiming();
        }
        Export(drawing.ids);
    }
    const int mismatches = Mismatches(drawing);
    state.counters["joints"] = CountRows(L"Tbl_PrtRltConn");
    state.counters["terminals"] = CountRows(L"Tbl_CommTerminal");
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(drawing.ids.size()));
    state.counters["entities"] = static_cast<double>(drawing.ids.size());
    state.counters["mismatches"] = mismatches;
    if (mismatches != 0)
        state.SkipWithError("the tables do not hold one row per object");
    CDbConnection::Release();
    std::filesystem::remove_all(BenchFolder());
}

BENCHMARK(BimExport)
    ->ArgsProduct({{1, 10}, {0, 1}, {0}})
    ->Args({10, 0, 1})
    ->Args({40, 0, 1})
    ->ArgNames({"size", "again", "disk"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

constexpr int kHostsPerSize = 4;
constexpr int kDevicesPerHost = 25;
constexpr int kPlacesPerHost = 1 + kDevicesPerHost;

// The topology: one corridor of nodes through each host's devices, in
// metres, written beside the drawing as the topology commands write it;
// with the links' routes from their boxes when asked.
void SaveCorridors(int hosts, const std::filesystem::path& file, const std::vector<CDeviceLink>& routedLinks)
{
    CTopologyMap& map = CTopologyMap::GetInstance();
    map.ClearLinkRoutes();
    CorridorBench::LayCorridors(hosts, kPlacesPerHost);
    for (const CDeviceLink& link : routedLinks) {
        std::wstring error;
        double length = 0;
        map.CalculateLinkRoute(link.GetKey(), link.parentDeviceIdentity.GetObjectId(),
                               link.childDeviceIdentity.GetObjectId(), {}, false, false, error, length);
    }
    map.SaveToFile(fromUtf8(file.string()));
}

// Hosts and their linked devices, saved to a drawing file with its
// topology file and opened as the current document.
Document* OpenLinkedDrawing(int size, bool storedRoutes)
{
    OstrelDeviceCollection::rxInit();
    OstrelRDDevice::rxInit();
    const int hosts = kHostsPerSize * size;
    auto db = EntityBench::NewDrawing();
    const ObjectId symbol = AddCircleSymbol(L"设备", 1.0, db.get());
    EntityBench::FillModelSpace(*db, hosts * kPlacesPerHost, [&](int i) {
        auto* device = new OstrelRDDevice();
        device->Set(symbol, CorridorBench::Position(i / kPlacesPerHost, i % kPlacesPerHost), Scale3d(1.0), 0.0);
        return device;
    });
    ObjectIdArray ids;
    {
        ObjectGuard<BlockTableRecord> ms(db->modelSpaceId(), OpenMode::forRead);
        ids = ms->entityIds();
    }
    std::vector<CDeviceLink> links;
    for (int h = 0; h < hosts; ++h) {
        const CDeviceIdentity host(ids[static_cast<std::size_t>(h * kPlacesPerHost)].handle().toString(), 1);
        CDevice hostDevice;
        hostDevice.SubSystemID = 1;
        // Every link to a module box is exported, whatever the trees hold.
        hostDevice.DeviceTypeID = CFasUtil::kFasModuleBoxType;
        hostDevice.identity = host;
        CDeviceLoop loop;
        loop.deviceIdentity = host;
        loop.name = L"回路1";
        hostDevice.subDevices.push_back(loop);
        OstrelDeviceCollection::SetDevices(ids[static_cast<std::size_t>(h * kPlacesPerHost)], {hostDevice});
        for (int d = 0; d < kDevicesPerHost; ++d) {
            const ObjectId id = ids[static_cast<std::size_t>(h * kPlacesPerHost + d + 1)];
            CDevice device;
            device.SubSystemID = 1;
            device.DeviceTypeID = 2;
            device.identity = CDeviceIdentity(id.handle().toString(), 1);
            CDeviceLink link;
            link.childDeviceIdentity = device.identity;
            link.parentDeviceIdentity = host;
            link.parentSubDeviceName = loop.name;
            link.sequence = static_cast<std::int16_t>(d + 1);
            link.cables = L"ZR-RVS,2x1.5,1;ZR-SYV,75-5,1";
            device.deviceLinks.push_back(link);
            OstrelDeviceCollection::SetDevices(id, {device});
            if (storedRoutes)
                links.push_back(link);
        }
    }
    const std::filesystem::path folder = BenchFolder();
    std::filesystem::create_directories(folder);
    SaveCorridors(hosts, folder / "linked.tpg", links);
    db->saveAs(fromUtf8((folder / "linked.dxf").string()));
    DocumentManager::instance().closeAll();
    Document* doc = nullptr;
    DocumentManager::instance().openDocument(fromUtf8((folder / "linked.dxf").string()), &doc);
    DocumentManager::instance().lockDocument(doc);
    return doc;
}

void BimExportCables(benchmark::State& state)
{
    setCommandLineSink([](const std::wstring&) {});
    UiDriver::install(nullptr);
    const int size = static_cast<int>(state.range(0));
    g_onDisk = state.range(2) != 0;
    Document* doc = OpenLinkedDrawing(size, state.range(3) != 0);
    ObjectIdArray ids;
    {
        ObjectGuard<BlockTableRecord> ms(doc->database()->modelSpaceId(), OpenMode::forRead);
        ids = ms->entityIds();
    }
    const bool again = state.range(1) != 0;
    NewBimDatabase();
    if (again)
        Export(ids);
    for (auto _ : state) {
        if (!again) {
            state.PauseTiming();
            NewBimDatabase();
            state.ResumeTiming();
        }
        Export(ids);
    }
    const int links = kHostsPerSize * size * kDevicesPerHost;
    state.counters["cables"] = CountRows(L"Tbl_CommCable");
    state.counters["relations"] = CountRows(L"Tbl_TxCableRltTer");
    const int mismatches = (CountRows(L"Tbl_CommCable") != 2 * links) + (CountRows(L"Tbl_CommCableCore") != 2 * links) +
                           (CountRows(L"Tbl_TxCableRltTer") != 2 * links);
    state.SetItemsProcessed(state.iterations() * links);
    state.counters["links"] = links;
    state.counters["mismatches"] = mismatches;
    if (mismatches != 0)
        state.SkipWithError("the tables do not hold two cables, two cores and two relations per link");
    DocumentManager::instance().unlockDocument(doc);
    DocumentManager::instance().closeAll();
    CTopologyMap::GetInstance().ClearGraph();
    CDbConnection::Release();
    std::filesystem::remove_all(BenchFolder());
}

BENCHMARK(BimExportCables)
    ->ArgsProduct({{1, 10}, {0, 1}, {0}, {0}})
    ->Args({10, 0, 1, 1})
    ->Args({40, 0, 1, 1})
    ->ArgNames({"size", "again", "disk", "stored"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

} // namespace

BENCHMARK_MAIN();
