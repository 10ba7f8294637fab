// The side panel's system relation tree, at size 1 and 4 (see
// docs/plan-panel.md for the figures):
// - TreeRebuild: one whole rebuild, as the refresh button and a drawing
//   activated run it: 500 FAS hosts at the top of FAS, each with 4 loops,
//   and 9,500 devices on those loops (4 or 5 a loop) — 10,000 block devices
//   in all at size 1, four times as many at size 4. The FAS item and every
//   host are open and stay open. Measured with the clean-up of dangling
//   links (none there, nothing written), the device list, the fourteen
//   sub-system trees and the expansion restored.
// - LinkLoop: one linking action of the page on a station (5 controllers
//   at the top of FAS with 34 loops between them and 5,000 detectors on
//   the loops at size 1; 20 controllers, 136 loops and 20,000 detectors at
//   size 4): the detectors of the last loop (147) linked onto it with the
//   checks the page makes, then the panel's rows updated.
// - DeviceEditUpdate: the rows updated after one device of that station
//   changes its number, as after an edit of a cabinet's devices.
// - OpenDrawing: a drawing without proxies and without devices (25,000
//   mixed entities at size 1, 100,000 at size 4) read from its file, then
//   the proxies given back their classes as five modules registering them
//   ask.

#include "plan/wiring/CSystemRelationPage.h"

#include "EntityBenchSupport.h"

#include "appcommon/CFasUtil.h"
#include "common/drawing/CBlockUtil.h"
#include "entities/device/OstrelDeviceCollection.h"
#include "entities/device/OstrelRDDevice.h"
#include "host/database/ProxyConverter.h"
#include "host/database/entities/Circle.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/Text.h"
#include "host/platform/CommandLineOutput.h"

#include <filesystem>

#include <unistd.h>

using namespace cad;

namespace {

constexpr int kHosts = 500;
constexpr int kLoopsPerHost = 4;
constexpr int kDevices = 10000;
constexpr int kChildrenPerHost = kDevices / kHosts - 1;
// Every device, the FAS hosts' loops and the fourteen sub-systems.
constexpr int kItemsPerHost = kChildrenPerHost + 1 + kLoopsPerHost;
constexpr int kSubSystems = 14;

// A drawing of block devices, records not yet set; their ids in order.
std::unique_ptr<Database> BuildDeviceDrawing(int nDevices, ObjectIdArray& ids)
{
    OstrelDeviceCollection::rxInit();
    OstrelRDDevice::rxInit();
    auto db = EntityBench::NewDrawing();
    const ObjectId symbol = CBlockUtil::AddBlockDef(L"设备", {new Circle({0, 0, 0}, Vector3d::kZAxis, 1.0)}, db.get());
    setCommandLineSink([](const std::wstring&) {});
    EntityBench::FillModelSpace(*db, nDevices, [&](int i) {
        auto* device = new OstrelRDDevice();
        device->Set(symbol, Point3d((i % 100) * 50.0, (i / 100) * 50.0, 0.0), Scale3d(1.0, 1.0, 1.0), 0.0);
        return device;
    });
    ObjectGuard<BlockTableRecord> ms(db->modelSpaceId(), OpenMode::forRead);
    ids = ms->entityIds();
    return db;
}

CDevice NewDevice(const ObjectId& id, int nType, int nNumber)
{
    CDevice device;
    device.Name = L"设备";
    device.SubSystemID = 1;
    device.DeviceTypeID = nType;
    device.number = CDeviceNumber(L"D", nNumber, 5, L"");
    device.identity = CDeviceIdentity(id.handle().toString(), 1);
    return device;
}

CDeviceLink LinkOf(const CDevice& child, const CDeviceIdentity& parent, const std::wstring& loopName, int nSequence)
{
    CDeviceLink link;
    link.childDeviceIdentity = child.identity;
    link.parentDeviceIdentity = parent;
    link.parentSubDeviceName = loopName;
    link.sequence = static_cast<std::int16_t>(nSequence);
    return link;
}

// Device i: a host when i is a multiple of kChildrenPerHost + 1, else a
// child of the host before it, on the loops in turn.
std::unique_ptr<Database> BuildPanelDrawing(int nDevices)
{
    ObjectIdArray ids;
    auto db = BuildDeviceDrawing(nDevices, ids);
    CDeviceIdentity host;
    for (int i = 0; i < nDevices; ++i) {
        const int place = i % (kChildrenPerHost + 1);
        CDevice device = NewDevice(ids[static_cast<std::size_t>(i)], place == 0 ? CFasUtil::kFasHostType : 2, i + 1);
        CDeviceLink link = LinkOf(device, CDeviceIdentity(), L"", 0);
        if (place == 0) {
            host = device.identity;
            for (int l = 1; l <= kLoopsPerHost; ++l) {
                CDeviceLoop loop;
                loop.deviceIdentity = host;
                loop.name = L"回路" + std::to_wstring(l);
                loop.type = L"Loop";
                device.subDevices.push_back(loop);
            }
        } else {
            link = LinkOf(device, host, L"回路" + std::to_wstring((place - 1) % kLoopsPerHost + 1),
                          (place - 1) / kLoopsPerHost + 1);
        }
        device.deviceLinks.push_back(link);
        OstrelDeviceCollection::SetDevices(ids[static_cast<std::size_t>(i)], {device});
    }
    return db;
}

// The page built, its FAS item and the items below it open.
void ShowFasItems(CSystemRelationPage& page)
{
    page.RefreshTree();
    OstrelTreeCtrl& tree = page.Tree();
    const TreeItem fas = tree.findPath(L"FAS");
    tree.expand(fas);
    for (TreeItem controller : tree.children(fas))
        tree.expand(controller);
}

void TreeRebuild(benchmark::State& state)
{
    const int size = static_cast<int>(state.range(0));
    const auto db = BuildPanelDrawing(kDevices * size);
    CSystemRelationPage page;
    ShowFasItems(page);
    OstrelTreeCtrl& tree = page.Tree();
    for (auto _ : state)
        page.RefreshTree();
    const int expectedItems = kSubSystems + kHosts * size * kItemsPerHost;
    state.SetItemsProcessed(state.iterations() * kDevices * size);
    state.counters["items"] = static_cast<double>(tree.count());
    state.counters["expanded"] = static_cast<double>(page.ExpandedKeys().size());
    const int mismatches = (tree.count() == expectedItems ? 0 : 1) +
                           (static_cast<int>(page.ExpandedKeys().size()) == 1 + kHosts * size ? 0 : 1);
    state.counters["mismatches"] = mismatches;
    if (mismatches != 0)
        state.SkipWithError("the rebuilt tree differs from the layout's");
    setWorkingDatabase(nullptr);
}

// The station: controllers first (each at the top of FAS with its loops),
// then the detectors, loop k holding the k-th run of them; every loop
// linked but the last.
constexpr int kStationControllers = 5;
constexpr int kStationLoops = 34;
constexpr int kStationDetectors = 5000;

struct Station {
    std::unique_ptr<Database> db;
    std::vector<CDevice> controllers;
    std::vector<CDevice> detectors;
    int nLoops = 0;
    int nPerLoop = 0;

    std::wstring LoopName(int k) const { return L"回路" + std::to_wstring(k + 1); }
    const CDevice& ControllerOfLoop(int k) const { return controllers[static_cast<std::size_t>(k) % controllers.size()]; }
    // The detectors of loop k, unlinked.
    std::vector<CDevice> DetectorsOf(int k) const
    {
        return {detectors.begin() + k * nPerLoop, detectors.begin() + (k + 1) * nPerLoop};
    }
};

Station BuildStation(int size)
{
    Station station;
    const int nControllers = kStationControllers * size;
    station.nLoops = kStationLoops * size;
    station.nPerLoop = kStationDetectors / kStationLoops;
    ObjectIdArray ids;
    station.db = BuildDeviceDrawing(nControllers + kStationDetectors * size, ids);
    for (int c = 0; c < nControllers; ++c) {
        CDevice controller = NewDevice(ids[static_cast<std::size_t>(c)], CFasUtil::kFasHostType, c + 1);
        controller.deviceLinks.push_back(LinkOf(controller, CDeviceIdentity(), L"", 0));
        station.controllers.push_back(controller);
    }
    for (int k = 0; k < station.nLoops; ++k) {
        CDeviceLoop loop;
        loop.deviceIdentity = station.controllers[static_cast<std::size_t>(k % nControllers)].identity;
        loop.name = station.LoopName(k);
        loop.type = L"Loop";
        station.controllers[static_cast<std::size_t>(k % nControllers)].subDevices.push_back(loop);
    }
    for (const CDevice& controller : station.controllers)
        OstrelDeviceCollection::SetDevices(ObjectId::fromOldId(controller.identity.GetOldId()), {controller});
    for (std::size_t i = static_cast<std::size_t>(nControllers); i < ids.size(); ++i)
        station.detectors.push_back(NewDevice(ids[i], 2, static_cast<int>(i) + 1));
    for (int k = 0; k + 1 < station.nLoops; ++k) {
        int nSequence = 1;
        for (CDevice detector : station.DetectorsOf(k)) {
            detector.deviceLinks.push_back(
                LinkOf(detector, station.ControllerOfLoop(k).identity, station.LoopName(k), nSequence++));
            OstrelDeviceCollection::SetDevices(ObjectId::fromOldId(detector.identity.GetOldId()), {detector});
        }
    }
    for (const CDevice& detector : station.DetectorsOf(station.nLoops - 1))
        OstrelDeviceCollection::SetDevices(ObjectId::fromOldId(detector.identity.GetOldId()), {detector});
    return station;
}


int ChildrenOfLastLoop(CSystemRelationPage& page, const Station& station)
{
    OstrelTreeCtrl& tree = page.Tree();
    for (TreeItem controller : tree.children(tree.findPath(L"FAS")))
        for (TreeItem loop : tree.children(controller))
            if (tree.itemText(loop) == station.LoopName(station.nLoops - 1) &&
                tree.GetItemRecord(loop).m_strText == station.ControllerOfLoop(station.nLoops - 1).identity.ToString())
                return static_cast<int>(tree.children(loop).size());
    return -1;
}

void LinkLoop(benchmark::State& state)
{
    const int size = static_cast<int>(state.range(0));
    const Station station = BuildStation(size);
    const int last = station.nLoops - 1;
    const std::vector<CDevice> unlinked = station.DetectorsOf(last);
    CSystemRelationPage page;
    ShowFasItems(page);
    int linked = 0, shown = 0;
    for (auto _ : state) {
        CSystemRelationPage::LinkTarget target =
            page.PrepareLink(station.ControllerOfLoop(last).identity, station.LoopName(last), 1);
        linked = 0;
        for (const CDevice& detector : unlinked)
            linked += CSystemRelationPage::LinkIfAllowed(detector, target) ? 1 : 0;
        page.UpdateTree();
        state.PauseTiming();
        shown = ChildrenOfLastLoop(page, station);
        for (const CDevice& detector : unlinked)
            OstrelDeviceCollection::SetDevices(ObjectId::fromOldId(detector.identity.GetOldId()), {detector});
        page.UpdateTree();
        state.ResumeTiming();
    }
    state.counters["linked"] = linked;
    state.counters["items"] = static_cast<double>(page.Tree().count());
    if (linked != station.nPerLoop || shown != station.nPerLoop)
        state.SkipWithError("the loop's detectors were not all linked and shown");
    setWorkingDatabase(nullptr);
}

void DeviceEditUpdate(benchmark::State& state)
{
    const int size = static_cast<int>(state.range(0));
    const Station station = BuildStation(size);
    CSystemRelationPage page;
    ShowFasItems(page);
    CDevice edited = station.DetectorsOf(0).front();
    edited.deviceLinks.push_back(LinkOf(edited, station.ControllerOfLoop(0).identity, station.LoopName(0), 1));
    const ObjectId id = ObjectId::fromOldId(edited.identity.GetOldId());
    int nNumber = 0;
    for (auto _ : state) {
        edited.number = CDeviceNumber(L"E", ++nNumber % 2 + 1, 5, L"");
        OstrelDeviceCollection::SetDevices(id, {edited});
        page.UpdateTree();
    }
    const std::wstring expected = edited.GetNameAndNumber();
    OstrelTreeCtrl& tree = page.Tree();
    const TreeItem loop = tree.children(tree.children(tree.findPath(L"FAS")).front()).front();
    if (tree.itemText(tree.children(loop).front()) != expected)
        state.SkipWithError("the edited device's row does not show its number");
    state.counters["items"] = static_cast<double>(tree.count());
    setWorkingDatabase(nullptr);
}

constexpr int kOpenEntities = 25000;
constexpr int kRegisteringModules = 5;

std::filesystem::path WriteOpenDrawing(int nEntities)
{
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("bench_plan_panel_" + std::to_string(::getpid()) + "_" +
                                        std::to_string(nEntities) + ".dxf");
    Database db;
    EntityBench::FillModelSpace(db, nEntities, [&](int i) -> Entity* {
        const Point3d at((i % 400) * 10.0, (i / 400) * 10.0, 0.0);
        Entity* e = nullptr;
        switch (i % 3) {
        case 0: e = new Line(at, at + Vector3d(7.5, 3.25, 0.0)); break;
        case 1: e = new Circle(at, Vector3d::kZAxis, 1.5); break;
        default: e = new Text(at, L"弱电桥架 " + std::to_wstring(i), ObjectId(), 2.5); break;
        }
        e->setDatabaseDefaults(&db);
        return e;
    });
    db.saveAs(path.wstring());
    return path;
}

void OpenDrawing(benchmark::State& state)
{
    const int size = static_cast<int>(state.range(0));
    const std::filesystem::path path = WriteOpenDrawing(kOpenEntities * size);
    int restored = 0;
    for (auto _ : state) {
        Database db(false, true);
        if (db.readDwgFile(path.wstring()) != Status::ok) {
            state.SkipWithError("the drawing was not read");
            break;
        }
        for (int m = 0; m < kRegisteringModules; ++m)
            restored += ProxyConverter::fromProxies();
    }
    state.counters["restored"] = restored;
    state.SetItemsProcessed(state.iterations() * kOpenEntities * size);
    std::filesystem::remove(path);
}

} // namespace

BENCHMARK(TreeRebuild)->Arg(1)->Arg(4)->ArgName("size")->Unit(benchmark::kMillisecond);
BENCHMARK(LinkLoop)->Arg(1)->Arg(4)->ArgName("size")->Unit(benchmark::kMillisecond);
BENCHMARK(DeviceEditUpdate)->Arg(1)->Arg(4)->ArgName("size")->Unit(benchmark::kMillisecond);
BENCHMARK(OpenDrawing)->Arg(1)->Arg(4)->ArgName("size")->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
