// Cost of the tray entities in a large drawing: regenerating them for
// display, for hidden/shaded views and for proxy graphics, and saving the
// drawing and opening it again. Each kind of tray entity is a maker of the
// n-th entity of a grid; 20,000 straight runs of every slope kind.

#include "entities/tray/OstrelBridge.h"

#include "host/base/RxClass.h"
#include "host/database/BlockTableRecord.h"
#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/graphics/GiWorldDrawContext.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

using namespace cad;

namespace {

constexpr int kRuns = 20000;

using Maker = Entity* (*)(int i);

// Runs on a grid of 200 columns, 6000 long: level ones with section marks
// and a centre line, sloped ones with arrows and covers, vertical ones.
Entity* makeRun(int i)
{
    const double x = (i % 200) * 8000.0, y = (i / 200) * 1000.0;
    auto* run = new OstrelBridge();
    run->SetStartPoint(Point3d(x, y, 3000), true);
    switch (i % 3) {
    case 0:
        run->SetEndPoint(Point3d(x + 6000, y, 3000), true);
        run->SetHasBreakLine(true);
        run->SetIsDrawCenterLine(true);
        break;
    case 1:
        run->SetEndPoint(Point3d(x + 6000, y, 3600), true);
        run->CalculateNormal();
        run->SetHasBreakLine(true);
        run->SetHasCover(true);
        break;
    default:
        run->SetEndPoint(Point3d(x, y, 6000), true);
        run->SetNormal(Vector3d(0, 1, 0));
        break;
    }
    run->SetName(L"槽式桥架");
    run->SetSpec(L"300×100");
    return run;
}

void registerClasses()
{
    OstrelComponent::rxInit();
    OstrelBridge::rxInit();
    RxClass::buildClassHierarchy();
}

std::unique_ptr<Database> buildDrawing(Maker make, int count)
{
    registerClasses();
    auto db = std::make_unique<Database>();
    setWorkingDatabase(db.get());
    ObjectGuard<BlockTableRecord> ms(db->modelSpaceId(), OpenMode::forWrite);
    for (int i = 0; i < count; ++i) {
        Entity* e = make(i);
        if (ms->appendEntity(e) == Status::ok)
            e->close();
        else
            delete e;
    }
    return db;
}

// A consumer that takes every primitive in world coordinates and keeps
// only their number.
class CountingDraw : public GiWorldDrawContext {
public:
    explicit CountingDraw(RegenType regenType, Database* db) : GiWorldDrawContext(regenType, db) {}
    std::size_t primitives = 0;

protected:
    bool onPolyline(const Point3d*, std::size_t, bool) override { return ++primitives, false; }
    bool onArc(const GiArcPrimitive&) override { return ++primitives, false; }
    bool onFill(const std::vector<Point3dArray>&) override { return ++primitives, false; }
    bool onText(const std::wstring&, bool, const GiTextStyle&, const GiTextLayout&, const GiTextFrame&) override
    {
        return ++primitives, false;
    }
};

void regenerate(benchmark::State& state, Maker make, int count, RegenType regenType)
{
    const auto db = buildDrawing(make, count);
    ObjectGuard<BlockTableRecord> ms(db->modelSpaceId(), OpenMode::forRead);
    const ObjectIdArray ids = ms->entityIds();
    std::size_t primitives = 0;
    for (auto _ : state) {
        CountingDraw draw(regenType, db.get());
        for (ObjectId id : ids)
            draw.draw(Entity::cast(id.object()));
        primitives = draw.primitives;
        benchmark::DoNotOptimize(primitives);
    }
    state.counters["entities"] = count;
    state.counters["primitives"] = static_cast<double>(primitives);
    setWorkingDatabase(nullptr);
}

void saveAndReopen(benchmark::State& state, Maker make, int count)
{
    const auto db = buildDrawing(make, count);
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("bench-trays-" + std::to_string(::getpid()) + ".dxf");
    std::uintmax_t bytes = 0;
    for (auto _ : state) {
        db->saveAs(file.wstring());
        Database reopened(false, true);
        reopened.readDwgFile(file.wstring());
        bytes = std::filesystem::file_size(file);
        benchmark::DoNotOptimize(bytes);
    }
    std::filesystem::remove(file);
    state.counters["entities"] = count;
    state.counters["file_bytes"] = static_cast<double>(bytes);
    setWorkingDatabase(nullptr);
}

} // namespace

BENCHMARK_CAPTURE(regenerate, runs_display, makeRun, kRuns, RegenType::standardDisplay)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(regenerate, runs_hide, makeRun, kRuns, RegenType::hideOrShadeCommand)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(regenerate, runs_proxy, makeRun, kRuns, RegenType::saveWorldDrawForProxy)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(saveAndReopen, runs, makeRun, kRuns)->Unit(benchmark::kMillisecond)->Iterations(2);

BENCHMARK_MAIN();
