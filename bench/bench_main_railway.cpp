// The railway help-point and enquiry drawings over a generated station.
// Argument: terminals (5,000 and 20,000, the fourfold).
//
// - help points: a patch panel per 20 buttons, the buttons in a row of
//   rooms (10 a room; every other room has a name, so half the buttons
//   stand in rows by room and half in rows of eight); every panel's tree
//   drawn as the command draws it, inside one undo group.
//
// - enquiry: a top switch, a switch per hundred terminals below it and the
//   terminals below those; the nested boxes drawn the same way.
//
// The links carry no cables: without a project database the catalogue's
// cache is empty, and each cable would ask about it in a message box. Results
// are checked after timing; a wrong one shows in the counter "mismatches".

#include "main/railsys/CQiuZhuLayout.h"
#include "main/railsys/CRailwaySwitchColumnLayout.h"
#include "main/railsys/CSwitchTreeLayout.h"
#include "main/topology/CTopologyMap.h"

#include "appcommon/projectdb/CDevice.h"
#include "appcommon/projectdb/CDeviceLink.h"
#include "common/drawing/CDatabasePen.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CLayerUtil.h"
#include "entities/device/OstrelDeviceCollection.h"
#include "entities/device/OstrelDeviceRect.h"
#include "entities/device/OstrelRDDevice.h"
#include "entities/device/OstrelRDRoom.h"
#include "entities/device/OstrelWcDimension.h"

#include "host/database/BlockTableRecord.h"
#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/database/UndoHistory.h"
#include "host/database/entities/BlockReference.h"
#include "host/editor/CommandLine.h"
#include "host/editor/DocumentManager.h"

#include "SystemDrawingBenchSupport.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kRailwayButtonsPerPanel = 20;
constexpr int kRailwayButtonsPerRoom = 10;
constexpr int kRailwayTerminalsPerSwitch = 100;
constexpr double kRailwayPitch = 1000.0;

// A drawing's layout over the frame, drawing the trees of the top devices.
using RailwayTrees = void (*)(CSwitchTreeLayout& frame, const std::vector<CDevice>& roots);

void DrawHelpPointTrees(CSwitchTreeLayout& frame, const std::vector<CDevice>& roots)
{
    CQiuZhuLayout(frame).DrawTrees(roots);
}

void DrawEnquiryTrees(CSwitchTreeLayout& frame, const std::vector<CDevice>& roots)
{
    CRailwaySwitchColumnLayout(frame, {4.0, 1.5, true, 0}).DrawTrees(roots);
}

// Device entities in a new drawing at the places; the devices with their
// parent's index (-1 for none), their types and terminal flags.
struct RailwayDevice {
    int type;
    bool terminal;
    int parent;
    cad::Point3d at;
};

std::vector<CDevice> BuildRailwayDrawing(const std::vector<RailwayDevice>& plan, int rooms)
{
    cad::Database* db = NewWorkingDrawing();
    const cad::ObjectId symbol = AddCircleSymbol(L"终端", 200.0, db);
    std::vector<cad::ObjectId> ids;
    {
        cad::ObjectGuard<cad::BlockTableRecord> space(db->modelSpaceId(), cad::OpenMode::forWrite);
        const double width = kRailwayButtonsPerRoom * kRailwayPitch;
        for (int r = 0; r < rooms; ++r)
            AppendBenchEntity(space.object(),
                              new OstrelRDRoom({{r * width, -500}, {(r + 1) * width, -500},
                                                {(r + 1) * width, 500}, {r * width, 500}},
                                               {0, 0, 0, 0}, r % 2 ? L"" : L"候车室", cad::ObjectId(), 350, 0.7));
        for (const RailwayDevice& device : plan) {
            auto* entity = new OstrelRDDevice();
            entity->Set(symbol, device.at, cad::Scale3d(1.0), 0.0);
            ids.push_back(AppendBenchEntity(space.object(), entity));
        }
    }
    std::vector<CDevice> devices;
    for (std::size_t n = 0; n < plan.size(); ++n) {
        CDevice device;
        device.DeviceTypeID = plan[n].type;
        device.IsTerminalDevice = plan[n].terminal;
        device.number = CDeviceNumber(L"D", static_cast<int>(n + 1), 5, L"");
        device.identity = CDeviceIdentity(ids[n].handle().toString(), 1);
        if (plan[n].parent >= 0) {
            CDeviceLink link;
            link.childDeviceIdentity = device.identity;
            link.parentDeviceIdentity = CDeviceIdentity(ids[plan[n].parent].handle().toString(), 1);
            link.sequence = static_cast<std::int16_t>(n % 1000);
            device.deviceLinks.push_back(link);
        }
        OstrelDeviceCollection::SetDevices(ids[n], {device});
        devices.push_back(device);
    }
    return devices;
}

template <class T>
int CountOnLayer(const wchar_t* layer)
{
    int count = 0;
    for (const cad::ObjectId& id : CDwgDatabaseUtil::GetAllEntityIds(layer, cad::workingDatabase()))
        count += id.objectClass() && id.objectClass()->isDerivedFrom(T::desc());
    return count;
}

// Builds the drawing, draws every top device's tree inside one undo group
// as the command would (settings given instead of asked, so that only the
// layout is timed), and answers how many symbols and boxes it drew.
void RunRailwayDrawing(benchmark::State& state, const std::vector<RailwayDevice>& plan, int rooms, int roots,
                       const wchar_t* title, CSwitchTreeLayout::LabelForm form, RailwayTrees drawTrees, int& symbols,
                       int& boxes)
{
    const CTopologyMap topology;
    for (auto _ : state) {
        state.PauseTiming();
        const std::vector<CDevice> devices = BuildRailwayDrawing(plan, rooms);
        cad::UndoHistory& undo = cad::workingDatabase()->undoHistory();
        undo.beginGroup(title);
        state.ResumeTiming();
        CSwitchTreeLayout::Setting setting;
        setting.strLayer = title;
        setting.ptInsert = cad::Point3d(0, -10000, 0);
        setting.labelForm = form;
        CLayerUtil::CreateIfNotExist(setting.strLayer, 7, cad::workingDatabase());
        CDatabasePen pen;
        CSwitchTreeLayout frame(devices, topology, setting, pen);
        drawTrees(frame, std::vector<CDevice>(devices.begin(), devices.begin() + roots));
        pen.Post();
        state.PauseTiming();
        undo.endGroup();
        symbols = CountOnLayer<cad::BlockReference>(title);
        boxes = CountOnLayer<OstrelDeviceRect>(title);
        cad::DocumentManager::instance().closeAll();
        cad::setWorkingDatabase(nullptr);
        state.ResumeTiming();
    }
}

void BM_HelpPointDrawing(benchmark::State& state)
{
    PrepareSystemDrawingBench();
    const int buttons = static_cast<int>(state.range(0)), panels = buttons / kRailwayButtonsPerPanel;
    std::vector<RailwayDevice> plan;
    for (int p = 0; p < panels; ++p)
        plan.push_back({5001, false, -1, {p * kRailwayPitch, 10000, 0}});
    for (int b = 0; b < buttons; ++b)
        plan.push_back({5002, true, b / kRailwayButtonsPerPanel, {(b + 0.5) * kRailwayPitch, 0, 0}});
    int symbols = 0, boxes = 0;
    RunRailwayDrawing(state, plan, buttons / kRailwayButtonsPerRoom, panels, L"求助系统图",
                      CSwitchTreeLayout::LabelForm::kLeftShifted, DrawHelpPointTrees, symbols, boxes);
    state.SetItemsProcessed(state.iterations() * buttons);
    state.counters["mismatches"] = symbols == buttons && boxes == panels ? 0 : 1;
}

void BM_EnquiryDrawing(benchmark::State& state)
{
    PrepareSystemDrawingBench();
    const int terminals = static_cast<int>(state.range(0)), switches = terminals / kRailwayTerminalsPerSwitch;
    std::vector<RailwayDevice> plan{{4501, false, -1, {0, 10000, 0}}};
    for (int s = 0; s < switches; ++s)
        plan.push_back({4501, false, 0, {s * kRailwayPitch, 20000, 0}});
    for (int t = 0; t < terminals; ++t)
        plan.push_back({4503, true, 1 + t % switches, {t * kRailwayPitch, 0, 0}});
    int symbols = 0, boxes = 0;
    RunRailwayDrawing(state, plan, 0, 1, L"查询系统图", CSwitchTreeLayout::LabelForm::kCentred, DrawEnquiryTrees,
                      symbols, boxes);
    state.SetItemsProcessed(state.iterations() * terminals);
    state.counters["mismatches"] = symbols == terminals && boxes == switches + 1 ? 0 : 1;
}

} // namespace

BENCHMARK(BM_HelpPointDrawing)->Arg(5000)->Arg(20000)->ArgName("buttons")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EnquiryDrawing)->Arg(5000)->Arg(20000)->ArgName("terminals")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
