// Cost of the conduit label commands on large drawings.
//
// UpdatePipeLabel on 5,000 labelled conduits in a drawing of 50,000
// entities (conduits, their labels, trays at their ends and 35,000 lines of
// the plan): the ends' elevations come from one spatial index, not from a
// walk over model space per end.
//
// LabelPipeInfo, the whole command through its prompts, labelling every
// conduit of plans of 250 and 1,000 conduits (1x and 4x) among five block
// devices per conduit: one at each conduit's start, whose elevation counts,
// and four beside it. The label texts are checked against the quantities
// the layout gives (counter mismatches).

#include "plan/wiring/CLabelLeadInfoCmd.h"
#include "plan/wiring/CUpdatePipeLabelCmd.h"

#include "appcommon/CDimensionItem.h"
#include "appcommon/CWcDimensionXDataUtil.h"

#include "entities/device/OstrelCable.h"
#include "entities/device/OstrelCablePath.h"
#include "entities/device/OstrelDeviceCollection.h"
#include "entities/device/OstrelRDDevice.h"
#include "entities/device/OstrelWcDimension.h"
#include "entities/tray/OstrelBridge.h"
#include "entities/tray/OstrelComponent.h"

#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CDwgScaleUtil.h"
#include "common/drawing/CXDataUtil.h"

#include "host/base/RxClass.h"
#include "host/database/BlockTableRecord.h"
#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/AttributeDefinition.h"
#include "host/database/entities/Line.h"
#include "host/editor/CommandLine.h"
#include "host/editor/Document.h"
#include "host/editor/DocumentManager.h"
#include "host/platform/Format.h"
#include "host/ui/ScriptInput.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kLabelledPipes = 5000;
constexpr int kPlanLines = 35000;
constexpr int kPipesPerRow = 100;

constexpr int kPipesToLabel = 250;
constexpr int kDevicesBesidePipe = 4;
constexpr double kPipeElevation = 3000.0;
constexpr double kTrayElevation = 2700.0;

cad::ObjectId Append(cad::BlockTableRecord* space, cad::Entity* entity)
{
    cad::ObjectId id;
    space->appendEntity(id, entity);
    entity->close();
    return id;
}

void RegisterWiringClasses()
{
    OstrelComponent::rxInit();
    OstrelBridge::rxInit();
    OstrelCable::rxInit();
    OstrelCablePath::rxInit();
    OstrelDeviceCollection::rxInit();
    OstrelRDDevice::rxInit();
    OstrelWcDimension::rxInit();
    cad::RxClass::buildClassHierarchy();
    cad::CommandLine::instance().setStandardOutput(false);
}

// A new document, current and locked as a command holds it.
cad::Document* NewLockedDocument()
{
    cad::Document* doc = cad::DocumentManager::instance().newDocument();
    cad::DocumentManager::instance().lockDocument(doc);
    return doc;
}

void CloseDocument(cad::Document* doc)
{
    cad::DocumentManager::instance().unlockDocument(doc);
    cad::DocumentManager::instance().closeAll();
}

OstrelCablePath* NewSc20Pipe(const cad::Point3d& start, const cad::Point3d& end)
{
    auto* pipe = new OstrelCablePath(start, end);
    pipe->SetFormula(L"[数量]*[根数]");
    pipe->SetSpec(L"SC20");
    pipe->SetUnit(L"m");
    return pipe;
}

OstrelBridge* NewTray(const cad::Point3d& start, const cad::Point3d& end)
{
    auto* tray = new OstrelBridge();
    tray->SetStartPoint(start, true);
    tray->SetEndPoint(end, true);
    tray->SetWidth(200);
    return tray;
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
        const cad::ObjectId pipeId =
            Append(space.object(), NewSc20Pipe({x, y, kPipeElevation}, {x + 2000, y, kPipeElevation}));
        Append(space.object(), NewTray({x + 2000, y, kTrayElevation}, {x + 2900, y, kTrayElevation}));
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
    RegisterWiringClasses();
    cad::Document* doc = NewLockedDocument();
    const cad::ObjectIdArray labels = BuildLabelledPlan(doc->database());
    for (auto _ : state)
        CUpdatePipeLabelCmd::UpdateLabels(labels, 1);
    state.counters["entities"] = kLabelledPipes * 3 + kPlanLines;
    CloseDocument(doc);
}

// The device symbol: a square 100 wide round its insertion point, two
// diagonals and a tag, as a library block has.
cad::ObjectId AddDeviceSymbol(cad::Database* db)
{
    auto* tag = new cad::AttributeDefinition();
    tag->setTag(L"编号");
    tag->setTextString(L"SD");
    tag->setPosition({-40, 60, 0});
    tag->setHeight(30);
    return CBlockUtil::AddBlockDef(
        L"感烟探测器",
        {new cad::Line({-50, -50, 0}, {50, -50, 0}), new cad::Line({50, -50, 0}, {50, 50, 0}),
         new cad::Line({50, 50, 0}, {-50, 50, 0}), new cad::Line({-50, 50, 0}, {-50, -50, 0}),
         new cad::Line({-50, -50, 0}, {50, 50, 0}), new cad::Line({-50, 50, 0}, {50, -50, 0}), tag},
        db);
}

// The elevation, in metres, of the device at conduit i's start.
double StartDeviceElevation(int i)
{
    return 0.5 * (i % 4);
}

cad::Entity* NewDevice(const cad::ObjectId& symbol, const cad::Point3d& position, double dElevation)
{
    auto* device = new OstrelRDDevice();
    device->Set(symbol, position, cad::Scale3d(1.0, 1.0, 1.0), 0.0);
    CDevice record;
    record.Name = L"感烟探测器";
    record.Elevation = dElevation;
    device->SetDevices(std::vector<CDevice>{record});
    return device;
}

struct PlanToLabel {
    cad::ObjectIdArray pipes;
    std::vector<std::wstring> expectedTexts;
};

// Conduit i runs 2,000 from (x, y) at 3 m into a tray at 2.7 m, with a
// device at its start and four more 300 above it.
PlanToLabel BuildPlanToLabel(cad::Database* db, int nPipes)
{
    const cad::ObjectId symbol = AddDeviceSymbol(db);
    PlanToLabel plan;
    cad::ObjectGuard<cad::BlockTableRecord> space(db->modelSpaceId(), cad::OpenMode::forWrite);
    for (int i = 0; i < nPipes; ++i) {
        const double x = (i % 50) * 3000.0;
        const double y = (i / 50) * 1000.0;
        plan.pipes.push_back(
            Append(space.object(), NewSc20Pipe({x, y, kPipeElevation}, {x + 2000, y, kPipeElevation})));
        Append(space.object(), NewTray({x + 2000, y, kTrayElevation}, {x + 2900, y, kTrayElevation}));
        Append(space.object(), NewDevice(symbol, {x, y, 0}, StartDeviceElevation(i)));
        for (int k = 1; k <= kDevicesBesidePipe; ++k)
            Append(space.object(), NewDevice(symbol, {x + 400.0 * k, y + 300, 0}, 1.0));
        // 2 m on plan, 0.3 m up to the tray, down to the device, rounded up.
        const double dQuantity = 2.0 + 0.3 + (3.0 - StartDeviceElevation(i));
        plan.expectedTexts.push_back(cad::format(L"1*SC20-%dm", static_cast<int>(std::ceil(dQuantity))));
    }
    return plan;
}

// Every conduit picked, its label put beside it.
std::wstring LabelEveryPipeScript(const cad::ObjectIdArray& pipes)
{
    std::wstring script;
    for (const cad::ObjectId& id : pipes) {
        cad::ObjectGuard<OstrelCablePath> pipe(id, cad::OpenMode::forRead);
        const cad::Point3d start = pipe->GetStartPoint();
        script += cad::format(L"#%s\n%.0f,%.0f\n%.0f,%.0f\n", id.handle().toString().c_str(), start.x + 500,
                              start.y + 100, start.x + 800, start.y + 400);
    }
    return script + L"\n";
}

// The labels' texts in model-space order.
std::vector<std::wstring> LabelTexts(cad::Database* db)
{
    std::vector<std::wstring> texts;
    cad::ObjectGuard<cad::BlockTableRecord> space(db->modelSpaceId(), cad::OpenMode::forRead);
    for (const cad::ObjectId& id : space->entityIds())
        if (cad::ObjectGuard<OstrelWcDimension> label(id, cad::OpenMode::forRead); label)
            texts.push_back(label->GetAllDimString());
    return texts;
}

void BM_LabelPipeInfo(benchmark::State& state)
{
    RegisterWiringClasses();
    const int nPipes = kPipesToLabel * static_cast<int>(state.range(0));
    cad::ScriptInput script;
    cad::ScriptInput* previous = cad::ScriptInput::setCurrent(&script);
    int mismatches = 0;
    for (auto _ : state) {
        state.PauseTiming();
        cad::Document* doc = NewLockedDocument();
        CDwgScaleUtil::SetScale(1, 1, doc->database());
        const PlanToLabel plan = BuildPlanToLabel(doc->database(), nPipes);
        script.loadText(LabelEveryPipeScript(plan.pipes));
        state.ResumeTiming();
        CLabelLeadInfoCmd().Execute();
        state.PauseTiming();
        const std::vector<std::wstring> texts = LabelTexts(doc->database());
        mismatches = static_cast<int>(std::max(texts.size(), plan.expectedTexts.size()) -
                                      std::min(texts.size(), plan.expectedTexts.size()));
        for (std::size_t i = 0; i < std::min(texts.size(), plan.expectedTexts.size()); ++i)
            mismatches += texts[i] == plan.expectedTexts[i] ? 0 : 1;
        CloseDocument(doc);
        state.ResumeTiming();
    }
    cad::ScriptInput::setCurrent(previous);
    state.SetItemsProcessed(state.iterations() * nPipes);
    state.counters["labels"] = nPipes;
    state.counters["devices"] = nPipes * (1 + kDevicesBesidePipe);
    state.counters["mismatches"] = mismatches;
    if (mismatches != 0)
        state.SkipWithError("label texts differ from the layout's quantities");
}

} // namespace

BENCHMARK(BM_UpdatePipeLabel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LabelPipeInfo)->Arg(1)->Arg(4)->ArgName("size")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
