// Cost of the device loops, links and trees of the application library on
// a large drawing, and of the overlap search.
//
// The linked drawing at size 1: 50 FAS hosts, each with 4 loops of 25
// devices (5,000 devices on loops), and 13 other sub-systems of 5
// controllers with 14 devices hung on each directly (975 more): 6,025 block
// devices, every top device with a root link; size 4 has four times the
// hosts and controllers (24,100 devices). Measured: the clean-up of invalid
// links (none there, so one pass writing every holder back), the side
// panel's refresh (clean-up, device list, the fourteen trees into a tree
// control in one walk), the fourteen fillers one after the other, the
// system link list, the previous device of every link on the loops, and the
// clean-up after every host was erased by a step still to be undone, behind
// ten steps that moved every other device.
// Each checks its result against what the layout gives (counter
// mismatches).
//
// The overlap search: 50,000 block devices spread uniformly or in clusters;
// the setup checks that a brute-force pairing of every two devices gives
// the same groups.

#include "entities/device/OstrelDeviceCollection.h"
#include "entities/device/OstrelRDDevice.h"

#include "EntityBenchSupport.h"

#include "appcommon/CDeviceUtil.h"
#include "appcommon/CFasUtil.h"
#include "appcommon/CHeldDeviceLinks.h"
#include "appcommon/OstrelTreeCtrl.h"
#include "common/drawing/CBlockUtil.h"
#include "host/database/UndoHistory.h"
#include "host/database/entities/Circle.h"
#include "host/platform/CommandLineOutput.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace cad;

namespace {

constexpr int kFasHosts = 50;
constexpr int kLoopsPerHost = 4;
constexpr int kDevicesPerLoop = 25;
constexpr int kOtherSubSystems[] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
constexpr int kControllersPerSubSystem = 5;
constexpr int kDevicesPerController = 14;
constexpr int kUndoableMoves = 10;

constexpr int kOverlapDevices = 50000;
constexpr double kOverlapDistance = 10.0;

// A new drawing with the device classes and a small symbol.
std::unique_ptr<Database> NewDeviceDrawing(ObjectId& symbol)
{
    OstrelDeviceCollection::rxInit();
    OstrelRDDevice::rxInit();
    auto db = EntityBench::NewDrawing();
    symbol = CBlockUtil::AddBlockDef(L"设备", {new Circle({0, 0, 0}, Vector3d::kZAxis, 1.0)}, db.get());
    // Nothing printed by the measured operations reaches the output.
    setCommandLineSink([](const std::wstring&) {});
    return db;
}

// What a device of the linked drawing is: its sub-system and type, its
// parent (an index, -1 for a top device), loop and sequence, its loops.
struct Plan {
    int subSystem = 1;
    int type = 2;
    int parent = -1;
    std::wstring loop;
    int sequence = 0;
    std::vector<std::wstring> loops;
};

std::vector<Plan> LinkedPlans(int size)
{
    std::vector<Plan> plans;
    for (int h = 0; h < kFasHosts * size; ++h) {
        const int host = static_cast<int>(plans.size());
        Plan hostPlan{1, CFasUtil::kFasHostType, -1, L"", 0, {}};
        for (int l = 0; l < kLoopsPerHost; ++l)
            hostPlan.loops.push_back(L"回路" + std::to_wstring(l + 1));
        plans.push_back(hostPlan);
        for (int l = 0; l < kLoopsPerHost; ++l)
            for (int d = 0; d < kDevicesPerLoop; ++d)
                plans.push_back({1, 2, host, hostPlan.loops[l], d + 1, {}});
    }
    for (const int subSystem : kOtherSubSystems) {
        for (int c = 0; c < kControllersPerSubSystem * size; ++c) {
            const int controller = static_cast<int>(plans.size());
            plans.push_back({subSystem, (subSystem - 1) * 500 + 1, -1, L"", 0, {}});
            for (int d = 0; d < kDevicesPerController; ++d)
                plans.push_back({subSystem, (subSystem - 1) * 500 + 2, controller, L"", d + 1, {}});
        }
    }
    return plans;
}

// The linked drawing: the devices first, then their loops and links, which
// name the holders' handles.
std::unique_ptr<Database> BuildLinkedDrawing(const std::vector<Plan>& plans)
{
    ObjectId symbol;
    auto db = NewDeviceDrawing(symbol);
    EntityBench::FillModelSpace(*db, static_cast<int>(plans.size()), [&](int i) {
        auto* device = new OstrelRDDevice();
        device->Set(symbol, Point3d((i % 100) * 50.0, (i / 100) * 50.0, 0.0), Scale3d(1.0, 1.0, 1.0), 0.0);
        return device;
    });
    ObjectGuard<BlockTableRecord> ms(db->modelSpaceId(), OpenMode::forRead);
    const ObjectIdArray ids = ms->entityIds();
    std::vector<CDeviceIdentity> identities;
    for (const ObjectId& id : ids)
        identities.emplace_back(id.handle().toString(), 1);
    for (std::size_t i = 0; i < plans.size(); ++i) {
        const Plan& plan = plans[i];
        CDevice device;
        device.Name = L"设备";
        device.SubSystemID = plan.subSystem;
        device.DeviceTypeID = plan.type;
        device.number = CDeviceNumber(L"D", static_cast<int>(i) + 1, 4, L"");
        device.identity = identities[i];
        for (const std::wstring& name : plan.loops) {
            CDeviceLoop loop;
            loop.deviceIdentity = identities[i];
            loop.name = name;
            device.subDevices.push_back(loop);
        }
        CDeviceLink link;
        link.childDeviceIdentity = identities[i];
        if (plan.parent >= 0)
            link.parentDeviceIdentity = identities[static_cast<std::size_t>(plan.parent)];
        link.parentSubDeviceName = plan.loop;
        link.sequence = static_cast<std::int16_t>(plan.sequence);
        link.cables = L"RVS,2x1.5,1";
        device.deviceLinks.push_back(link);
        OstrelDeviceCollection::SetDevices(ids[i], {device});
    }
    return db;
}

void CleanInvalidLinks(benchmark::State& state)
{
    const auto db = BuildLinkedDrawing(LinkedPlans(static_cast<int>(state.range(0))));
    for (auto _ : state)
        CFasUtil::CleanInvalidLinks();
}

using Filler = void (*)(OstrelTreeCtrl*, const std::vector<CDevice>&, std::vector<CDeviceLink>&);
constexpr Filler kFillers[] = {&CFasUtil::FillFasTree,         &CFasUtil::FillBasTree,
                               &CFasUtil::FillPdsTree,         &CFasUtil::FillBroadcastTree,
                               &CFasUtil::FillVideoTree,       &CFasUtil::FillDisplayTree,
                               &CFasUtil::FillTicketTree,      &CFasUtil::FillOfficialPhoneTree,
                               &CFasUtil::FillClockTree,       &CFasUtil::FillAccessControlTree,
                               &CFasUtil::FillIntrusionAlarmTree, &CFasUtil::FillInquiryTree,
                               &CFasUtil::FillHelpTree,        &CFasUtil::FillAfcTree};

// The fourteen trees into a new tree control; the number of items.
int FillPanelTree(const std::vector<CDevice>& devices)
{
    OstrelTreeCtrl tree;
    std::vector<CDeviceLink> unused;
    for (const Filler fill : kFillers)
        fill(&tree, devices, unused);
    return tree.count();
}

// The fourteen sub-system items, then every top device with its loops and
// every device below it.
int ExpectedTreeItems(const std::vector<Plan>& plans)
{
    int items = 14;
    for (const Plan& plan : plans)
        items += 1 + static_cast<int>(plan.loops.size());
    return items;
}

// Every link but the root links, all reached from the tops of the trees.
std::size_t ExpectedTreeLinks(const std::vector<Plan>& plans)
{
    return static_cast<std::size_t>(
        std::count_if(plans.begin(), plans.end(), [](const Plan& plan) { return plan.parent >= 0; }));
}

void SetSizeCounters(benchmark::State& state, std::size_t devices, int mismatches)
{
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(devices));
    state.counters["devices"] = static_cast<double>(devices);
    state.counters["mismatches"] = mismatches;
    if (mismatches != 0)
        state.SkipWithError("the result differs from the layout's");
}

void PanelRefresh(benchmark::State& state)
{
    const std::vector<Plan> plans = LinkedPlans(static_cast<int>(state.range(0)));
    const auto db = BuildLinkedDrawing(plans);
    int items = 0;
    for (auto _ : state) {
        CFasUtil::CleanInvalidLinks();
        std::vector<CDevice> devices;
        CDeviceUtil::GetAllDevices(devices);
        OstrelTreeCtrl tree;
        CFasUtil::FillSystemTrees(&tree, devices);
        items = tree.count();
    }
    state.counters["items"] = items;
    SetSizeCounters(state, plans.size(), items == ExpectedTreeItems(plans) ? 0 : 1);
}

void FourteenFillers(benchmark::State& state)
{
    const std::vector<Plan> plans = LinkedPlans(static_cast<int>(state.range(0)));
    const auto db = BuildLinkedDrawing(plans);
    std::vector<CDevice> devices;
    CDeviceUtil::GetAllDevices(devices);
    int items = 0;
    for (auto _ : state)
        items = FillPanelTree(devices);
    state.counters["items"] = items;
    SetSizeCounters(state, devices.size(), items == ExpectedTreeItems(plans) ? 0 : 1);
}

void CollectSystemLinks(benchmark::State& state)
{
    const std::vector<Plan> plans = LinkedPlans(static_cast<int>(state.range(0)));
    const auto db = BuildLinkedDrawing(plans);
    std::vector<CDevice> devices;
    CDeviceUtil::GetAllDevices(devices);
    std::vector<CDeviceLink> treeLinks, otherLinks;
    for (auto _ : state)
        CFasUtil::CollectSystemLinks(devices, treeLinks, otherLinks);
    state.counters["tree links"] = static_cast<double>(treeLinks.size());
    state.counters["other links"] = static_cast<double>(otherLinks.size());
    const bool expected = treeLinks.size() == ExpectedTreeLinks(plans) && otherLinks.empty();
    SetSizeCounters(state, devices.size(), expected ? 0 : 1);
}

// Every link on a loop asks for the device it is fed from (the device
// before it on the loop, the host for the first), as a walk over the links
// does: the holders' links read once for all.
void PreviousDeviceOfEveryLink(benchmark::State& state)
{
    const std::vector<Plan> plans = LinkedPlans(static_cast<int>(state.range(0)));
    const auto db = BuildLinkedDrawing(plans);
    std::vector<CDevice> devices;
    CDeviceUtil::GetAllDevices(devices);
    std::vector<std::size_t> onLoops;
    for (std::size_t i = 0; i < plans.size(); ++i)
        if (!plans[i].loop.empty())
            onLoops.push_back(i);
    int mismatches = 0;
    for (auto _ : state) {
        mismatches = 0;
        const CHeldDeviceLinks held(devices);
        for (const std::size_t i : onLoops) {
            CDeviceIdentity previous;
            CFasUtil::GetPreviousDevice(devices[i].deviceLinks.front(), held, previous);
            const std::size_t feeder = plans[i].sequence == 1 ? static_cast<std::size_t>(plans[i].parent) : i - 1;
            mismatches += previous == devices[feeder].identity ? 0 : 1;
        }
    }
    state.counters["links"] = static_cast<double>(onLoops.size());
    SetSizeCounters(state, devices.size(), mismatches);
}

// The drawing after ten moves of every device but the FAS hosts, each a
// step still to be undone, and then the erasure of the hosts: the link of
// each device on a loop names a parent that undo can bring back (from the
// last step only), so the clean-up keeps every link. It asks about each of
// those links, and the history holds ten states of every other holder.
void CleanUpAfterErasedParents(benchmark::State& state)
{
    const std::vector<Plan> plans = LinkedPlans(static_cast<int>(state.range(0)));
    const auto db = BuildLinkedDrawing(plans);
    const ObjectIdArray ids = ObjectGuard<BlockTableRecord>(db->modelSpaceId(), OpenMode::forRead)->entityIds();
    UndoHistory& history = db->undoHistory();
    history.setEnabled(true);
    for (int move = 0; move < kUndoableMoves; ++move) {
        history.beginGroup(L"MOVE");
        for (std::size_t i = 0; i < plans.size(); ++i) {
            if (plans[i].type != CFasUtil::kFasHostType)
                ObjectGuard<Entity>(ids[i], OpenMode::forWrite)->transformBy(Matrix3d::translation({100.0, 0.0, 0.0}));
        }
        history.endGroup();
    }
    history.beginGroup(L"ERASE");
    std::size_t orphaned = 0;
    for (std::size_t i = 0; i < plans.size(); ++i) {
        if (plans[i].type == CFasUtil::kFasHostType)
            ObjectGuard<Entity>(ids[i], OpenMode::forWrite)->erase();
        else if (!plans[i].loop.empty())
            ++orphaned;
    }
    history.endGroup();
    for (auto _ : state)
        CFasUtil::CleanInvalidLinks();
    std::vector<CDevice> devices;
    CDeviceUtil::GetAllDevices(devices);
    std::size_t linked = 0;
    for (const CDevice& device : devices)
        linked += static_cast<std::size_t>(std::count_if(device.deviceLinks.begin(), device.deviceLinks.end(),
                                                         [](const CDeviceLink& link) { return !link.HasNoParent(); }));
    state.counters["links of erased parents"] = static_cast<double>(orphaned);
    state.counters["undo steps"] = static_cast<double>(history.undoCount());
    SetSizeCounters(state, devices.size(), linked == ExpectedTreeLinks(plans) ? 0 : 1);
}

// Overlapping devices ---------------------------------------------------------

std::vector<Point3d> UniformPositions()
{
    std::mt19937 random(19);
    std::uniform_real_distribution<double> coordinate(0.0, 5600.0);
    std::vector<Point3d> positions;
    for (int i = 0; i < kOverlapDevices; ++i)
        positions.emplace_back(coordinate(random), coordinate(random), 0.0);
    return positions;
}

// 500 clusters of 100 devices within 30 of their centres.
std::vector<Point3d> ClusteredPositions()
{
    std::mt19937 random(19);
    std::uniform_real_distribution<double> centre(0.0, 20000.0);
    std::uniform_real_distribution<double> offset(-30.0, 30.0);
    std::vector<Point3d> positions;
    while (static_cast<int>(positions.size()) < kOverlapDevices) {
        const double x = centre(random), y = centre(random);
        for (int k = 0; k < 100; ++k)
            positions.emplace_back(x + offset(random), y + offset(random), 0.0);
    }
    return positions;
}

// Each group as its sorted member positions' indices, with the position
// and the smallest distance.
struct Group {
    std::vector<std::size_t> members;
    std::size_t first;
    double closest;
    bool operator==(const Group&) const = default;
};

// Every two devices compared: the same greedy grouping over the same order.
std::vector<Group> BruteForceGroups(const std::vector<Point3d>& positions)
{
    const std::size_t n = positions.size();
    std::vector<std::vector<std::size_t>> near(n);
    const double limit = kOverlapDistance * kOverlapDistance;
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i + 1; j < n; ++j) {
            const double dx = positions[i].x - positions[j].x, dy = positions[i].y - positions[j].y;
            if (dx * dx + dy * dy < limit) {
                near[i].push_back(j);
                near[j].push_back(i);
            }
        }
    }
    std::vector<Group> groups;
    std::vector<char> grouped(n, 0);
    for (std::size_t i = 0; i < n; ++i) {
        if (grouped[i] || near[i].empty())
            continue;
        Group group{near[i], i, 1e40};
        group.members.push_back(i);
        std::sort(group.members.begin(), group.members.end());
        for (const std::size_t j : near[i])
            group.closest = std::min(group.closest, std::hypot(positions[i].x - positions[j].x,
                                                               positions[i].y - positions[j].y));
        for (const std::size_t j : group.members)
            grouped[j] = 1;
        groups.push_back(group);
    }
    return groups;
}

// The drawing of the positions, in their order; the ids.
std::unique_ptr<Database> BuildOverlapDrawing(const std::vector<Point3d>& positions, ObjectIdArray& ids)
{
    ObjectId symbol;
    auto db = NewDeviceDrawing(symbol);
    EntityBench::FillModelSpace(*db, static_cast<int>(positions.size()), [&](int i) {
        auto* device = new OstrelRDDevice();
        device->Set(symbol, positions[static_cast<std::size_t>(i)], Scale3d(1.0, 1.0, 1.0), 0.0);
        device->SetDevices(std::vector<CDevice>{CDevice()});
        return device;
    });
    ObjectGuard<BlockTableRecord> ms(db->modelSpaceId(), OpenMode::forRead);
    ids = ms->entityIds();
    return db;
}

// The search's groups in the brute force's terms; stops the program when
// the two disagree.
void CheckAgainstBruteForce(const std::vector<COverlapBlock>& found, const ObjectIdArray& ids,
                            const std::vector<Point3d>& positions)
{
    std::map<ObjectId, std::size_t> indexOf;
    for (std::size_t i = 0; i < ids.size(); ++i)
        indexOf[ids[i]] = i;
    std::vector<Group> searched;
    for (const COverlapBlock& block : found) {
        Group group{{}, 0, block.m_dMinDistance};
        for (const ObjectId& id : block.m_ids)
            group.members.push_back(indexOf.at(id));
        std::sort(group.members.begin(), group.members.end());
        group.first = static_cast<std::size_t>(
            std::find_if(group.members.begin(), group.members.end(),
                         [&](std::size_t i) { return positions[i].isEqualTo(block.m_ptPosition); }) -
            group.members.begin());
        group.first = group.members[group.first];
        searched.push_back(group);
    }
    if (searched != BruteForceGroups(positions)) {
        std::fprintf(stderr, "the overlap search and the brute-force pairing disagree\n");
        std::exit(1);
    }
}

void FindOverlappingDevices(benchmark::State& state, const std::vector<Point3d>& positions)
{
    ObjectIdArray ids;
    const auto db = BuildOverlapDrawing(positions, ids);
    std::vector<COverlapBlock> groups;
    CDeviceUtil::FindOverlappingDevices(ids, kOverlapDistance, groups);
    CheckAgainstBruteForce(groups, ids, positions);
    for (auto _ : state)
        CDeviceUtil::FindOverlappingDevices(ids, kOverlapDistance, groups);
    state.counters["devices"] = static_cast<double>(ids.size());
    state.counters["groups"] = static_cast<double>(groups.size());
}

void BruteForcePairing(benchmark::State& state, const std::vector<Point3d>& positions)
{
    std::size_t groups = 0;
    for (auto _ : state)
        groups = BruteForceGroups(positions).size();
    state.counters["groups"] = static_cast<double>(groups);
}

} // namespace

BENCHMARK(CleanInvalidLinks)->Arg(1)->Arg(4)->ArgName("size")->Unit(benchmark::kMillisecond);
BENCHMARK(CleanUpAfterErasedParents)->Arg(1)->Arg(4)->ArgName("size")->Unit(benchmark::kMillisecond);
BENCHMARK(PanelRefresh)->Arg(1)->Arg(4)->ArgName("size")->Unit(benchmark::kMillisecond);
BENCHMARK(FourteenFillers)->Arg(1)->Arg(4)->ArgName("size")->Unit(benchmark::kMillisecond);
BENCHMARK(CollectSystemLinks)->Arg(1)->Arg(4)->ArgName("size")->Unit(benchmark::kMillisecond);
BENCHMARK(PreviousDeviceOfEveryLink)->Arg(1)->Arg(4)->ArgName("size")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FindOverlappingDevices, uniform, UniformPositions())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FindOverlappingDevices, clustered, ClusteredPositions())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BruteForcePairing, uniform, UniformPositions())->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
