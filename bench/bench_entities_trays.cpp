// Cost of the tray entities in a large drawing: regenerating them for
// display, for hidden/shaded views and for proxy graphics, and saving the
// drawing and opening it again. Each kind of tray entity is a maker of the
// n-th entity of a grid; 20,000 straight runs of every slope kind,
// 20,000 reducers, risers and trenches, and 5,000 fittings of every kind
// and corner style.

#include "entities/tray/OstrelBridge.h"
#include "entities/tray/OstrelChannel.h"
#include "entities/tray/OstrelCross.h"
#include "entities/tray/OstrelElbow.h"
#include "entities/tray/OstrelLink.h"
#include "entities/tray/OstrelSRBridge.h"
#include "entities/tray/OstrelTee.h"
#include "entities/tray/OstrelVerticalLink.h"

#include "EntityBenchSupport.h"

#include <memory>

using namespace cad;

namespace {

constexpr int kRuns = 20000;
constexpr int kFittings = 5000;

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

// The other tray runs on the same grid, in turn: reducers, risers and
// trenches with brackets on both walls.
Entity* makeOtherRun(int i)
{
    const double x = (i % 200) * 8000.0, y = (i / 200) * 3000.0;
    switch (i % 3) {
    case 0: {
        auto* reducer = new OstrelSRBridge();
        reducer->SetStartPoint(Point3d(x, y, 3000));
        reducer->SetLength(2000);
        reducer->SetStartWidth(400);
        reducer->SetEndWidth(200);
        return reducer;
    }
    case 1: {
        auto* riser = new OstrelVerticalLink();
        riser->SetStartPoint(Point3d(x, y, 0));
        riser->SetDirection(Vector3d(0, 1, 0));
        return riser;
    }
    default: {
        auto* trench = new OstrelChannel();
        trench->SetStartPoint(Point3d(x, y, -800));
        trench->SetEndPoint(Point3d(x + 6000, y, -800));
        trench->SetBracketStyle(OstrelChannel::kHalfWidthBrackets);
        return trench;
    }
    }
}

// Fittings on a grid of 100 columns: level elbows, tees and crosses with
// centre lines in the four corner styles, every other one covered, and
// riser elbows and tees.
Entity* makeFitting(int i)
{
    const Point3d at((i % 100) * 2000.0, (i / 100) * 2000.0, 3000.0);
    const double angle = (i % 7) * 0.5;
    OstrelLink* fitting = nullptr;
    switch (i % 5) {
    case 0:
        fitting = new OstrelElbow(at, 600.0, 300.0, 100.0, kElbowLevel, angle, 1.5707963267948966);
        break;
    case 1:
        fitting = new OstrelTee(at, 900.0, 600.0, 300.0, 100.0, kTeeLevel, angle);
        break;
    case 2:
        fitting = new OstrelCross(at, 900.0, 300.0, 100.0, angle);
        break;
    case 3:
        fitting = new OstrelElbow(at, 600.0, 300.0, 100.0, static_cast<ElbowType>(1 + i / 5 % 5), angle,
                                  1.5707963267948966);
        break;
    default:
        fitting = new OstrelTee(at, 900.0, 600.0, 300.0, 100.0, i % 2 ? kTeeLower : kTeeUpper, angle);
        break;
    }
    fitting->SetDisplayStyle(static_cast<short>(i / 5 % 4));
    fitting->SetHasCover(i % 2 == 0);
    fitting->SetIsDrawCenterLine(true);
    fitting->SetLineWidth(2.0);
    fitting->SetSpec(L"300×100");
    return fitting;
}

std::unique_ptr<Database> buildDrawing(Maker make, int count)
{
    OstrelComponent::rxInit();
    OstrelBridge::rxInit();
    OstrelSRBridge::rxInit();
    OstrelVerticalLink::rxInit();
    OstrelChannel::rxInit();
    OstrelLink::rxInit();
    OstrelElbow::rxInit();
    OstrelTee::rxInit();
    OstrelCross::rxInit();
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

BENCHMARK_CAPTURE(regenerate, other_runs_display, makeOtherRun, kRuns, RegenType::standardDisplay)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(regenerate, other_runs_hide, makeOtherRun, kRuns, RegenType::hideOrShadeCommand)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(regenerate, other_runs_proxy, makeOtherRun, kRuns, RegenType::saveWorldDrawForProxy)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(saveAndReopen, other_runs, makeOtherRun, kRuns)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(regenerate, fittings_display, makeFitting, kFittings, RegenType::standardDisplay)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(regenerate, fittings_hide, makeFitting, kFittings, RegenType::hideOrShadeCommand)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(regenerate, fittings_proxy, makeFitting, kFittings, RegenType::saveWorldDrawForProxy)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(saveAndReopen, fittings, makeFitting, kFittings)->Unit(benchmark::kMillisecond)->Iterations(2);

BENCHMARK_MAIN();
