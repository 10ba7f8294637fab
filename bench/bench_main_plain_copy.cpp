// SaveAsCommonDwg's pass over the copy: every custom entity of model space
// exploded into plain entities on its layer and erased, in a drawing
// database that is not the working one. 12,500 and 50,000 entities: tray
// runs, elbows, conduits and device entities in equal parts. Counter
// mismatches: custom entities left, or an entity count other than the
// pieces' (a run gives its outline lines, and so on: checked as "more than
// before").

#include "main/shell/CPlainDrawingUtil.h"

#include "EntityBenchSupport.h"
#include "TrayBenchSupport.h"

#include "common/drawing/CBlockUtil.h"

#include "entities/device/OstrelCablePath.h"
#include "entities/device/OstrelDeviceCollection.h"
#include "entities/device/OstrelRDDevice.h"
#include "entities/tray/OstrelBridge.h"
#include "entities/tray/OstrelComponent.h"
#include "entities/tray/OstrelElbow.h"
#include "entities/tray/OstrelLink.h"

#include "host/database/entities/Circle.h"
#include "host/platform/CommandLineOutput.h"

#include <memory>
#include <vector>

using namespace cad;

namespace {

Entity* NewCustomEntity(int i, const ObjectId& symbol)
{
    const double x = (i / 4) * 2000.0;
    switch (i % 4) {
    case 0:
        return NewBenchTray({x, 0, 0}, {x + 1500, 0, 0});
    case 1:
        return new OstrelElbow({x, 5000, 0}, 300, 200, 100, ElbowType(0), 0.0, kPi / 2.0);
    case 2: {
        auto* pipe = new OstrelCablePath();
        pipe->SetVerts({{x, 10000}, {x + 1000, 10000}, {x + 1000, 11000}});
        pipe->SetBulges({0, 0, 0});
        pipe->SetSpec(L"SC20");
        return pipe;
    }
    default: {
        auto* device = new OstrelRDDevice();
        device->Set(symbol, {x, 15000, 0}, Scale3d(1.0), 0.0);
        return device;
    }
    }
}

std::unique_ptr<Database> BuildDrawing(int count)
{
    auto db = EntityBench::NewDrawing();
    const ObjectId symbol = CBlockUtil::AddBlockDef(L"设备", {new Circle({0, 0, 0}, Vector3d::kZAxis, 50.0)}, db.get());
    EntityBench::FillModelSpace(*db, count, [&](int i) { return NewCustomEntity(i, symbol); });
    return db;
}

int Mismatches(Database& db, int count)
{
    ObjectGuard<BlockTableRecord> ms(db.modelSpaceId(), OpenMode::forRead);
    int custom = 0;
    int plain = 0;
    for (const ObjectId& id : ms->entityIds()) {
        ObjectGuard<Entity> entity(id, OpenMode::forRead);
        if (entity && CPlainDrawingUtil::IsExplodedKind(entity.object()))
            ++custom;
        else if (entity)
            ++plain;
    }
    return custom + (plain > count ? 0 : 1);
}

void ExplodeCustomEntities(benchmark::State& state)
{
    OstrelComponent::rxInit();
    OstrelBridge::rxInit();
    OstrelLink::rxInit();
    OstrelElbow::rxInit();
    OstrelCablePath::rxInit();
    OstrelDeviceCollection::rxInit();
    OstrelRDDevice::rxInit();
    setCommandLineSink([](const std::wstring&) {});
    const int count = static_cast<int>(state.range(0));
    std::unique_ptr<Database> db;
    // The command runs with the user's drawing as the working one.
    Database userDrawing;
    int exploded = 0;
    for (auto _ : state) {
        state.PauseTiming();
        db.reset();
        db = BuildDrawing(count);
        Database* working = workingDatabase();
        setWorkingDatabase(&userDrawing);
        state.ResumeTiming();
        exploded = CPlainDrawingUtil::ExplodeCustomEntities(db.get());
        state.PauseTiming();
        setWorkingDatabase(working);
        state.ResumeTiming();
    }
    const int mismatches = Mismatches(*db, count) + (exploded == count ? 0 : 1);
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["mismatches"] = mismatches;
    if (mismatches != 0)
        state.SkipWithError("custom entities left in the copy");
}

BENCHMARK(ExplodeCustomEntities)
    ->Arg(12500)
    ->Arg(50000)
    ->ArgNames({"entities"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace

BENCHMARK_MAIN();
