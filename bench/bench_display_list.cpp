// What a drawing window costs on a plan of 100,000 entities: the drawing is
// generated (lines, polylines with bulges, circles, arcs, solids and texts
// with Chinese contents on coloured layers), saved to a DXF file of about
// 16 MB and read back, as a user would open it. Then its display list is
// regenerated whole, regenerated after one entity changed, and repainted on
// a 1600 x 1000 window at the extents, after a pan, after one wheel notch in
// and on a window of a few rooms. The time of a repaint is the figure to hold
// against the 50 ms of an interactive one.

#include "host/database/BlockTableRecord.h"
#include "host/database/Database.h"
#include "host/database/LayerTable.h"
#include "host/database/LayerTableRecord.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/Arc.h"
#include "host/database/entities/Circle.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/Polyline.h"
#include "host/database/entities/Solid.h"
#include "host/database/entities/Text.h"
#include "host/graphics/BitmapCanvas.h"
#include "host/graphics/DisplayList.h"
#include "host/graphics/ViewTransform.h"
#include "host/platform/Path.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

using namespace cad;
namespace fs = std::filesystem;

namespace {

constexpr int kEntities = 100000;
constexpr int kLayers = 8;
constexpr int kWidth = 1600, kHeight = 1000;

// A floor of rooms 4000 x 3000 units: walls, cable runs, devices, labels.
Entity* planEntity(int i)
{
    const int room = i / 50, k = i % 50;
    const double x = (room % 40) * 4000.0, y = (room / 40) * 3000.0;
    const double u = x + 80.0 * k, v = y + 60.0 * k;
    switch (k % 8) {
    case 0: return new Line(Point3d(x, v, 0), Point3d(x + 3900, v, 0));
    case 1: return new Line(Point3d(u, y, 0), Point3d(u, y + 2900, 0));
    case 2: {
        auto* p = new Polyline();
        p->addVertexAt(0, Point2d(u, v));
        p->addVertexAt(1, Point2d(u + 600, v), 0.4);
        p->addVertexAt(2, Point2d(u + 600, v + 400));
        p->addVertexAt(3, Point2d(u, v + 400));
        p->setClosed(true);
        return p;
    }
    case 3: return new Circle(Point3d(u + 200, v + 200, 0), Vector3d::kZAxis, 150.0);
    case 4: return new Arc(Point3d(u, v, 0), 300.0, 0.0, 1.5);
    case 5: return new Solid(Point3d(u, v, 0), Point3d(u + 120, v, 0), Point3d(u, v + 120, 0),
                             Point3d(u + 120, v + 120, 0));
    case 6: return new Text(Point3d(u, v + 100, 0), L"弱电-" + std::to_wstring(i % 1000), ObjectId(), 120.0);
    default: return new Line(Point3d(u, v, 0), Point3d(u + 500, v + 300, 0));
    }
}

std::wstring planPath()
{
    static const std::wstring path = fromFsPath(fs::temp_directory_path() /
                                                ("bench_display_list_" + std::to_string(::getpid()) + ".dxf"));
    return path;
}

void writePlan()
{
    Database db;
    setWorkingDatabase(&db);
    ObjectIdArray layers;
    {
        ObjectGuard<LayerTable> table(db.layerTableId(), OpenMode::forWrite);
        for (int n = 0; n < kLayers; ++n) {
            auto* layer = new LayerTableRecord();
            layer->setName(L"弱电-" + std::to_wstring(n));
            layer->setColorIndex(1 + n % 7);
            ObjectId id;
            table->add(id, layer);
            layer->close();
            layers.push_back(id);
        }
    }
    {
        ObjectGuard<BlockTableRecord> ms(db.modelSpaceId(), OpenMode::forWrite);
        for (int i = 0; i < kEntities; ++i) {
            Entity* e = planEntity(i);
            e->setLayer(layers[i % kLayers]);
            if (ms->appendEntity(e) == Status::ok)
                e->close();
            else
                delete e;
        }
    }
    db.saveAs(planPath());
    setWorkingDatabase(nullptr);
}

// The plan as read from its file, written once per run.
Database& plan()
{
    static std::unique_ptr<Database> db = [] {
        writePlan();
        auto read = std::make_unique<Database>(false, true);
        read->readDwgFile(planPath());
        fs::remove(fsPath(planPath()));
        return read;
    }();
    return *db;
}

RenderOptions windowOptions()
{
    RenderOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.background = 0x212830;
    options.antialias = false;
    return options;
}

ViewTransform extentsView(const DisplayList& list)
{
    const Extents3d e = list.extents();
    return ViewTransform::planWindow(Extents2d(e.minPoint().convert2d(), e.maxPoint().convert2d()), kWidth, kHeight);
}

// Repaints the window over the view for every iteration.
void repaint(benchmark::State& state, const ViewTransform& view, DisplayList& list)
{
    const RenderOptions options = windowOptions();
    Bitmap frame(kWidth, kHeight);
    for (auto _ : state) {
        BitmapCanvas canvas(frame);
        canvas.clear(options.background);
        canvas.drawList(list, view, options);
    }
}

DisplayList& keptList()
{
    static DisplayList list(&plan(), plan().modelSpaceId(), windowOptions());
    list.regenerate();
    return list;
}

} // namespace

static void regenerateWhole(benchmark::State& state)
{
    Database& db = plan();
    std::size_t kept = 0;
    for (auto _ : state) {
        DisplayList list(&db, db.modelSpaceId(), windowOptions());
        kept = list.size();
        list.regenerate();
    }
    state.counters["entities"] = static_cast<double>(keptList().size());
    benchmark::DoNotOptimize(kept);
}
BENCHMARK(regenerateWhole)->Unit(benchmark::kMillisecond)->Iterations(3);

static void regenerateOneChanged(benchmark::State& state)
{
    DisplayList& list = keptList();
    const ObjectId changed = BlockTableRecord::cast(plan().modelSpaceId().object())->entityIds()[kEntities / 2];
    int drawn = 0, colour = 0;
    for (auto _ : state) {
        {
            ObjectGuard<Entity> e(changed, OpenMode::forWrite);
            e->setColorIndex(1 + colour++ % 7);
        }
        drawn += list.regenerate();
    }
    state.counters["drawn_per_change"] = static_cast<double>(drawn) / static_cast<double>(state.iterations());
}
BENCHMARK(regenerateOneChanged)->Unit(benchmark::kMicrosecond);

static void repaintExtents(benchmark::State& state)
{
    DisplayList& list = keptList();
    repaint(state, extentsView(list), list);
}
BENCHMARK(repaintExtents)->Unit(benchmark::kMillisecond);

static void repaintAfterPan(benchmark::State& state)
{
    DisplayList& list = keptList();
    repaint(state, extentsView(list).translatedBy(kWidth / 4.0, kHeight / 5.0), list);
}
BENCHMARK(repaintAfterPan)->Unit(benchmark::kMillisecond);

static void repaintAfterZoomIn(benchmark::State& state)
{
    // One wheel notch towards the user's cursor in the middle: 1.25 times.
    DisplayList& list = keptList();
    const Extents3d e = list.extents();
    const Point2d c((e.minPoint().x + e.maxPoint().x) / 2, (e.minPoint().y + e.maxPoint().y) / 2);
    const double scale = extentsView(list).scale() * 1.25;
    repaint(state, ViewTransform::planAt(c, scale, Point2d(kWidth / 2.0, kHeight / 2.0)), list);
}
BENCHMARK(repaintAfterZoomIn)->Unit(benchmark::kMillisecond);

static void repaintRooms(benchmark::State& state)
{
    // A window of four rooms by three, as a designer works on a plan.
    DisplayList& list = keptList();
    repaint(state, ViewTransform::planWindow(Extents2d(Point2d(40000, 9000), Point2d(56000, 18000)), kWidth, kHeight),
            list);
}
BENCHMARK(repaintRooms)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
