// The shared library's commands whose cost grows with the drawing, each at
// two sizes (1x and 4x, the argument "size"), run from scripted answers on
// a new drawing per iteration:
// - ExTrim keeping the inside of a 500-vertex polygon, over 100,000 lines;
// - ListQuantities (workbook form) over 5,000 hatches with a hole each and a
//   fitted 2D polyline 50,000 units long, measured every unit;
// - JointSelect and Overlap on a street grid of 10,000 short lines;
// - BreakAtIntPoint on a lattice of 200 lines (every crossing found once).
//
// Counters: items are the drawing's entities; mismatches count results
// that differ from what the drawing's layout gives (the run fails then).

#include "common/commands/CBreakAtIntPointCmd.h"
#include "common/commands/CExTrimCmd.h"
#include "common/commands/CJointSelectCmd.h"
#include "common/commands/CListQuantitiesCmd.h"
#include "common/commands/COverlapCmd.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/geometry/CPolylineUtil.h"
#include "host/data/ExcelApplication.h"
#include "host/database/BlockTableRecord.h"
#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/Hatch.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/Polyline.h"
#include "host/database/entities/Polyline2d.h"
#include "host/editor/CommandLine.h"
#include "host/editor/Document.h"
#include "host/editor/DocumentManager.h"
#include "host/editor/SelectionSet.h"
#include "host/editor/SelectionSets.h"
#include "host/ui/ScriptInput.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <numbers>
#include <random>
#include <string>

using cad::Point2d;
using cad::Point3d;

namespace {

constexpr int kTrimLines = 100000;
constexpr int kTrimPolygonVertices = 500;
constexpr int kQuantityHatches = 5000;
constexpr double kQuantityFittedLength = 50000.0;
constexpr int kGridLines = 10000;
constexpr int kLatticeLines = 200;

// A new current document, locked as a command holds it, with answers for
// its prompts; closed again at the end.
class CommandDrawing {
public:
    explicit CommandDrawing(const std::wstring& answers = L"")
    {
        cad::CommandLine::instance().setStandardOutput(false);
        previous_ = cad::ScriptInput::setCurrent(&script_);
        doc_ = cad::DocumentManager::instance().newDocument();
        cad::DocumentManager::instance().lockDocument(doc_);
        script_.loadText(answers);
    }
    ~CommandDrawing()
    {
        cad::DocumentManager::instance().unlockDocument(doc_);
        cad::DocumentManager::instance().closeAll();
        cad::ScriptInput::setCurrent(previous_);
        cad::CommandLine::instance().clearTranscript();
    }
    void answers(const std::wstring& text) { script_.loadText(text); }
    cad::Database* db() const { return doc_->database(); }
    cad::ObjectId add(cad::Entity* entity) const
    {
        cad::ObjectGuard<cad::BlockTableRecord> space(db()->modelSpaceId(), cad::OpenMode::forWrite);
        cad::ObjectId id;
        space->appendEntity(id, entity);
        entity->close();
        return id;
    }
    std::size_t entityCount() const { return CDwgDatabaseUtil::GetAllEntityIds(nullptr, db()).size(); }

private:
    cad::ScriptInput script_;
    cad::ScriptInput* previous_ = nullptr;
    cad::Document* doc_ = nullptr;
};

std::wstring Pick(cad::ObjectId id)
{
    return L"#" + id.handle().toString();
}

std::size_t PickFirstCount()
{
    cad::SelectionSet selection;
    cad::ssGetFirst(selection);
    return selection.ids().size();
}

// Runs one command per iteration on a drawing built outside the timing;
// check gives the number of mismatches after the run.
void RunTimed(benchmark::State& state, const std::function<std::wstring(CommandDrawing&)>& build,
              const std::function<void()>& command, const std::function<int(CommandDrawing&)>& check)
{
    int mismatches = 0;
    std::size_t entities = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            CommandDrawing drawing;
            drawing.answers(build(drawing));
            entities = drawing.entityCount();
            state.ResumeTiming();
            command();
            state.PauseTiming();
            mismatches = check(drawing);
        }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(entities));
    state.counters["entities"] = static_cast<double>(entities);
    state.counters["mismatches"] = mismatches;
    if (mismatches != 0)
        state.SkipWithError("the command's result differs from the drawing's layout");
}

void BM_ExTrim(benchmark::State& state)
{
    const int lines = kTrimLines * static_cast<int>(state.range(0));
    // Lines on a square field of side 1000 around a polygon of radius 250.
    RunTimed(
        state,
        [&](CommandDrawing& drawing) {
            cad::Point2dArray vertices;
            for (int i = 0; i < kTrimPolygonVertices; ++i) {
                const double angle = 2 * std::numbers::pi * i / kTrimPolygonVertices;
                vertices.emplace_back(500 + 250 * std::cos(angle), 500 + 250 * std::sin(angle));
            }
            const cad::ObjectId polygon = drawing.add(CPolylineUtil::NewPolyline(vertices, true));
            std::mt19937 random(11);
            std::uniform_real_distribution<double> place(0.0, 1000.0), reach(-40.0, 40.0);
            for (int i = 0; i < lines; ++i) {
                const Point3d at(place(random), place(random), 0);
                drawing.add(new cad::Line(at, at + cad::Vector3d(reach(random), reach(random), 0)));
            }
            return Pick(polygon) + L"\nI\n";
        },
        [] { CExTrimCmd().Execute(); },
        [](CommandDrawing& drawing) {
            // Everything left lies within the polygon's circle.
            int outside = 0;
            for (const cad::ObjectId& id : CDwgDatabaseUtil::GetAllEntityIds(nullptr, drawing.db())) {
                cad::ObjectGuard<cad::Line> line(id, cad::OpenMode::forRead);
                if (line && (line->startPoint() - Point3d(500, 500, 0)).length() > 250.001)
                    ++outside;
            }
            return outside;
        });
}

void BM_ListQuantities(benchmark::State& state)
{
    const int size = static_cast<int>(state.range(0));
    const int hatches = kQuantityHatches * size;
    const auto output = std::filesystem::temp_directory_path() / "bench-common-quantities";
    std::filesystem::create_directories(output);
    cad::ExcelApplication::setOutputFolder(output.wstring());
    const int columns = 100;
    const double side = 10.0 * columns;
    RunTimed(
        state,
        [&](CommandDrawing& drawing) {
            const cad::ObjectId boundary = drawing.add(CPolylineUtil::NewPolyline(
                cad::Point2dArray{{-1, -1}, {side + 1, -1}, {side + 1, side * size + 1}, {-1, side * size + 1}},
                true));
            for (int i = 0; i < hatches; ++i) {
                const double x = 10.0 * (i % columns), y = 10.0 * (i / columns);
                auto* hatch = new cad::Hatch();
                hatch->setPattern(cad::HatchPatternType::preDefined, L"SOLID");
                hatch->appendLoop(1, cad::Point2dArray{{x, y}, {x + 8, y}, {x + 8, y + 8}, {x, y + 8}}, {0, 0, 0, 0});
                hatch->appendLoop(0, cad::Point2dArray{{x + 2, y + 2}, {x + 6, y + 2}, {x + 6, y + 6}, {x + 2, y + 6}},
                                  {0, 0, 0, 0});
                drawing.add(hatch);
            }
            // A fitted polyline zigzagging across the field, legs of 500 units.
            cad::Point3dArray zigzag;
            const double legs = kQuantityFittedLength * size / 500.0;
            for (int i = 0; i <= legs; ++i)
                zigzag.emplace_back(i % 2 == 0 ? 100.0 : 600.0, 1.0 + i * 0.01, 0.0);
            drawing.add(new cad::Polyline2d(cad::Polyline2d::Type::fitCurvePoly, zigzag));
            return L"E\n" + Pick(boundary) + L"\n";
        },
        [] { CListQuantitiesCmd().Execute(); },
        [](CommandDrawing&) { return 0; });
}

// A street grid of unit segments, k by k blocks: about 2 k^2 lines.
cad::ObjectId DrawStreetGrid(CommandDrawing& drawing, int lines)
{
    const int k = static_cast<int>(std::sqrt(lines / 2.0));
    cad::ObjectId first;
    for (int i = 0; i < k; ++i)
        for (int j = 0; j < k; ++j) {
            const cad::ObjectId id = drawing.add(new cad::Line(Point3d(i, j, 0), Point3d(i + 1, j, 0)));
            drawing.add(new cad::Line(Point3d(i, j, 0), Point3d(i, j + 1, 0)));
            if (first.isNull())
                first = id;
        }
    return first;
}

void BM_JointSelect(benchmark::State& state)
{
    const int lines = kGridLines * static_cast<int>(state.range(0));
    RunTimed(
        state, [&](CommandDrawing& drawing) { return L"\n" + Pick(DrawStreetGrid(drawing, lines)) + L"\n"; },
        [] { CJointSelectCmd().Execute(); },
        [](CommandDrawing& drawing) { return static_cast<int>(drawing.entityCount() - PickFirstCount()); });
}

void BM_Overlap(benchmark::State& state)
{
    const int lines = kGridLines * static_cast<int>(state.range(0));
    RunTimed(
        state,
        [&](CommandDrawing& drawing) {
            DrawStreetGrid(drawing, lines);
            // One short piece on the first street is covered.
            drawing.add(new cad::Line(Point3d(0.25, 0, 0), Point3d(0.75, 0, 0)));
            return std::wstring(L"all\n\n\n");
        },
        [] { COverlapCmd().Execute(); }, [](CommandDrawing&) { return static_cast<int>(PickFirstCount()) - 1; });
}

void BM_BreakAtIntPoint(benchmark::State& state)
{
    const int half = kLatticeLines / 2 * static_cast<int>(state.range(0));
    RunTimed(
        state,
        [&](CommandDrawing& drawing) {
            for (int i = 0; i < half; ++i) {
                drawing.add(new cad::Line(Point3d(-1, i + 0.5, 0), Point3d(half, i + 0.5, 0)));
                drawing.add(new cad::Line(Point3d(i + 0.5, -1, 0), Point3d(i + 0.5, half, 0)));
            }
            return std::wstring(L"all\n\n");
        },
        [] { CBreakAtIntPointCmd().Execute(); },
        [&](CommandDrawing& drawing) {
            // Each line crossed by every line of the other direction.
            return static_cast<int>(drawing.entityCount()) - 2 * half * (half + 1);
        });
}

} // namespace

BENCHMARK(BM_ExTrim)->Arg(1)->Arg(4)->ArgName("size")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ListQuantities)->Arg(1)->Arg(4)->ArgName("size")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_JointSelect)->Arg(1)->Arg(4)->ArgName("size")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Overlap)->Arg(1)->Arg(4)->ArgName("size")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_BreakAtIntPoint)->Arg(1)->Arg(4)->ArgName("size")->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
