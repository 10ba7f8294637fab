// Cost of rendering a large drawing: 100,000 mixed entities (lines, circles,
// arcs, polylines, texts, solids) in model space, drawn to a PNG picture;
// and of texts whose signs the CJK font lacks ("℃", "Φ", "±", "²"), drawn
// with the system's font, beside the same texts in plain letters.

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

// Rows of 20 texts of a cable tray schedule, with the signs or without.
Entity* textAt(int i, bool signs)
{
    const double x = (i % 20) * 200.0, y = (i / 20) * 20.0;
    return new Text(Point3d(x, y, 0), signs ? L"25℃ ±2 Φ20 4m²" : L"25C +-2 D20 4m2", ObjectId(), 12.0);
}

template <class Make> std::unique_ptr<Database> buildDrawing(int count, Make make)
{
    auto db = std::make_unique<Database>();
    setWorkingDatabase(db.get());
    ObjectGuard<BlockTableRecord> ms(db->modelSpaceId(), OpenMode::forWrite);
    for (int i = 0; i < count; ++i) {
        Entity* e = make(i);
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
    const auto db = buildDrawing(kEntities, entityAt);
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

// 1x and 4x texts, in a picture as wide and four times as tall, so that
// every text is drawn at one size (about 6 pixels high, glyphs and not the
// faint box of tiny texts): each character looks its font up once per
// picture, so the cost grows with the texts, signs or not. The ink counter
// shows that something was drawn.
static void renderTexts(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const bool signs = state.range(1) != 0;
    const auto db = buildDrawing(count, [signs](int i) { return textAt(i, signs); });
    RenderOptions options;
    options.width = 2048;
    options.height = 0;
    const DrawingRenderer renderer(db.get());
    std::size_t ink = 0;
    for (auto _ : state) {
        Bitmap image;
        renderer.renderModelSpace(options, image);
        ink = static_cast<std::size_t>(image.width()) * image.height() - image.count(0xFFFFFF);
        benchmark::DoNotOptimize(ink);
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["ink_pixels"] = static_cast<double>(ink);
    setWorkingDatabase(nullptr);
}
BENCHMARK(renderTexts)
    ->ArgsProduct({{2500, 10000}, {0, 1}})
    ->ArgNames({"texts", "signs"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

BENCHMARK_MAIN();
