// Cost of one JoinDeviceToBridgeAndCurve run on floors of 1,000 and 4,000
// devices (1x and 4x) between 200 and 800 tray runs that 10,000 and 40,000
// pipes already cross: every pipe is tested against the trays, every device
// against the touching pipes, and each device gets its pipe to the nearest
// tray outline. Each device stands halfway between two runs, as near to
// one as to the other: the first run selected of the two (the lower one)
// takes it. Every run gets a new floor, built outside the timing; each
// laid pipe is checked against the end that layout gives (counter
// mismatches).

#include "plan/wiring/CJoinDeviceToBridgeAndCurveCmd.h"

#include "EntityBenchSupport.h"
#include "TrayBenchSupport.h"

#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CSelectUtil.h"
#include "entities/device/OstrelCablePath.h"
#include "entities/device/OstrelRDDevice.h"
#include "entities/tray/OstrelBridge.h"
#include "entities/tray/OstrelComponent.h"
#include "host/database/entities/Line.h"

#include <functional>
#include <memory>

using namespace cad;

namespace {

constexpr int kDeviceColumns = 50;
constexpr int kDeviceRows = 20;
constexpr int kTrayRuns = 200;
constexpr int kPipesPerTray = 50;
constexpr double kSpacing = 1000.0;
// Devices stand in every tenth gap between runs.
constexpr int kRunsPerDeviceRow = kTrayRuns / kDeviceRows;

ObjectIdArray Fill(Database& db, int count, const std::function<Entity*(int)>& make)
{
    ObjectIdArray ids;
    ObjectGuard<BlockTableRecord> ms(db.modelSpaceId(), OpenMode::forWrite);
    for (int i = 0; i < count; ++i) {
        Entity* e = make(i);
        ObjectId id;
        if (ms->appendEntity(id, e) == Status::ok) {
            e->close();
            ids.push_back(id);
        } else {
            delete e;
        }
    }
    return ids;
}

Point3d DevicePosition(int i)
{
    return {(i % kDeviceColumns) * kSpacing + 500, (i / kDeviceColumns) * kRunsPerDeviceRow * kSpacing + 500, 0};
}

// The pipe of device i: from its square's lower side down to the upper side
// of the run below it (the run above is as near).
Point2dArray ExpectedPipe(int i)
{
    const Point3d p = DevicePosition(i);
    return {{p.x, p.y - 50}, {p.x, p.y - 400}};
}

struct Floor {
    std::unique_ptr<Database> db;
    ObjectIdArray trays;
    ObjectIdArray devices;
};

// Runs along y = k * 1000, 200 wide; devices in every tenth gap; pipes
// across each run, clear of the devices.
Floor BuildFloor(int size)
{
    Floor floor;
    floor.db = EntityBench::NewDrawing();
    const ObjectId symbol = CBlockUtil::AddBlockDef(
        L"方形设备", {new Line({-50, -50, 0}, {50, -50, 0}), new Line({50, -50, 0}, {50, 50, 0}),
                      new Line({50, 50, 0}, {-50, 50, 0}), new Line({-50, 50, 0}, {-50, -50, 0})},
        floor.db.get());
    floor.trays = Fill(*floor.db, kTrayRuns * size, [](int k) {
        return NewBenchTray({0, k * kSpacing, 0}, {kDeviceColumns * kSpacing, k * kSpacing, 0});
    });
    floor.devices = Fill(*floor.db, kDeviceColumns * kDeviceRows * size, [symbol](int i) {
        auto* device = new OstrelRDDevice();
        device->Set(symbol, DevicePosition(i), Scale3d(1.0, 1.0, 1.0), 0.0);
        return device;
    });
    Fill(*floor.db, kTrayRuns * size * kPipesPerTray, [](int j) {
        const double x = (j % kPipesPerTray) * kSpacing + 200;
        const double y = (j / kPipesPerTray) * kSpacing;
        return new OstrelCablePath({x, y - 300, 0}, {x, y + 300, 0});
    });
    return floor;
}

// The laid pipes (those after the standing ones) that do not run from
// their device to the run below it.
int MislaidPipes(std::size_t standing, std::size_t devices)
{
    ObjectIdArray pipes;
    CSelectUtil::Select(OstrelCablePath::desc(), pipes);
    int mislaid = pipes.size() - standing == devices ? 0 : 1;
    for (std::size_t i = standing; i < pipes.size(); ++i) {
        ObjectGuard<OstrelCablePath> pipe(pipes[i], OpenMode::forRead);
        const Point2dArray expected = ExpectedPipe(static_cast<int>(i - standing));
        const Point2dArray verts = pipe->GetVerts();
        mislaid += verts.size() == 2 && verts[0].isEqualTo(expected[0]) && verts[1].isEqualTo(expected[1]) ? 0 : 1;
    }
    return mislaid;
}

void JoinDevicesToTrays(benchmark::State& state)
{
    const int size = static_cast<int>(state.range(0));
    OstrelDeviceCollection::rxInit();
    OstrelRDDevice::rxInit();
    OstrelCablePath::rxInit();
    OstrelComponent::rxInit();
    OstrelBridge::rxInit();
    const std::size_t standingPipes = static_cast<std::size_t>(kTrayRuns * size * kPipesPerTray);
    int mismatches = 0;
    std::size_t devices = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Floor floor = BuildFloor(size);
        devices = floor.devices.size();
        state.ResumeTiming();
        CJoinDeviceToBridgeAndCurveCmd::JoinDevices(floor.devices, floor.trays);
        state.PauseTiming();
        mismatches = MislaidPipes(standingPipes, devices);
        setWorkingDatabase(nullptr);
        floor.db.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(devices));
    state.counters["devices"] = static_cast<double>(devices);
    state.counters["trays"] = kTrayRuns * size;
    state.counters["mismatches"] = mismatches;
    if (mismatches != 0)
        state.SkipWithError("a pipe does not end on the nearest tray");
}

} // namespace

BENCHMARK(JoinDevicesToTrays)->Arg(1)->Arg(4)->ArgName("size")->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
