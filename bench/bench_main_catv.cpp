// CATV network tracing (CSystemDiagramUtil::TraceNetwork) over a generated
// plan. Argument: signal sources, each feeding a chain of ten taps through
// their port 3, every tap with a TV outlet on its ports 1 and 2: 61 network
// elements per source, so 16 sources are about 1,000 elements and 64 the
// fourfold. The plan also holds one unrelated wall line per element, as a
// floor plan would. The node count is checked every run ("mismatches").
// Beside it, as the baseline, every entity of the same drawing opened once.

#include "main/sysdwg/CSystemDiagramUtil.h"
#include "main/sysdwg/CSystemDiagramXDataUtil.h"

#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CDwgDatabaseUtil.h"

#include "host/base/RxClass.h"
#include "host/database/BlockTableRecord.h"
#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/AttributeDefinition.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Circle.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/Polyline.h"
#include "host/editor/CommandLine.h"
#include "host/editor/DocumentManager.h"

#include "BenchDrawing.h"

#include <benchmark/benchmark.h>

#include <map>
#include <string>

namespace {

constexpr int kCatvTapsPerSource = 10;
// The receiver and its feeder make 2. Each tap adds itself, two drop feeders, two outlets and the
// feeder to the next tap, which the last one lacks: 2 + 6 * 10 - 1 = 61.
constexpr int kCatvElementsPerSource = 2 + 6 * kCatvTapsPerSource - 1;
// Blocks count as nodes and feeders do not: the receiver, then ten times a tap with its two
// outlets, 31 per source.
constexpr int kCatvNodesPerSource = 1 + 3 * kCatvTapsPerSource;
// The tap symbol is 20 wide from P0 to P3, so a pitch of 60 leaves a feeder of 40 between
// neighbours.
constexpr double kCatvTapSpacing = 60.0;
// Outlets lie 40 above and below their row and are 6 high, so rows 200 apart stay separate
// networks.
constexpr double kCatvSourceSpacing = 200.0;

// Builds the drawing in its constructor and keeps the receivers' ids as the starting points for
// the trace. The ids belong to the open drawing, so they are of use only while the plan lives.
class CatvBenchPlan {
public:
    explicit CatvBenchPlan(int sources)
    {
        cad::CommandLine::instance().setStandardOutput(false);
        db_ = NewWorkingDrawing();
        const cad::ObjectId receiver = Symbol(L"CATV光接收机", {{10, 5, 0}, {10, -5, 0}});
        const cad::ObjectId tapSymbol = Symbol(L"二分支器", {{0, 0, 0}, {10, 5, 0}, {10, -5, 0}, {20, 0, 0}});
        // The outlet has no port attributes. Its insertion point is the middle of the square's
        // bottom edge, and that is where the drop feeders end.
        auto* square = new cad::Polyline();
        square->addVertexAt(0, {-3, 0});
        square->addVertexAt(1, {3, 0});
        square->addVertexAt(2, {3, 6});
        square->addVertexAt(3, {-3, 6});
        square->setClosed(true);
        const cad::ObjectId tv = CBlockUtil::AddBlockDef(L"CATV_TV", {square}, db_);
        for (int s = 0; s < sources; ++s)
            AddSource(receiver, tapSymbol, tv, -s * kCatvSourceSpacing);
        for (int i = 0; i < sources * kCatvElementsPerSource; ++i)
            Append(new cad::Line({i * 10.0, 100000, 0}, {i * 10.0 + 8, 100000, 0}));
    }
    // Closes every open document, not just this plan's, so two plans must not be alive together.
    ~CatvBenchPlan() { cad::DocumentManager::instance().closeAll(); }

    const cad::ObjectIdArray& Sources() const { return sources_; }
    cad::Database* Db() const { return db_; }

private:
    // A port's place in the list gives its tag, P0 onwards, so reordering the points renumbers the
    // ports. Needs db_ to be set.
    cad::ObjectId Symbol(const wchar_t* name, const cad::Point3dArray& ports)
    {
        std::vector<cad::Entity*> parts{new cad::Circle({10, 0, 0}, cad::Vector3d::kZAxis, 2.0)};
        for (std::size_t i = 0; i < ports.size(); ++i)
            parts.push_back(new cad::AttributeDefinition(ports[i], L"", L"P" + std::to_wstring(i), L""));
        return CBlockUtil::AddBlockDef(name, parts, db_);
    }
    cad::ObjectId Append(cad::Entity* entity) { return AppendToModelSpace(db_, entity); }
    cad::ObjectId Block(const cad::ObjectId& symbol, const cad::Point3d& at)
    {
        auto* ref = new cad::BlockReference(at, symbol);
        CBlockUtil::AppendAllAttribute(ref);
        return Append(ref);
    }
    void Feeder(const cad::Point3d& from, const cad::Point3d& to)
    {
        CSystemDiagramXDataUtil::SetFeeder(Append(new cad::Line(from, to)), L"SYWV-75-5", 0.2, 1, from.distanceTo(to));
    }
    // Coordinates here must match the port points given to Symbol, since feeders and blocks are
    // joined by position alone.
    void AddSource(const cad::ObjectId& receiver, const cad::ObjectId& tapSymbol, const cad::ObjectId& tv, double y)
    {
        const cad::ObjectId source = Block(receiver, {0, y, 0});
        {
            cad::ObjectGuard<cad::DbObject> block(source, cad::OpenMode::forWrite);
            CSystemDiagramXDataUtil::SetSignalSource(block.object(), 100.0);
        }
        sources_.push_back(source);
        // The receiver's P0 is 5 above its insertion point, so the whole chain runs at that
        // height.
        const double row = y + 5;
        Feeder({10, row, 0}, {50, row, 0});
        for (int t = 0; t < kCatvTapsPerSource; ++t) {
            const double x = 50 + t * kCatvTapSpacing;
            // P0 is the tap symbol's origin, so inserting it at x puts that port on the end of the
            // incoming feeder.
            const cad::ObjectId tap = Block(tapSymbol, {x, row, 0});
            {
                cad::ObjectGuard<cad::DbObject> block(tap, cad::OpenMode::forWrite);
                CSystemDiagramXDataUtil::SetDivBox(block.object(), 2, 12, 1.5, 0.8);
            }
            Feeder({x + 10, row + 5, 0}, {x + 10, row + 40, 0});
            Block(tv, {x + 10, row + 40, 0});
            Feeder({x + 10, row - 5, 0}, {x + 10, row - 40, 0});
            Block(tv, {x + 10, row - 40, 0});
            // From P3 at x + 20 to the next tap's P0; for the first tap, 70 to 110.
            if (t + 1 < kCatvTapsPerSource)
                Feeder({x + 20, row, 0}, {x + kCatvTapSpacing, row, 0});
        }
    }

    cad::Database* db_ = nullptr;
    cad::ObjectIdArray sources_;
};

void BM_TraceCatvNetwork(benchmark::State& state)
{
    const int sources = static_cast<int>(state.range(0));
    // Built ahead of the loop, so that the timing covers the trace and not the drawing.
    const CatvBenchPlan plan(sources);
    int mismatches = 0;
    for (auto _ : state) {
        std::map<std::wstring, CCatvNode> nodes;
        const bool traced = CSystemDiagramUtil::TraceNetwork(plan.Sources(), nodes);
        // With 16 sources the trace has to succeed and give 16 * 31 = 496 nodes.
        mismatches = traced && static_cast<int>(nodes.size()) == sources * kCatvNodesPerSource ? 0 : 1;
    }
    state.SetItemsProcessed(state.iterations() * sources * kCatvElementsPerSource);
    state.counters["elements"] = sources * kCatvElementsPerSource;
    state.counters["mismatches"] = mismatches;
}

void BM_OpenEveryCatvPlanEntityOnce(benchmark::State& state)
{
    const int sources = static_cast<int>(state.range(0));
    const CatvBenchPlan plan(sources);
    const cad::ObjectIdArray all = CDwgDatabaseUtil::GetAllEntityIds(nullptr, plan.Db());
    for (auto _ : state) {
        int opened = 0;
        for (const cad::ObjectId& id : all)
            opened += cad::ObjectGuard<cad::Entity>(id, cad::OpenMode::forRead) ? 1 : 0;
        benchmark::DoNotOptimize(opened);
    }
    // Counts network elements, though the wall lines are opened too, so the rate compares directly
    // with the trace's.
    state.SetItemsProcessed(state.iterations() * sources * kCatvElementsPerSource);
}

} // namespace

BENCHMARK(BM_OpenEveryCatvPlanEntityOnce)->Arg(16)->Arg(64)->ArgName("sources")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TraceCatvNetwork)->Arg(16)->Arg(64)->ArgName("sources")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
