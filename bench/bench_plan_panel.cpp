// Cost of one rebuild of the side panel's system relation tree, as the page
// runs it after every change: 500 FAS hosts at the top of FAS, each with 4
// loops, and 9,500 devices on those loops (4 or 5 a loop) — 10,000 block
// devices in all at size 1, four times as many hosts and devices at size 4. A rebuild keeps the branches open that were open: the
// FAS item and every host are open. Measured with the clean-up of dangling
// links (none there, one pass writing every holder back), the device list,
// the fourteen sub-system trees and the expansion restored.

#include "plan/wiring/CSystemRelationPage.h"

#include "EntityBenchSupport.h"

#include "appcommon/CFasUtil.h"
#include "common/drawing/CBlockUtil.h"
#include "entities/device/OstrelDeviceCollection.h"
#include "entities/device/OstrelRDDevice.h"
#include "host/database/entities/Circle.h"
#include "host/platform/CommandLineOutput.h"

using namespace cad;

namespace {

constexpr int kHosts = 500;
constexpr int kLoopsPerHost = 4;
constexpr int kDevices = 10000;
constexpr int kChildrenPerHost = kDevices / kHosts - 1;
// Every device, the FAS hosts' loops and the fourteen sub-systems.
constexpr int kItemsPerHost = kChildrenPerHost + 1 + kLoopsPerHost;
constexpr int kSubSystems = 14;

// Device i: a host when i is a multiple of kChildrenPerHost + 1, else a
// child of the host before it, on the loops in turn.
std::unique_ptr<Database> BuildPanelDrawing(int nDevices)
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
    const ObjectIdArray ids = ms->entityIds();
    CDeviceIdentity host;
    for (int i = 0; i < nDevices; ++i) {
        const int place = i % (kChildrenPerHost + 1);
        CDevice device;
        device.Name = L"设备";
        device.SubSystemID = 1;
        device.DeviceTypeID = place == 0 ? CFasUtil::kFasHostType : 2;
        device.number = CDeviceNumber(L"D", i + 1, 5, L"");
        device.identity = CDeviceIdentity(ids[static_cast<std::size_t>(i)].handle().toString(), 1);
        CDeviceLink link;
        link.childDeviceIdentity = device.identity;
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
            link.parentDeviceIdentity = host;
            link.parentSubDeviceName = L"回路" + std::to_wstring((place - 1) % kLoopsPerHost + 1);
            link.sequence = static_cast<std::int16_t>((place - 1) / kLoopsPerHost + 1);
        }
        device.deviceLinks.push_back(link);
        OstrelDeviceCollection::SetDevices(ids[static_cast<std::size_t>(i)], {device});
    }
    return db;
}

void TreeRebuild(benchmark::State& state)
{
    const int size = static_cast<int>(state.range(0));
    const auto db = BuildPanelDrawing(kDevices * size);
    CSystemRelationPage page;
    page.RefreshTree();
    OstrelTreeCtrl& tree = page.Tree();
    const TreeItem fas = tree.findPath(L"FAS");
    tree.expand(fas);
    for (TreeItem host : tree.children(fas))
        tree.expand(host);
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

} // namespace

BENCHMARK(TreeRebuild)->Arg(1)->Arg(4)->ArgName("size")->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
