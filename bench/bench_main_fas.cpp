// The FAS system drawing (FASSystemDrawing) over generated controllers.
// Argument: controllers (5 and 20, the fourfold), each with 8 loops of 150
// detectors, numbered apart so that no two merge (every detector is an
// item with its own block, label and cables); 6,000 and 24,000 devices.
//
// The run reads the devices once, builds the loop items through one index
// of the links, checks the capacities and draws. The cables of colour 4 are
// counted after each run (per loop a riser, a run before, between and after
// the items, three return pieces; one telephone riser): a wrong one shows
// in the counter "mismatches".

#include "main/fasbas/CFASSystemDrawingCmd.h"

#include "appcommon/projectdb/CDevice.h"
#include "common/drawing/CDatabasePen.h"
#include "common/drawing/CLayerUtil.h"
#include "common/drawing/CTextStyleUtil.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "entities/device/OstrelCable.h"
#include "entities/device/OstrelDeviceCollection.h"
#include "entities/device/OstrelRDDevice.h"

#include "host/database/BlockTableRecord.h"
#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/database/UndoHistory.h"
#include "host/editor/CommandLine.h"
#include "host/editor/DocumentManager.h"

#include "SystemDrawingBenchSupport.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kFasBenchLoops = 8;
constexpr int kFasBenchDevicesPerLoop = 150;

// The controllers with their loops and detectors, in a new drawing.
void BuildFasDrawing(int nFacps)
{
    cad::Database* db = NewWorkingDrawing();
    const cad::ObjectId symbol = AddCircleSymbol(L"探测器", 200.0, db);
    cad::ObjectGuard<cad::BlockTableRecord> space(db->modelSpaceId(), cad::OpenMode::forWrite);
    const auto add = [&](const CDevice& device) {
        auto* entity = new OstrelRDDevice();
        entity->Set(symbol, {0, -50000, 0}, cad::Scale3d(1.0), 0.0);
        entity->SetDevices({device});
        return CDeviceIdentity(AppendBenchEntity(space.object(), entity).handle().toString(), 1);
    };
    int nNumber = 0;
    for (int f = 0; f < nFacps; ++f) {
        CDevice facp;
        facp.Name = L"火灾报警控制器";
        facp.DeviceTypeID = CFasSystemLayout::kFacpType;
        facp.number = CDeviceNumber(L"FACP", f + 1, 0, L"");
        for (int l = 0; l < kFasBenchLoops; ++l) {
            CDeviceLoop loop;
            loop.name = L"L" + std::to_wstring(l + 1);
            loop.type = L"总线";
            facp.subDevices.push_back(loop);
        }
        const CDeviceIdentity facpIdentity = add(facp);
        for (int l = 0; l < kFasBenchLoops; ++l)
            for (int d = 0; d < kFasBenchDevicesPerLoop; ++d) {
                CDevice detector;
                detector.Name = L"感烟探测器";
                detector.DeviceTypeID = 2;
                nNumber += 2;
                detector.number = CDeviceNumber(L"YG", nNumber, 0, L"");
                CDeviceLink link;
                link.parentDeviceIdentity = facpIdentity;
                link.parentSubDeviceName = L"L" + std::to_wstring(l + 1);
                link.sequence = static_cast<std::int16_t>(d + 1);
                detector.deviceLinks.push_back(link);
                add(detector);
            }
    }
}

// The command's run after its questions (no merge, the origin).
bool DrawFasSystem()
{
    cad::Database* db = cad::workingDatabase();
    CFasSystemLayout::Setting setting;
    setting.textStyleId = CTextStyleUtil::Add(L"弱电文字", L"txt.shx", L"gbcbig.shx", 1.0, db);
    CLayerUtil::Add(CFasSystemLayout::kLayer, 7, db);
    CDatabasePen pen;
    if (!CFASSystemDrawingCmd().DrawSystem(setting, {0, 0, 0}, pen))
        return false;
    pen.Post();
    return true;
}

int LoopCableCount()
{
    int n = 0;
    for (const cad::ObjectId& id : CDwgDatabaseUtil::GetAllEntityIds(nullptr, cad::workingDatabase()))
        if (cad::ObjectGuard<OstrelCable> cable(id, cad::OpenMode::forRead); cable && cable->colorIndex() == 4)
            ++n;
    return n;
}

void BM_FasSystemDrawing(benchmark::State& state)
{
    const int nFacps = static_cast<int>(state.range(0));
    OstrelDeviceCollection::rxInit();
    OstrelRDDevice::rxInit();
    OstrelCable::rxInit();
    cad::RxClass::buildClassHierarchy();
    cad::CommandLine::instance().setStandardOutput(false);
    int nMismatches = 0;
    for (auto _ : state) {
        state.PauseTiming();
        BuildFasDrawing(nFacps);
        cad::UndoHistory& undo = cad::workingDatabase()->undoHistory();
        undo.beginGroup(L"FASSystemDrawing");
        state.ResumeTiming();
        const bool bDrawn = DrawFasSystem();
        state.PauseTiming();
        undo.endGroup();
        const int expected = nFacps * kFasBenchLoops * (kFasBenchDevicesPerLoop + 5) + 1;
        nMismatches += !bDrawn || LoopCableCount() != expected;
        cad::CommandLine::instance().clearTranscript();
        cad::DocumentManager::instance().closeAll();
        cad::setWorkingDatabase(nullptr);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * nFacps * kFasBenchLoops * kFasBenchDevicesPerLoop);
    state.counters["mismatches"] = nMismatches;
}

} // namespace

BENCHMARK(BM_FasSystemDrawing)->Arg(5)->Arg(20)->ArgName("facps")->Unit(benchmark::kMillisecond)->Iterations(2);

BENCHMARK_MAIN();
