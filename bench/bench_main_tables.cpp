// ListWcQuantities' passes over a generated floor: devices in a grid (ten
// kinds, a quarter of them linked to a controller by a routed cable),
// straight trays with an elbow at every other one, conduits between the
// devices. Argument: devices (5,000 and 20,000, the latter the quarter's
// fourfold); trays and fittings together are a quarter of the devices,
// conduits a half, routed links a quarter. The region holds the whole floor.
//
// The result is checked before timing: the device rows must sum to the
// device count and the cable row to the routed links' lengths; a
// difference is reported in the counter "mismatches".

#include "main/tables/CMaterialItem.h"
#include "main/tables/CMaterialTableUtil.h"
#include "main/tables/CMaterialTableXData.h"
#include "main/topology/CTopologyMap.h"

#include "appcommon/AppCommonGlobals.h"
#include "appcommon/projectdb/CDevice.h"
#include "common/drawing/CDwgScaleUtil.h"
#include "common/drawing/CEntityUtil.h"
#include "common/geometry/CPolylineUtil.h"
#include "entities/device/OstrelCablePath.h"
#include "entities/device/OstrelDeviceCollection.h"
#include "entities/device/OstrelRDDevice.h"
#include "entities/device/OstrelRdJiGui.h"
#include "entities/device/OstrelWcDimension.h"
#include "entities/device/OstrelLeadSymbol.h"
#include "entities/device/OstrelDeviceRect.h"
#include "entities/tray/OstrelBridge.h"
#include "entities/tray/OstrelComponent.h"
#include "entities/tray/OstrelElbow.h"
#include "entities/tray/OstrelLink.h"
#include "host/base/RxClass.h"
#include "host/database/BlockTableRecord.h"
#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/Polyline.h"
#include "host/editor/CommandLine.h"
#include "host/editor/Document.h"
#include "host/editor/DocumentManager.h"
#include "host/platform/Path.h"

#include "BenchDrawing.h"
#include "TrayBenchSupport.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <numbers>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr double kTakeOffPitch = 2000.0;   // between devices, drawing units (mm)
// Follows from the two nodes in BuildTakeOffFloor: from (0, 0) to (15, 20) is the root of 225 +
// 400, which is 25. Moving a node means changing this value too.
constexpr double kRouteLength = 25.0;      // metres of every routed link
constexpr int kTakeOffKinds = 10;

// The region is owned here and is never added to the drawing. The document is only pointed to and
// is closed through the document manager. The folder stays on disk until the benchmark removes it.
struct TakeOffFloor {
    std::filesystem::path folder;
    cad::Document* doc = nullptr;
    std::unique_ptr<cad::Polyline> region;
    int links = 0;
};

// Must run before BuildTakeOffFloor creates entities. The hierarchy is built last, when all the
// classes are registered.
void RegisterTakeOffClasses()
{
    OstrelComponent::rxInit();
    OstrelBridge::rxInit();
    OstrelLink::rxInit();
    OstrelElbow::rxInit();
    OstrelCablePath::rxInit();
    OstrelDeviceCollection::rxInit();
    OstrelRDDevice::rxInit();
    OstrelRdJiGui::rxInit();
    OstrelWcDimension::rxInit();
    OstrelLeadSymbol::rxInit();
    OstrelDeviceRect::rxInit();
    cad::RxClass::buildClassHierarchy();
}

// Writes a catalogue of one cable. Its name and specification must stay equal to those in the
// links' cable text, "RVS,2x1.5,2". The formula multiplies the quantity by the number of cables,
// so a link of 25 m with two cables counts 50 m.
void MakeCableCatalog(const std::filesystem::path& path)
{
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db,
                 "CREATE TABLE Cable (CableID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT, MaterialName TEXT, "
                 "Spec TEXT, Unit TEXT, Formula TEXT, Remark TEXT, Enabled TEXT);"
                 "INSERT INTO Cable (Name, MaterialName, Spec, Unit, Formula, Remark, Enabled) VALUES "
                 "('RVS', '双绞线', '2x1.5', '米', '[数量]*[根数]', '', '1');",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// Only the material name depends on i: devices 3 and 13 are both of kind 3. The same i gives the
// same record again, which the linking loop relies on when it sets a device's record a second
// time.
CDevice TakeOffDevice(int i)
{
    CDevice device;
    device.Name = L"设备";
    device.MaterialName = L"设备" + std::to_wstring(i % kTakeOffKinds);
    device.Spec = L"S";
    device.Unit = L"个";
    device.DeviceCatalog = L"消防";
    return device;
}

void BuildTakeOffFloor(TakeOffFloor& floor, int devices)
{
    // The process id and the device count keep the folders of parallel processes and of the two
    // arguments apart.
    floor.folder = std::filesystem::temp_directory_path() /
                   ("bench-takeoff-" + std::to_string(::getpid()) + "-" + std::to_string(devices));
    // A folder left by an earlier process with the same id is cleared, so that the catalogue's
    // table is created in a new file.
    std::filesystem::remove_all(floor.folder);
    std::filesystem::create_directories(floor.folder);
    MakeCableCatalog(floor.folder / "WeakCurrent.db");
    // A global that outlives the floor, so the benchmark clears it before it removes the folder.
    g_strDatabasePath = cad::fromFsPath(floor.folder / "WeakCurrent.db");

    floor.doc = cad::DocumentManager::instance().newDocument();
    // Changes need the document locked, as a command holds it.
    cad::DocumentManager::instance().lockDocument(floor.doc);
    floor.doc->setFileName(cad::fromFsPath(floor.folder / "plan.dxf"), true);
    cad::Database* db = floor.doc->database();
    cad::setWorkingDatabase(db);
    CDwgScaleUtil::SetScale(1, 100, db);
    const cad::ObjectId symbol = AddCircleSymbol(L"设备符号", 300.0, db);
    // 5,000 devices give 71 columns, the root of 70.7 rounded up. Device 100 is then in column 29
    // of row 1, at (58,000, 2,000).
    const int side = static_cast<int>(std::ceil(std::sqrt(devices)));
    cad::ObjectIdArray deviceIds;
    {
        cad::ObjectGuard<cad::BlockTableRecord> space(db->modelSpaceId(), cad::OpenMode::forWrite);
        for (int i = 0; i < devices; ++i) {
            const cad::Point3d at((i % side) * kTakeOffPitch, (i / side) * kTakeOffPitch, 0);
            auto* device = new OstrelRDDevice();
            device->Set(symbol, at, cad::Scale3d(1.0), 0.0);
            device->SetDevices({TakeOffDevice(i)});
            deviceIds.push_back(AppendBenchEntity(space.object(), device));
            // Multiples of eight get a straight tray and the numbers halfway between an elbow: 625
            // of each for 5,000 devices. A tray is 1,500 long against a pitch of 2,000, so it ends
            // before the next device's column.
            if (i % 8 == 0) {
                const cad::Point3d trayStart = at + cad::Vector3d(0, 500, 3000);
                OstrelBridge* tray = NewBenchTray(trayStart, trayStart + cad::Vector3d(1500, 0, 0));
                tray->SetMaterialName(L"金属线槽");
                tray->SetSpec(L"200*100");
                tray->SetFormula(L"[数量]");
                AppendBenchEntity(space.object(), tray);
            } else if (i % 8 == 4) {
                auto* elbow = new OstrelElbow(at + cad::Vector3d(0, 500, 3000), 300, 200, 100, kElbowLevel, 0,
                                              std::numbers::pi / 2);
                elbow->SetSpec(L"200*100");
                AppendBenchEntity(space.object(), elbow);
            }
            // Odd devices get a conduit to the next column's place, 2,000 units to the right. In
            // the last column it runs past the grid by one pitch, which the region has to cover.
            if (i % 2 == 1) {
                auto* pipe = new OstrelCablePath();
                pipe->SetVerts({{at.x, at.y}, {at.x + kTakeOffPitch, at.y}});
                pipe->SetBulges({0.0, 0.0});
                pipe->SetElevation(0);
                pipe->SetFormula(L"[数量]");
                pipe->SetPipeCount(1);
                pipe->SetSpec(L"SC20");
                pipe->SetMaterialName(L"焊接钢管");
                pipe->SetUnit(L"米");
                AppendBenchEntity(space.object(), pipe);
            }
        }
    }
    // Every fourth device (but the controller, device 0) is linked to device
    // 0, with a route of its own in the topology beside the drawing.
    CTopologyMap map;
    map.ClearGraph();
    map.SetExtents(0, 100, 0, 100);
    map.CreateGrid();
    // The only edge of the graph. The routes below name its ends as nodes 0 and 1, so these two
    // must stay the first nodes added.
    map.AddEdgeBetween(map.AddNode(CNodeData(0, 0, 0)), map.AddNode(CNodeData(15, 20, 0)));
    const std::wstring controller = CEntityUtil::GetHandleString(deviceIds.front());
    // For 5,000 devices this runs from 4 to 4,996 and makes 1,249 links, one less than a quarter
    // because device 0 is the controller.
    for (int i = 4; i < devices; i += 4) {
        CDevice child = TakeOffDevice(i);
        child.identity = CDeviceIdentity(CEntityUtil::GetHandleString(deviceIds[i]), 0);
        CDeviceLink link;
        link.parentDeviceIdentity = CDeviceIdentity(controller, 0);
        // Both identities are set before GetKey is called, since the route is filed under the
        // link's key.
        link.childDeviceIdentity = child.identity;
        link.parentSubDeviceName = L"回路1";
        link.cables = L"RVS,2x1.5,2";
        child.deviceLinks = {link};
        // Sets the record anew, now with its identity and link. The entity still holds one device
        // of the same kind, so the expected device sum stays the device count.
        OstrelDeviceCollection::SetDevices(deviceIds[i], {child});
        std::wstring error;
        double length = 0;
        map.CalculateNodeRoute(link.GetKey(), 0, 1, {}, false, error, length);
        ++floor.links;
    }
    // Same folder and base name as plan.dxf, which ties the topology to the drawing.
    map.SaveToFile(cad::fromFsPath(floor.folder / "plan.tpg"));
    // With 71 columns this is 143,000. The last column is at 140,000 and its conduits end at
    // 142,000, so they still lie inside.
    const double extent = side * kTakeOffPitch + 1000;
    floor.region.reset(CPolylineUtil::NewPolyline(
        cad::Point2dArray{{-1000, -1000}, {extent, -1000}, {extent, extent}, {-1000, extent}}, true));
}

// Used both for the check and for the timed loop, so what is checked is what is measured. The list
// starts empty on each call, so no quantities add up across passes.
std::vector<CMaterialItem> RunTakeOffPasses(const cad::Polyline* region)
{
    std::vector<CMaterialItem> items;
    CMaterialTableUtil::StatRegion(region, CMaterialTableXData(), items);
    CMaterialTableUtil::SortItems(items, ItemSortMode::asSettings);
    return items;
}

// Returns 0 to 2, one for each sum that is off. Rows of other kinds, such as trays and conduits,
// are passed over. For 1,249 links the cable sum must be 1,249 * 25 * 2 = 62,450; the factor 2 is
// the number of cables in each link.
int TakeOffMismatches(const std::vector<CMaterialItem>& items, int devices, int links)
{
    double deviceSum = 0, cableSum = 0;
    for (const CMaterialItem& item : items) {
        if (item.m_strKind == L"设备")
            deviceSum += item.m_dQuantity;
        else if (item.m_strKind == L"线缆")
            cableSum += item.m_dQuantity;
    }
    return (std::fabs(deviceSum - devices) > 1e-6 ? 1 : 0) +
           (std::fabs(cableSum - links * kRouteLength * 2) > 1e-6 ? 1 : 0);
}

void BM_ListWcQuantitiesPasses(benchmark::State& state)
{
    const int devices = static_cast<int>(state.range(0));
    RegisterTakeOffClasses();
    cad::CommandLine::instance().setStandardOutput(false);
    TakeOffFloor floor;
    BuildTakeOffFloor(floor, devices);
    // One untimed run over the finished floor gives the counter; the timed passes are not compared
    // again.
    const int mismatches = TakeOffMismatches(RunTakeOffPasses(floor.region.get()), devices, floor.links);
    std::size_t rows = 0;
    for (auto _ : state) {
        const std::vector<CMaterialItem> items = RunTakeOffPasses(floor.region.get());
        rows = items.size();
        benchmark::DoNotOptimize(rows);
    }
    state.SetItemsProcessed(state.iterations() * devices);
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["links"] = floor.links;
    state.counters["mismatches"] = mismatches;
    // The lock taken in BuildTakeOffFloor is held through all the passes and released here, before
    // the documents are closed. The folder goes last, after the drawing is closed and the database
    // path is cleared.
    cad::DocumentManager::instance().unlockDocument(floor.doc);
    cad::DocumentManager::instance().closeAll();
    cad::setWorkingDatabase(nullptr);
    g_strDatabasePath.clear();
    std::filesystem::remove_all(floor.folder);
}

BENCHMARK(BM_ListWcQuantitiesPasses)->Arg(5000)->Arg(20000)->ArgName("devices")->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
