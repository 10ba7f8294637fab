// Cost of the tray entities in a large drawing: regenerating them for
// display, for hidden/shaded views and for proxy graphics, and saving the
// drawing and opening it again. Each kind of tray entity is a maker of the
// n-th entity of a grid; 20,000 straight runs of every slope kind.

#include "entities/tray/OstrelBridge.h"

#include "EntityBenchSupport.h"

#include <memory>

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

std::unique_ptr<Database> buildDrawing(Maker make, int count)
{
    OstrelComponent::rxInit();
    OstrelBridge::rxInit();
    auto db = EntityBench::NewDrawing();
    EntityBench::FillModelSpace(*db, count, make);
    return db;
}

void regenerate(benchmark::State& state, Maker make, int count, RegenType regenType)
{
    EntityBench::Regenerate(state, *buildDrawing(make, count), regenType);
}

void saveAndReopen(benchmark::State& state, Maker make, int count)
{
    EntityBench::SaveAndReopen(state, *buildDrawing(make, count), "bench-trays");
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
