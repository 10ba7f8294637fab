// Cost of one JoinDeviceToBridgeAndCurve run on a floor of 1,000 devices
// between 200 tray runs that 10,000 pipes already cross: every pipe is
// tested against the trays, every device against the touching pipes, and
// each device gets its pipe to the nearest tray outline. The pipes a run
// lays are erased outside the timing, so every run joins all devices.

#include "plan/wiring/CJoinDeviceToBridgeAndCurveCmd.h"

#include "EntityBenchSupport.h"

#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CSelectUtil.h"
#include "entities/device/OstrelCablePath.h"
#include "entities/device/OstrelRDDevice.h"
#include "entities/tray/OstrelBridge.h"
#include "entities/tray/OstrelComponent.h"
#include "host/database/entities/Line.h"

#include <functional>

using namespace cad;

namespace {

constexpr int kDeviceColumns = 50;
constexpr int kDeviceRows = 20;
constexpr int kTrayRuns = 200;
constexpr int kPipesPerTray = 50;
constexpr double kSpacing = 1000.0;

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

void JoinDevicesToTrays(benchmark::State& state)
{
    OstrelDeviceCollection::rxInit();
    OstrelRDDevice::rxInit();
    OstrelCablePath::rxInit();
    OstrelComponent::rxInit();
    OstrelBridge::rxInit();
    auto db = EntityBench::NewDrawing();
    const ObjectId symbol = CBlockUtil::AddBlockDef(
        L"方形设备", {new Line({-50, -50, 0}, {50, -50, 0}), new Line({50, -50, 0}, {50, 50, 0}),
                      new Line({50, 50, 0}, {-50, 50, 0}), new Line({-50, 50, 0}, {-50, -50, 0})},
        db.get());
    // Runs along y = k * 1000, 200 wide; devices halfway between every tenth
    // pair; pipes across each run, clear of the devices.
    const ObjectIdArray trays = Fill(*db, kTrayRuns, [](int k) {
        auto* tray = new OstrelBridge();
        tray->SetStartPoint({0, k * kSpacing, 0}, true);
        tray->SetEndPoint({kDeviceColumns * kSpacing, k * kSpacing, 0}, true);
        tray->SetWidth(200);
        tray->SetThickness(100);
        return tray;
    });
    const ObjectIdArray devices = Fill(*db, kDeviceColumns * kDeviceRows, [symbol](int i) {
        auto* device = new OstrelRDDevice();
        const double x = (i % kDeviceColumns) * kSpacing + 500;
        const double y = (i / kDeviceColumns) * 10 * kSpacing + 500;
        device->Set(symbol, {x, y, 0}, Scale3d(1.0, 1.0, 1.0), 0.0);
        return device;
    });
    Fill(*db, kTrayRuns * kPipesPerTray, [](int j) {
        const double x = (j % kPipesPerTray) * kSpacing + 200;
        const double y = (j / kPipesPerTray) * kSpacing;
        return new OstrelCablePath({x, y - 300, 0}, {x, y + 300, 0});
    });

    std::size_t laid = 0;
    for (auto _ : state) {
        CJoinDeviceToBridgeAndCurveCmd::JoinDevices(devices, trays);
        state.PauseTiming();
        ObjectIdArray pipes;
        CSelectUtil::Select(OstrelCablePath::desc(), pipes);
        laid = pipes.size() - kTrayRuns * kPipesPerTray;
        for (std::size_t i = kTrayRuns * kPipesPerTray; i < pipes.size(); ++i) {
            ObjectGuard<OstrelCablePath> pipe(pipes[i], OpenMode::forWrite);
            pipe->erase();
        }
        state.ResumeTiming();
    }
    state.counters["pipes laid"] = static_cast<double>(laid);
    setWorkingDatabase(nullptr);
}

} // namespace

BENCHMARK(JoinDevicesToTrays)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
