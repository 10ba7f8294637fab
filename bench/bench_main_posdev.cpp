// From a plan device to the objects system drawings drew for it
// (PosDevBetweenPlaneSystemGraph): every block reference, device rectangle
// and polyline of model space read once. Argument: drawn objects (5,000 and
// 20,000, the fourfold), a third of each kind, each recording one of a
// hundred plan devices; the rows found for one device are checked before
// timing and a wrong count shows in the counter "mismatches". Beside it, as
// the baseline, every entity of the same drawing opened once for read.

#include "main/railsys/CPosDevRows.h"
#include "main/sysdwg/CSystemDrawingUtil.h"

#include "appcommon/projectdb/CDeviceIdentity.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "entities/device/OstrelDeviceRect.h"

#include "host/base/RxClass.h"
#include "host/database/BlockTableRecord.h"
#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Circle.h"
#include "host/database/entities/Polyline.h"
#include "host/editor/CommandLine.h"
#include "host/editor/DocumentManager.h"

#include "BenchDrawing.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int kPosDevPlanDevices = 100;

cad::Entity* NewPosDevObject(int index, const cad::ObjectId& symbol)
{
    const double x = (index % 100) * 1000.0, y = -(index / 100) * 1000.0;
    switch (index % 3) {
    case 0: return new cad::BlockReference({x, y, 0}, symbol);
    case 1: return new OstrelDeviceRect({x, y, 0}, 800, 400);
    default: {
        auto* box = new cad::Polyline();
        box->addVertexAt(0, {x, y});
        box->addVertexAt(1, {x + 800, y});
        box->addVertexAt(2, {x + 800, y + 400});
        box->setClosed(true);
        return box;
    }
    }
}

cad::Database* BuildPosDevDrawing(int objects)
{
    OstrelDeviceRect::rxInit();
    cad::RxClass::buildClassHierarchy();
    cad::CommandLine::instance().setStandardOutput(false);
    cad::Database* db = NewWorkingDrawing();
    const cad::ObjectId symbol = AddCircleSymbol(L"系统图符号", 200.0, db);
    cad::ObjectGuard<cad::BlockTableRecord> space(db->modelSpaceId(), cad::OpenMode::forWrite);
    for (int i = 0; i < objects; ++i) {
        cad::Entity* entity = NewPosDevObject(i, symbol);
        cad::ObjectId id;
        if (space->appendEntity(id, entity) != cad::Status::ok) {
            delete entity;
            continue;
        }
        CSystemDrawingUtil::SetSourceIdentityXData(entity, {CDeviceIdentity(L"2A", i % kPosDevPlanDevices)});
        entity->close();
    }
    return db;
}

void BM_DrawnObjectsOfAPlanDevice(benchmark::State& state)
{
    const int objects = static_cast<int>(state.range(0));
    cad::Database* db = BuildPosDevDrawing(objects);
    const CDeviceIdentity device(L"2a", 7);
    const size_t expected = static_cast<size_t>(objects / kPosDevPlanDevices);
    int mismatches = CPosDevRows::GetDrawnObjectRows(device, db).size() == expected ? 0 : 1;
    for (auto _ : state)
        benchmark::DoNotOptimize(CPosDevRows::GetDrawnObjectRows(device, db));
    state.SetItemsProcessed(state.iterations() * objects);
    state.counters["mismatches"] = mismatches;
    cad::DocumentManager::instance().closeAll();
}

void BM_OpenEveryEntityOnce(benchmark::State& state)
{
    const int objects = static_cast<int>(state.range(0));
    cad::Database* db = BuildPosDevDrawing(objects);
    const cad::ObjectIdArray all = CDwgDatabaseUtil::GetAllEntityIds(nullptr, db);
    for (auto _ : state) {
        int opened = 0;
        for (const cad::ObjectId& id : all)
            opened += cad::ObjectGuard<cad::Entity>(id, cad::OpenMode::forRead) ? 1 : 0;
        benchmark::DoNotOptimize(opened);
    }
    state.SetItemsProcessed(state.iterations() * objects);
    cad::DocumentManager::instance().closeAll();
}

} // namespace

BENCHMARK(BM_OpenEveryEntityOnce)->Arg(5000)->Arg(20000)->ArgName("objects")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawnObjectsOfAPlanDevice)->Arg(5000)->Arg(20000)->ArgName("objects")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
