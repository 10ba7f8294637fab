// Cost of plotting one page of a drawing: the plot engine draws the window
// and counts the entities that show on the paper (a page showing none is
// not written). Two drawing sizes, four times apart; the page shows every
// entity, which the shown counter checks against the drawing's size.

#include "host/database/BlockTableRecord.h"
#include "host/database/Database.h"
#include "host/database/Layout.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/Circle.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/Text.h"
#include "host/graphics/PlotEngine.h"
#include "host/graphics/PlotInfo.h"
#include "host/graphics/PlotInfoValidator.h"
#include "host/graphics/PlotPageInfo.h"
#include "host/graphics/PlotSettingsValidator.h"
#include "host/platform/CommandLineOutput.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

using namespace cad;

namespace {

constexpr int kPlotGridColumns = 200;

// A grid of cells of 10 units, each with a line, a circle or a text.
std::unique_ptr<Database> plotDrawing(int entities)
{
    auto db = std::make_unique<Database>();
    setWorkingDatabase(db.get());
    ObjectGuard<BlockTableRecord> ms(db->modelSpaceId(), OpenMode::forWrite);
    for (int i = 0; i < entities; ++i) {
        const double x = (i % kPlotGridColumns) * 10.0, y = (i / kPlotGridColumns) * 10.0;
        Entity* e = i % 3 == 0   ? static_cast<Entity*>(new Line(Point3d(x, y, 0), Point3d(x + 8, y + 6, 0)))
                    : i % 3 == 1 ? static_cast<Entity*>(new Circle(Point3d(x + 5, y + 5, 0), Vector3d::kZAxis, 3))
                                 : static_cast<Entity*>(new Text(Point3d(x, y, 0), L"TR-1", ObjectId(), 3.0));
        if (ms->appendEntity(e) == Status::ok)
            e->close();
        else
            delete e;
    }
    return db;
}

// The model layout's window round the whole grid on an A3 sheet, fitted.
std::unique_ptr<PlotSettings> plotWholeGrid(const Database& db, int entities)
{
    const ObjectId layout = BlockTableRecord::cast(db.modelSpaceId().object())->getLayoutId();
    auto settings = copyOfPlotSettings(*Layout::cast(layout.object()));
    PlotSettingsValidator* v = plotSettingsValidator();
    v->setPlotCfgName(settings.get(), L"DWG To PDF.pc3");
    v->setCanonicalMediaName(settings.get(), L"ISO_A3_(420.00_x_297.00_MM)");
    const double rows = (entities + kPlotGridColumns - 1) / kPlotGridColumns;
    v->setPlotWindowArea(settings.get(), -10, -10, kPlotGridColumns * 10.0 + 10, rows * 10.0 + 10);
    v->setPlotType(settings.get(), PlotSettings::PlotType::window);
    v->setPlotCentered(settings.get(), true);
    v->setUseStandardScale(settings.get(), true);
    v->setStdScaleType(settings.get(), PlotSettingsValidator::kScaleToFit);
    return settings;
}

} // namespace

static void plotPage(benchmark::State& state)
{
    const int entities = static_cast<int>(state.range(0));
    const auto db = plotDrawing(entities);
    const auto settings = plotWholeGrid(*db, entities);
    PlotInfo info;
    info.setLayout(BlockTableRecord::cast(db->modelSpaceId().object())->getLayoutId());
    info.setOverrideSettings(settings.get());
    PlotInfoValidator().validate(info);
    const std::wstring file = (std::filesystem::temp_directory_path() / "bench_plot_page.pdf").wstring();
    setCommandLineSink([](const std::wstring&) {}); // "Plot written to ..." on every page
    std::size_t shown = 0;
    for (auto _ : state) {
        PlotEngine* engine = nullptr;
        PlotFactory::createPublishEngine(engine);
        PlotPageInfo page;
        engine->beginPlot();
        engine->beginDocument(info, file, 1, true, file);
        engine->beginPage(page, info, true);
        engine->beginGenerateGraphics();
        engine->endGenerateGraphics();
        engine->endPage();
        engine->endDocument();
        engine->endPlot();
        engine->destroy();
        shown = page.entityCount();
    }
    std::filesystem::remove(std::filesystem::path(file));
    setCommandLineSink(nullptr);
    state.SetItemsProcessed(state.iterations() * entities);
    state.counters["shown"] = static_cast<double>(shown);
    state.counters["mismatches"] = static_cast<double>(shown != static_cast<std::size_t>(entities));
    setWorkingDatabase(nullptr);
}
BENCHMARK(plotPage)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
