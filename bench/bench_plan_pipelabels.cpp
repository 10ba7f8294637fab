// Cost of UpdatePipeLabel on 5,000 labelled conduits in a drawing of 50,000
// entities (conduits, their labels, trays at their ends and 35,000 lines of
// the plan): the ends' elevations come from one spatial index, not from a
// walk over model space per end.

#include "plan/wiring/CUpdatePipeLabelCmd.h"

#include "appcommon/CDimensionItem.h"
#include "appcommon/CWcDimensionXDataUtil.h"

#include "entities/device/OstrelCable.h"
#include "entities/device/OstrelCablePath.h"
#include "entities/device/OstrelDeviceCollection.h"
#include "entities/device/OstrelWcDimension.h"
#include "entities/tray/OstrelBridge.h"
#include "entities/tray/OstrelComponent.h"

#include "common/drawing/CXDataUtil.h"

#include "host/base/RxClass.h"
#include "host/database/BlockTableRecord.h"
#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/Line.h"
#include "host/editor/CommandLine.h"
#include "host/editor/Document.h"
#include "host/editor/DocumentManager.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kLabelledPipes = 5000;
constexpr int kPlanLines = 35000;
constexpr int kPipesPerRow = 100;

cad::ObjectId Append(cad::BlockTableRecord* space, cad::Entity* entity)
{
    cad::ObjectId id;
    space->appendEntity(id, entity);
    entity->close();
    return id;
}

// Rows of conduits 2,000 long, a tray ending at each conduit's end, a label
// per conduit tied to it, and lines of the plan beside them.
cad::ObjectIdArray BuildLabelledPlan(cad::Database* db)
{
    cad::ObjectIdArray labels;
    cad::ObjectGuard<cad::BlockTableRecord> space(db->modelSpaceId(), cad::OpenMode::forWrite);
    for (int i = 0; i < kLabelledPipes; ++i) {
        const double x = (i % kPipesPerRow) * 3000.0;
        const double y = (i / kPipesPerRow) * 1000.0;
        auto* pipe = new OstrelCablePath(cad::Point3d(x, y, 3000), cad::Point3d(x + 2000, y, 3000));
        pipe->SetFormula(L"[数量]*[根数]");
        pipe->SetSpec(L"SC20");
        pipe->SetUnit(L"m");
        const cad::ObjectId pipeId = Append(space.object(), pipe);
        auto* tray = new OstrelBridge();
        tray->SetStartPoint({x + 2000, y, 2700}, true);
        tray->SetEndPoint({x + 2900, y, 2700}, true);
        tray->SetWidth(200);
        Append(space.object(), tray);
        CDimensionItem item;
        item.m_strKind = L"防护材料";
        auto* label = new OstrelWcDimension({x + 500, y, 0}, {x + 800, y + 300, 0}, 100, 350, 0.7,
                                            OstrelWcDimension::kMiddle, cad::ObjectId(), true, {item}, {});
        const cad::ObjectId labelId = Append(space.object(), label);
        CXDataUtil::SetEntityHandle(labelId, CWcDimensionXDataUtil::GetAppName().c_str(), pipeId.handle());
        labels.push_back(labelId);
    }
    for (int i = 0; i < kPlanLines; ++i) {
        const double y = (i % 500) * 100.0 + 50.0;
        Append(space.object(), new cad::Line({-5000.0 - i, y, 0}, {-4000.0 - i, y, 0}));
    }
    return labels;
}

void BM_UpdatePipeLabel(benchmark::State& state)
{
    OstrelComponent::rxInit();
    OstrelBridge::rxInit();
    OstrelCable::rxInit();
    OstrelCablePath::rxInit();
    OstrelDeviceCollection::rxInit();
    OstrelWcDimension::rxInit();
    cad::RxClass::buildClassHierarchy();
    cad::CommandLine::instance().setStandardOutput(false);
    cad::Document* doc = cad::DocumentManager::instance().newDocument();
    cad::DocumentManager::instance().lockDocument(doc);
    const cad::ObjectIdArray labels = BuildLabelledPlan(doc->database());
    for (auto _ : state)
        CUpdatePipeLabelCmd::UpdateLabels(labels, 1);
    state.counters["entities"] = kLabelledPipes * 3 + kPlanLines;
    cad::DocumentManager::instance().unlockDocument(doc);
    cad::DocumentManager::instance().closeAll();
}

BENCHMARK(BM_UpdatePipeLabel)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
