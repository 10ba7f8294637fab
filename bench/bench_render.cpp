// Cost of rendering a large drawing: 100,000 mixed entities (lines, circles,
// arcs, polylines, texts, solids) in model space, drawn to a PNG picture.

#include "host/database/BlockTableRecord.h"
#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/Arc.h"
#include "host/database/entities/Circle.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/Polyline.h"
#include "host/database/entities/Solid.h"
#include "host/database/entities/Text.h"
#include "host/graphics/Bitmap.h"
#include "host/graphics/DrawingRenderer.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace cad;

namespace {

constexpr int kEntities = 100000;

// A grid of cells, each holding one entity of a kind chosen by its number.
Entity* entityAt(int i)
{
    const double x = (i % 400) * 10.0, y = (i / 400) * 10.0;
    switch (i % 6) {
    case 0: return new Line(Point3d(x, y, 0), Point3d(x + 8, y + 6, 0));
    case 1: return new Circle(Point3d(x + 5, y + 5, 0), Vector3d::kZAxis, 3.5);
    case 2: return new Arc(Point3d(x + 5, y + 5, 0), 4.0, 0.3, 2.8);
    case 3: {
        auto* p = new Polyline();
        p->addVertexAt(0, Point2d(x, y));
        p->addVertexAt(1, Point2d(x + 8, y), 0.5);
        p->addVertexAt(2, Point2d(x + 8, y + 8));
        p->addVertexAt(3, Point2d(x, y + 8));
        p->setClosed(true);
        return p;
    }
    case 4: return new Text(Point3d(x, y + 2, 0), L"WC-" + std::to_wstring(i % 100), ObjectId(), 3.0);
    default: return new Solid(Point3d(x, y, 0), Point3d(x + 6, y, 0), Point3d(x, y + 6, 0), Point3d(x + 6, y + 6, 0));
    }
}

std::unique_ptr<Database> buildDrawing()
{
    auto db = std::make_unique<Database>();
    setWorkingDatabase(db.get());
    ObjectGuard<BlockTableRecord> ms(db->modelSpaceId(), OpenMode::forWrite);
    for (int i = 0; i < kEntities; ++i) {
        Entity* e = entityAt(i);
        e->setColorIndex(1 + i % 7);
        if (ms->appendEntity(e) == Status::ok)
            e->close();
        else
            delete e;
    }
    return db;
}

} // namespace

static void renderToPng(benchmark::State& state)
{
    const auto db = buildDrawing();
    RenderOptions options;
    options.width = static_cast<int>(state.range(0));
    options.height = options.width * 3 / 4;
    const DrawingRenderer renderer(db.get());
    std::size_t bytes = 0;
    for (auto _ : state) {
        Bitmap image;
        renderer.renderModelSpace(options, image);
        bytes = image.encodePng().size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["entities"] = kEntities;
    state.counters["png_bytes"] = static_cast<double>(bytes);
    setWorkingDatabase(nullptr);
}
BENCHMARK(renderToPng)->Arg(2048)->Arg(4096)->Unit(benchmark::kMillisecond)->Iterations(2);

BENCHMARK_MAIN();
