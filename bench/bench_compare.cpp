// The compare module at the sizes drawings reach, each at two sizes four
// times apart:
// - DWGCOMPARE's comparison of two drawings (lines, 1 % of them moved, and a
//   tenth of the entities texts whose extents fall into one position-key
//   bucket, so that every text probes all the others);
// - the batch split by the grouping of objects (mode 2): entities in frames,
//   sheets found, named and written;
// - the cut of a drawing at a 500-vertex boundary polygon.
//
// Counters: differences (expected 2 % of the lines: each moved line differs
// on both sides), sheets (the frames), kept (entities left after the cut).

#include "compare/CBatchSplitter.h"
#include "compare/CCompare.h"
#include "compare/CSheetWindowUtil.h"

#include "common/drawing/CDwgDatabaseUtil.h"

#include "host/database/BlockTableRecord.h"
#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/Polyline.h"
#include "host/database/entities/Text.h"
#include "host/editor/CommandLine.h"
#include "host/platform/CodePage.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <numbers>
#include <unistd.h>

namespace {

void AppendAll(cad::Database* db, const std::vector<cad::Entity*>& entities)
{
    cad::ObjectGuard<cad::BlockTableRecord> space(db->modelSpaceId(), cad::OpenMode::forWrite);
    for (cad::Entity* entity : entities) {
        space->appendEntity(entity);
        entity->close();
    }
}

// n entities: nine tenths lines on a grid (every hundredth moved in the
// second drawing), one tenth texts a micron apart in one key bucket.
std::unique_ptr<cad::Database> CompareDrawing(int n, bool changed)
{
    auto db = std::make_unique<cad::Database>(true, true);
    std::vector<cad::Entity*> entities;
    const int texts = n / 10;
    for (int i = 0; i < n - texts; ++i) {
        const double x = (i % 300) * 20.0, y = (i / 300) * 20.0;
        const double shift = changed && i % 100 == 0 ? 3.0 : 0.0;
        entities.push_back(new cad::Line(cad::Point3d(x + shift, y, 0), cad::Point3d(x + 10 + shift, y + 5, 0)));
    }
    for (int i = 0; i < texts; ++i)
        entities.push_back(new cad::Text(cad::Point3d(-1000 + i * 1e-6, -1000, 0), L"T", db->textstyle(), 2.5));
    AppendAll(db.get(), entities);
    return db;
}

void BM_CompareDrawings(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    cad::CommandLine::instance().setStandardOutput(false);
    int differences = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto first = CompareDrawing(n, false);
        auto second = CompareDrawing(n, true);
        state.ResumeTiming();
        CCompare compare;
        compare.Init(first.get(), second.get());
        compare.Compare(CCompareOption());
        differences = compare.GetDiffCount();
    }
    state.counters["differences"] = differences;
    state.SetItemsProcessed(state.iterations() * 2 * n);
}
BENCHMARK(BM_CompareDrawings)->Arg(25000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

// frames of 100 x 60, each holding lines, in rows of ten.
std::unique_ptr<cad::Database> SplitDrawing(int entities, int frames)
{
    auto db = std::make_unique<cad::Database>(true, true);
    std::vector<cad::Entity*> all;
    const int perFrame = entities / frames - 1;
    for (int f = 0; f < frames; ++f) {
        const double x0 = (f % 10) * 150.0, y0 = (f / 10) * 100.0;
        auto* frame = new cad::Polyline();
        frame->addVertexAt(0, cad::Point2d(x0, y0));
        frame->addVertexAt(1, cad::Point2d(x0 + 100, y0));
        frame->addVertexAt(2, cad::Point2d(x0 + 100, y0 + 60));
        frame->addVertexAt(3, cad::Point2d(x0, y0 + 60));
        frame->setClosed(true);
        all.push_back(frame);
        for (int i = 0; i < perFrame; ++i) {
            const double x = x0 + 5 + (i % 45) * 2.0, y = y0 + 5 + (i / 45) % 25 * 2.0;
            all.push_back(new cad::Line(cad::Point3d(x, y, 0), cad::Point3d(x + 1, y + 1, 0)));
        }
    }
    AppendAll(db.get(), all);
    return db;
}

void BM_BatchSplitByPosition(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0)), frames = static_cast<int>(state.range(1));
    cad::CommandLine::instance().setStandardOutput(false);
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("bench-compare-split-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::wstring source = cad::fromUtf8((folder / "plan.dxf").string());
    CSplitSettings settings;
    settings.m_nSplitMode = CSplitSettings::kByPosition;
    int sheets = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto db = SplitDrawing(n, frames);
        state.ResumeTiming();
        CBatchSplitter splitter(settings, [](int, const std::wstring&) {});
        sheets = splitter.SplitDrawing(db.get(), source, L"");
    }
    std::filesystem::remove_all(folder);
    state.counters["sheets"] = sheets;
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_BatchSplitByPosition)->Args({12500, 10})->Args({50000, 40})->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ClipEntitiesToBoundary(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    // A 500-vertex star-shaped polygon around the origin, radius 400 to 500.
    cad::Polyline boundary;
    for (unsigned i = 0; i < 500; ++i) {
        const double angle = 2 * std::numbers::pi * i / 500, r = i % 2 ? 400.0 : 500.0;
        boundary.addVertexAt(i, cad::Point2d(r * std::cos(angle), r * std::sin(angle)));
    }
    boundary.setClosed(true);
    int kept = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto db = std::make_unique<cad::Database>(true, true);
        std::vector<cad::Entity*> lines;
        for (int i = 0; i < n; ++i) {
            const double angle = 2 * std::numbers::pi * i / n, r = 100.0 + (i % 50) * 10.0;
            lines.push_back(new cad::Line(cad::Point3d(r * std::cos(angle), r * std::sin(angle), 0),
                                          cad::Point3d(r * std::cos(angle) + 30, r * std::sin(angle) + 30, 0)));
        }
        AppendAll(db.get(), lines);
        state.ResumeTiming();
        CSheetWindowUtil::ClipEntitiesToBoundary(&boundary, db.get());
        kept = CDwgDatabaseUtil::GetEntityCount(db.get());
    }
    state.counters["kept"] = kept;
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ClipEntitiesToBoundary)->Arg(25000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
