// Saving a drawing of custom entities with and without their proxy graphics
// (PROXYGRAPHICS 1 and 0), at two sizes four times apart: the cost must grow
// with the drawing, no faster. Each entity draws as a device symbol does: an
// outline, a filled arrow, a circle, an arc and a Chinese label. The
// counter mismatches is the number of entities whose graphics were written
// or left out against the setting (0 when right). Both sizes keep the
// drawing's text below 32 MB, where glibc stops reusing freed memory for
// blocks that large: beyond it every save pays the kernel for fresh pages,
// which the steady state of the smaller size would not show.

#include "host/base/RxClass.h"
#include "host/database/BlockTableRecord.h"
#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/dxf/DxfFileWriter.h"
#include "host/gi/GiCommonDraw.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

using namespace cad;

namespace {

class BenchSymbol : public Entity {
    CAD_RX_DECLARE_MEMBERS(BenchSymbol)
public:
    Point3d at;

protected:
    bool subWorldDraw(GiWorldDraw* wd) override
    {
        GiGeometry& g = wd->geometry();
        const auto p = [&](double x, double y) { return at + Vector3d(x, y, 0); };
        const Point3d outline[] = {p(0, 0), p(400, 0), p(400, 300), p(0, 300), p(0, 0)};
        g.polyline(5, outline);
        const Point3d arrow[] = {p(400, 150), p(360, 170), p(360, 130)};
        g.polygon(3, arrow);
        g.circle(p(200, 150), 100.0, Vector3d::kZAxis);
        g.circularArc(p(200, 150), 120.0, Vector3d::kZAxis, Vector3d::kXAxis, 2.0);
        g.text(p(0, 320), Vector3d::kZAxis, Vector3d::kXAxis, 250.0, 0.7, 0.0, L"烟感探测器");
        return true;
    }
};

CAD_RX_DEFINE_MEMBERS(BenchSymbol)

std::unique_ptr<Database> symbolDrawing(int count)
{
    if (!RxClass::find(L"BenchSymbol"))
        rxInitClass<BenchSymbol>(L"BenchSymbol", L"Entity", 29, 6, 1, L"BENCHSYMBOL", L"BenchApp");
    auto db = std::make_unique<Database>();
    ObjectGuard<BlockTableRecord> space(db->modelSpaceId(), OpenMode::forWrite);
    for (int i = 0; i < count; ++i) {
        auto* symbol = new BenchSymbol();
        symbol->at = Point3d((i % 200) * 1000.0, (i / 200) * 1000.0, 0.0);
        space->appendEntity(symbol);
        symbol->close();
    }
    return db;
}

std::size_t occurrences(const std::string& text, const std::string& what)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++n;
    return n;
}

// Writes the drawing's text (no disk: the writer's own cost).
void saveSymbols(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const int graphics = static_cast<int>(state.range(1));
    const std::unique_ptr<Database> db = symbolDrawing(count);
    db->setProxygraphics(graphics);
    std::string text;
    for (auto _ : state) {
        DxfFileWriter(*db).write(text);
        benchmark::DoNotOptimize(text.data());
    }
    // Each entity's graphics begin with their size in group 92.
    const std::size_t written = occurrences(text, "\r\n 92\r\n");
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["entities"] = count;
    state.counters["file_bytes"] = static_cast<double>(text.size());
    state.counters["mismatches"] = std::abs(static_cast<double>(written) - (graphics ? count : 0));
}

} // namespace

BENCHMARK(saveSymbols)
    ->ArgsProduct({{2000, 8000}, {0, 1}})
    ->ArgNames({"entities", "proxygraphics"})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
