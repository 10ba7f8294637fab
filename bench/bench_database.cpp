// Costs of a large drawing: posting a million entities to model space,
// walking them opened for read, the extents of model space, and finding
// every object by its handle (as readers resolve references) at a quarter
// and the whole million; time and heap per entity are reported as counters.

#include "host/database/BlockTableRecord.h"
#include "host/database/Database.h"
#include "host/database/entities/Circle.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/Polyline.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <memory>
#include <vector>

using namespace cad;

namespace {

constexpr int kEntities = 1000000;

// Counts the bytes malloc has handed out and not yet got back, so the difference of two readings
// is the growth in live blocks. Freed memory the allocator keeps for reuse is left out.
std::size_t heapInUse() { return mallinfo2().uordblks; }

// Every tenth entity a four-vertex polyline with an arc, every fifth a
// circle, the rest lines; with mixed false only lines.
Entity* makeEntity(int i, bool mixed)
{
    // A grid 1000 columns wide with a pitch of 10. The row is an integer division, so i = 12345
    // gives column 345, row 12 and the point (3450, 120).
    const double x = (i % 1000) * 10.0, y = (i / 1000) * 10.0;
    // Tested before the multiples of five, which include every multiple of ten. Circles therefore
    // get only the numbers ending in 5: 20 is a polyline, 25 a circle, 27 a line, which makes 10 %
    // polylines, 10 % circles and 80 % lines.
    if (mixed && i % 10 == 0) {
        auto* pl = new Polyline();
        pl->addVertexAt(0, Point2d(x, y));
        // The bulge belongs to the side that starts here, up to the next vertex. It is the tangent
        // of a quarter of the arc's angle, so 0.5 is about 106 degrees, and the arc reaches 1.25
        // beyond the side, to x + 6.25.
        pl->addVertexAt(1, Point2d(x + 5, y), 0.5);
        pl->addVertexAt(2, Point2d(x + 5, y + 5));
        pl->addVertexAt(3, Point2d(x, y + 5));
        pl->setClosed(true);
        return pl;
    }
    if (mixed && i % 5 == 0)
        return new Circle(Point3d(x, y, 0), Vector3d::kZAxis, 2.5);
    return new Line(Point3d(x, y, 0), Point3d(x + 7, y + 3, 0));
}

std::unique_ptr<Database> populated(int count, bool mixed)
{
    auto db = std::make_unique<Database>();
    BlockTableRecord* ms = nullptr;
    // Model space stays open for write over the whole loop and is closed before the return,
    // because callers open it again for read.
    openObject(ms, db->modelSpaceId(), OpenMode::forWrite);
    for (int i = 0; i < count; ++i) {
        Entity* e = makeEntity(i, mixed);
        ms->appendEntity(e);
        e->close();
    }
    ms->close();
    return db;
}

// Seconds per entity (shown with an SI prefix) and heap bytes per entity.
void perEntity(benchmark::State& state, std::size_t heapBytes)
{
    // The rate is entities times iterations over time, then inverted: 2 s per iteration shows as 2
    // us. It holds only for benchmarks that handle kEntities in each iteration.
    state.counters["time_per_entity"] = benchmark::Counter(
        static_cast<double>(kEntities), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    // Zero means the heap was not measured, and the counter is left out.
    if (heapBytes > 0)
        state.counters["heap_bytes_per_entity"] = static_cast<double>(heapBytes) / kEntities;
}

void createEntities(benchmark::State& state, bool mixed)
{
    std::size_t heap = 0;
    for (auto _ : state) {
        const std::size_t before = heapInUse();
        auto db = populated(kEntities, mixed);
        heap = heapInUse() - before;
        // Freeing the million entities is kept out of the time, but happens before the next heap
        // reading.
        state.PauseTiming();
        db.reset();
        state.ResumeTiming();
    }
    perEntity(state, heap);
}

void createLines(benchmark::State& state) { createEntities(state, false); }
void createMix(benchmark::State& state) { createEntities(state, true); }

void iterateForRead(benchmark::State& state, bool mixed)
{
    // Built ahead of the loop, so only the walk is timed.
    const auto db = populated(kEntities, mixed);
    for (auto _ : state) {
        BlockTableRecord* ms = nullptr;
        openObject(ms, db->modelSpaceId(), OpenMode::forRead);
        std::size_t opened = 0;
        for (auto it = ms->newIterator(); !it->done(); it->step()) {
            Entity* e = nullptr;
            if (it->getEntity(e, OpenMode::forRead) == Status::ok) {
                ++opened;
                e->close();
            }
        }
        ms->close();
        benchmark::DoNotOptimize(opened);
    }
    perEntity(state, 0);
}

void iterateLines(benchmark::State& state) { iterateForRead(state, false); }
void iterateMix(benchmark::State& state) { iterateForRead(state, true); }

void modelSpaceExtents(benchmark::State& state, bool mixed)
{
    const auto db = populated(kEntities, mixed);
    for (auto _ : state) {
        BlockTableRecord* ms = nullptr;
        openObject(ms, db->modelSpaceId(), OpenMode::forRead);
        Extents3d all;
        for (auto it = ms->newIterator(); !it->done(); it->step()) {
            Entity* e = nullptr;
            // An entity that failed to open is skipped without a close. One that opened but has no
            // extents is still closed below.
            if (it->getEntity(e, OpenMode::forRead) != Status::ok)
                continue;
            Extents3d ext;
            if (e->getGeomExtents(ext) == Status::ok)
                all.addExt(ext);
            e->close();
        }
        ms->close();
        benchmark::DoNotOptimize(all);
    }
    perEntity(state, 0);
}

void extentsLines(benchmark::State& state) { modelSpaceExtents(state, false); }
void extentsMix(benchmark::State& state) { modelSpaceExtents(state, true); }

void findByHandle(benchmark::State& state)
{
    const auto db = populated(static_cast<int>(state.range(0)), true);
    std::vector<Handle> handles;
    for (const ObjectId& id : db->allObjectIds())
        handles.push_back(id.handle());
    for (auto _ : state) {
        std::size_t found = 0;
        for (const Handle& h : handles) {
            ObjectId id;
            // Adds one for each handle found.
            found += db->getObjectId(id, false, h) == Status::ok;
        }
        benchmark::DoNotOptimize(found);
    }
    // Divides by the handles collected, not by the entity count asked for, since the list comes
    // from the whole database.
    state.counters["time_per_lookup"] = benchmark::Counter(
        static_cast<double>(handles.size()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(createLines)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(createMix)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(iterateLines)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(iterateMix)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(extentsLines)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(extentsMix)->Iterations(1)->Unit(benchmark::kMillisecond);
// A time per lookup that stays level between the two sizes shows that the search does not slow as
// the drawing grows.
BENCHMARK(findByHandle)->Arg(kEntities / 4)->Arg(kEntities)->Iterations(3)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
