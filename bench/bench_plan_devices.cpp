// Cost of one jig sample of the series placements: the preview of 1000
// devices along a line and of a 100 x 100 array rebuilt and drawn for a new
// cursor point, and a sample at the point already shown, which answers no
// change and rebuilds nothing.

#include "plan/device/CJigDragUtil.h"
#include "plan/device/CLineBlockJigEntity.h"
#include "plan/device/CRectBlockJigEntity.h"

#include "EntityBenchSupport.h"

#include "common/drawing/CBlockUtil.h"
#include "entities/device/OstrelRDDevice.h"
#include "host/database/entities/Circle.h"

using namespace cad;

namespace {

constexpr int kLineDevices = 1000;
constexpr int kArraySide = 100;

ObjectId AddSymbol(Database& db)
{
    return CBlockUtil::AddBlockDef(L"烟感", {new Circle({0, 0, 0}, Vector3d::kZAxis, 300.0)}, &db);
}

std::unique_ptr<Database> NewPlan(ObjectId& symbol)
{
    OstrelDeviceCollection::rxInit();
    OstrelRDDevice::rxInit();
    auto db = EntityBench::NewDrawing();
    symbol = AddSymbol(*db);
    return db;
}

// One sample per iteration, as the jig takes it: a point other than the last
// one rebuilds and draws the preview; with moving false the cursor rests.
void Sample(benchmark::State& state, Database& db, CSeriesBlockJigEntity& preview, const Point3d& corner, bool moving)
{
    Point3d last;
    std::size_t primitives = 0, rebuilt = 0;
    int i = 0;
    for (auto _ : state) {
        const Point3d cursor = moving ? corner + Vector3d((i++ % 2) * 10.0, 0, 0) : corner;
        if (CJigDragUtil::SampleStatus(last, cursor, Jig::DragStatus::normal) == Jig::DragStatus::normal) {
            preview.SetDragPoint(cursor);
            EntityBench::CountingDraw draw(RegenType::standardDisplay, &db);
            draw.draw(&preview);
            primitives = draw.primitives;
            ++rebuilt;
        }
        benchmark::DoNotOptimize(primitives);
    }
    state.counters["primitives"] = static_cast<double>(primitives);
    state.counters["rebuilt"] = benchmark::Counter(static_cast<double>(rebuilt), benchmark::Counter::kAvgIterations);
    setWorkingDatabase(nullptr);
}

void LineSample(benchmark::State& state)
{
    ObjectId symbol;
    auto db = NewPlan(symbol);
    CLineBlockJigEntity preview(Point3d(0, 0, 0), symbol, kLineDevices, 0.0, 0.0, 0.5, true, 1.0, true, L"");
    Sample(state, *db, preview, Point3d(1000.0 * kLineDevices, 0, 0), state.range(0) != 0);
}

void ArraySample(benchmark::State& state)
{
    ObjectId symbol;
    auto db = NewPlan(symbol);
    CRectBlockJigEntity preview(Point3d(0, 0, 0), symbol, kArraySide, kArraySide, 0.0, 0.0, 0.0, 0.0, 0.5, true,
                                false, 1.0, L"");
    Sample(state, *db, preview, Point3d(1000.0 * kArraySide, 1000.0 * kArraySide, 0), state.range(0) != 0);
}

} // namespace

BENCHMARK(LineSample)->Arg(1)->Arg(0)->ArgName("moving")->Unit(benchmark::kMillisecond);
BENCHMARK(ArraySample)->Arg(1)->Arg(0)->ArgName("moving")->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
