// The shared library's rectangle query over model space at drawing sizes:
// CSelectUtil::GetEntityInRectangle on 100,000 entities (nine lines in ten,
// the rest circles and four-vertex polylines with an arc), for a small
// window, a quarter of the drawing and the whole of it, beside the floor of
// any such scan: walking model space and opening every entity for read.
//
// Counters: ns_entity is nanoseconds per entity of the drawing; found the
// entities taken; x_walk how many times the bare walk's time the query
// takes.

#include "common/drawing/CSelectUtil.h"
#include "host/database/BlockTableRecord.h"
#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/Circle.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/Polyline.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <random>

using cad::Point2d;
using cad::Point3d;

namespace {

constexpr double kWorld = 10000.0;
constexpr std::size_t kEntities = 100000;

cad::Entity* MakeEntity(std::size_t i, const Point3d& at, std::mt19937& random)
{
    std::uniform_real_distribution<double> reach(-10.0, 10.0);
    if (i % 10 == 5)
        return new cad::Circle(at, cad::Vector3d::kZAxis, 1.0 + std::abs(reach(random)));
    if (i % 10 == 9) {
        auto* pline = new cad::Polyline();
        pline->addVertexAt(0, Point2d(at.x, at.y), 0.5);
        pline->addVertexAt(1, Point2d(at.x + 8, at.y));
        pline->addVertexAt(2, Point2d(at.x + 8, at.y + 8));
        pline->addVertexAt(3, Point2d(at.x, at.y + 8));
        return pline;
    }
    return new cad::Line(at, at + cad::Vector3d(reach(random), reach(random), 0));
}

// One drawing of entities spread evenly, the working database while it lives.
class Drawing {
public:
    Drawing()
    {
        cad::setWorkingDatabase(db_.get());
        std::mt19937 random(7);
        std::uniform_real_distribution<double> place(0.0, kWorld);
        cad::ObjectGuard<cad::BlockTableRecord> ms(db_->modelSpaceId(), cad::OpenMode::forWrite);
        for (std::size_t i = 0; i < kEntities; ++i) {
            cad::Entity* entity = MakeEntity(i, Point3d(place(random), place(random), 0), random);
            cad::ObjectId id;
            ms->appendEntity(id, entity);
            entity->close();
        }
    }
    ~Drawing() { cad::setWorkingDatabase(nullptr); }
    Drawing(const Drawing&) = delete;
    Drawing& operator=(const Drawing&) = delete;

    static Drawing& shared()
    {
        static Drawing drawing;
        cad::setWorkingDatabase(drawing.db_.get());
        return drawing;
    }

    // Seconds to open every model-space entity for read once.
    double walkSeconds() const
    {
        const auto start = std::chrono::steady_clock::now();
        cad::ObjectGuard<cad::BlockTableRecord> ms(db_->modelSpaceId(), cad::OpenMode::forRead);
        std::size_t opened = 0;
        for (const cad::ObjectId& id : ms->entityIds()) {
            cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forRead);
            opened += entity ? 1 : 0;
        }
        benchmark::DoNotOptimize(opened);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

private:
    std::unique_ptr<cad::Database> db_ = std::make_unique<cad::Database>();
};

// Window side in per cent of the drawing's side.
void GetEntityInRectangle(benchmark::State& state)
{
    Drawing& drawing = Drawing::shared();
    const double side = kWorld * state.range(0) / 100.0;
    const Point2d a(kWorld / 2 - side / 2, kWorld / 2 - side / 2), b(a.x + side, a.y + side);
    std::size_t found = 0;
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        cad::ObjectIdArray ids;
        CSelectUtil::GetEntityInRectangle(a, b, ids);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        found = ids.size();
        benchmark::DoNotOptimize(ids.data());
    }
    const double perQuery = seconds / static_cast<double>(state.iterations());
    state.counters["found"] = static_cast<double>(found);
    state.counters["ns_entity"] = perQuery * 1e9 / kEntities;
    state.counters["x_walk"] = perQuery / drawing.walkSeconds();
}
BENCHMARK(GetEntityInRectangle)->Arg(1)->Arg(50)->Arg(100)->ArgName("side_pct")->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
