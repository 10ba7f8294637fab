// Reading the axes of an architectural plan: 150 vertical and 150
// horizontal axes, each a line with an "_AXISO" bubble at both ends (300
// bubbles named at one end, their twins skipped by name), among 50,000
// entities of other kinds and short lines of walls. Milliseconds per
// CollectAxes over the whole selection are the benchmark's time.

#include "plan/shell/CExtractAxisGridCmd.h"

#include "EntityBenchSupport.h"

#include "common/drawing/CBlockUtil.h"

#include "entities/device/CAxisNameValue.h"

#include "host/database/entities/AttributeDefinition.h"
#include "host/database/entities/Circle.h"
#include "host/database/entities/Line.h"

#include <string>
#include <vector>

namespace {

constexpr int kAxesPerDirection = 150;
constexpr int kEntities = 50000;
constexpr double kPitch = 600.0;
constexpr double kRadius = 400.0;

cad::ObjectId AxisGridBenchBubble(cad::Database& db, cad::ObjectId block, const std::wstring& name, double x,
                                  double y)
{
    const cad::ObjectId id = CBlockUtil::InsertBlockRefWithAttribute(block, cad::Point3d(x, y, 0), 1.0, 0.0,
                                                                    nullptr, &db);
    CBlockUtil::SetBlockRefAttribute(id, L"A", name);
    return id;
}

// The plan's selection in drawing order: walls first, then per axis its
// line and its two bubbles.
cad::ObjectIdArray AxisGridBenchPlan(cad::Database& db)
{
    auto* attribute = new cad::AttributeDefinition(cad::Point3d(), L"", L"A", L"A");
    attribute->setHeight(300);
    const cad::ObjectId block =
        CBlockUtil::AddBlockDef(L"_AXISO", {new cad::Circle(cad::Point3d(), cad::Vector3d::kZAxis, kRadius), attribute},
                                &db);
    const double span = kPitch * kAxesPerDirection;
    const int walls = kEntities - 6 * kAxesPerDirection;
    EntityBench::FillModelSpace(db, walls, [](int i) {
        const double x = 100.0 + (i % 300) * 30.0;
        const double y = 100.0 + (i / 300) * 30.0;
        return new cad::Line(cad::Point3d(x, y, 0), cad::Point3d(x + 20, y + 5, 0));
    });
    EntityBench::FillModelSpace(db, kAxesPerDirection, [span](int i) {
        const double x = i * kPitch;
        return new cad::Line(cad::Point3d(x, 0, 0), cad::Point3d(x, span, 0));
    });
    EntityBench::FillModelSpace(db, kAxesPerDirection, [span](int i) {
        const double y = i * kPitch;
        return new cad::Line(cad::Point3d(0, y, 0), cad::Point3d(span, y, 0));
    });
    for (int i = 0; i < kAxesPerDirection; ++i) {
        const double at = i * kPitch;
        AxisGridBenchBubble(db, block, std::to_wstring(i + 1), at, -kRadius);
        AxisGridBenchBubble(db, block, std::to_wstring(i + 1), at, span + kRadius);
        AxisGridBenchBubble(db, block, L"Y" + std::to_wstring(i + 1), -kRadius, at);
        AxisGridBenchBubble(db, block, L"Y" + std::to_wstring(i + 1), span + kRadius, at);
    }
    cad::ObjectGuard<cad::BlockTableRecord> space(db.modelSpaceId(), cad::OpenMode::forRead);
    return space->entityIds();
}

void BM_CollectAxes(benchmark::State& state)
{
    auto db = EntityBench::NewDrawing();
    const cad::ObjectIdArray ids = AxisGridBenchPlan(*db);
    const CExtractAxisGridCmd command;
    std::size_t axes = 0;
    for (auto _ : state) {
        const CExtractAxisGridCmd::Axes found = command.CollectAxes(ids);
        axes = found.horizontal.size() + found.vertical.size();
        benchmark::DoNotOptimize(axes);
    }
    state.counters["axes"] = static_cast<double>(axes);
    state.counters["entities"] = static_cast<double>(ids.size());
}
BENCHMARK(BM_CollectAxes)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
