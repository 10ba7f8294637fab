// Axis-grid lookups as the system drawings and the BIM export make them, one
// per device or exported object: CRdAxisGridUtil::GetAxisRangeText and
// GetAxisPointXml walk model space of the working drawing in drawing order
// and ask every axis grid until one holds the point. The drawing holds
// 100,000 lines with 20 grids of 10 by 10 axes spread among them (one after
// every 5,000 lines), side by side along x; the point lies in the first
// grid, in the last one, or in none.
//
// Counters: ns_entity is nanoseconds per entity of model space.

#include "appcommon/CRdAxisGridUtil.h"

#include "EntityBenchSupport.h"

#include "entities/device/OstrelRdAxisGrid.h"

#include "host/database/entities/Line.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kLines = 100000;
constexpr int kGrids = 20;
constexpr int kAxes = 10;
constexpr double kSpacing = 6000.0;
constexpr double kGridWidth = (kAxes - 1) * kSpacing;
constexpr double kGridGap = 10000.0;

std::vector<CAxisNameValue> Axes(double dFrom, bool bLetters)
{
    std::vector<CAxisNameValue> axes;
    for (int i = 0; i < kAxes; ++i) {
        const std::wstring name = bLetters ? std::wstring(1, static_cast<wchar_t>(L'A' + i)) : std::to_wstring(i + 1);
        axes.emplace_back(name.c_str(), dFrom + i * kSpacing);
    }
    return axes;
}

cad::Entity* MakeEntity(int i)
{
    constexpr int kEvery = kLines / kGrids;
    if (i % (kEvery + 1) == kEvery) {
        auto* pGrid = new OstrelRdAxisGrid();
        pGrid->HorizontalAxiss(Axes(i / (kEvery + 1) * (kGridWidth + kGridGap), false));
        pGrid->VerticalAxiss(Axes(0.0, true));
        return pGrid;
    }
    const cad::Point3d at((i % 1000) * 100.0, (i / 1000) * 100.0, 0.0);
    return new cad::Line(at, at + cad::Vector3d(80.0, 30.0, 0.0));
}

class AxisGridDrawing {
public:
    static AxisGridDrawing& shared()
    {
        static AxisGridDrawing drawing;
        cad::setWorkingDatabase(drawing.db_.get());
        return drawing;
    }
    int entities() const { return kLines + kGrids; }

private:
    AxisGridDrawing()
    {
        OstrelRdAxisGrid::rxInit();
        db_ = EntityBench::NewDrawing();
        EntityBench::FillModelSpace(*db_, kLines + kGrids, MakeEntity);
    }
    std::unique_ptr<cad::Database> db_;
};

// The point's place: in the first grid, in the last one, outside them all.
cad::Point3d PointFor(int place)
{
    const double x = place == 0 ? 9000.0 : place == 1 ? (kGrids - 1) * (kGridWidth + kGridGap) + 9000.0 : -1.0;
    return {x, 15000.0, 3.5};
}

template <class Lookup>
void RunLookup(benchmark::State& state, Lookup&& lookup)
{
    const AxisGridDrawing& drawing = AxisGridDrawing::shared();
    const cad::Point3d pt = PointFor(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(lookup(pt));
    state.counters["ns_entity"] =
        benchmark::Counter(static_cast<double>(drawing.entities()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_AxisRangeText(benchmark::State& state) { RunLookup(state, &CRdAxisGridUtil::GetAxisRangeText); }

void BM_AxisPointXml(benchmark::State& state)
{
    RunLookup(state, [](const cad::Point3d& pt) { return CRdAxisGridUtil::GetAxisPointXml(pt, 0.0); });
}

} // namespace

// Argument: 0 the first grid holds the point, 1 the last, 2 none.
BENCHMARK(BM_AxisRangeText)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AxisPointXml)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
