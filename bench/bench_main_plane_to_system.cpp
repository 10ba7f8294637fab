// PlaneToSystem run as a command over a generated plan. Argument: devices
// (5,000 and 20,000, the fourfold), a hundred to a row beside a tray; the
// row trays are joined end to end by short trays into one run, so every
// device reaches the picked one (the first of the first row) and hangs
// below it in the drawn tree. One run picks the device, builds the
// command's own graph from the plan, numbers and lays out the tree and
// draws a copy and a cable with its texts per device, inside one undo group
// as a command does. The copies are counted after each run; a wrong count
// shows in the counter "mismatches".

#include "main/sysdwg/CPlaneToSystemCmd.h"

#include "appcommon/projectdb/CDevice.h"
#include "appcommon/projectdb/CDeviceProperty.h"
#include "common/drawing/CBlockUtil.h"
#include "entities/device/OstrelCable.h"
#include "entities/device/OstrelCablePath.h"
#include "entities/tray/OstrelComponent.h"
#include "entities/tray/OstrelElbow.h"
#include "entities/tray/OstrelLink.h"

#include "host/database/ObjectGuard.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Circle.h"

#include "SystemDrawingBenchSupport.h"
#include "TrayBenchSupport.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int kPlaneDevicesPerRow = 100;
constexpr double kPlaneDeviceSpacing = 300.0;
constexpr double kPlaneRowSpacing = 3000.0;

struct PlaneToSystemPlan {
    std::filesystem::path folder;
    std::wstring startPick;
    int devices = 0;
};

PlaneToSystemPlan BuildPlaneToSystemPlan(int devices)
{
    PlaneToSystemPlan plan;
    plan.devices = devices;
    cad::Database* db = NewStationDrawing("plane-to-system", devices, plan.folder);
    const cad::ObjectId symbol =
        CBlockUtil::AddBlockDef(L"设备符号", {new cad::Circle({0, 0, 0}, cad::Vector3d::kZAxis, 50.0)}, db);
    CDevice device;
    device.Name = L"终端";
    device.Elevation = 1.0;
    device.properties = {CDeviceProperty(L"直接连接线槽", 0, L"1"), CDeviceProperty(L"线缆", 3, L"2*UTP5")};
    const int rows = (devices + kPlaneDevicesPerRow - 1) / kPlaneDevicesPerRow;
    const double rowLength = kPlaneDevicesPerRow * kPlaneDeviceSpacing + 1000.0;
    cad::ObjectGuard<cad::BlockTableRecord> space(db->modelSpaceId(), cad::OpenMode::forWrite);
    for (int r = 0; r < rows; ++r) {
        const double y = r * kPlaneRowSpacing;
        AppendBenchEntity(space.object(), NewBenchTray({0, y, 0}, {rowLength, y, 0}));
        // The rows join alternately at their right and left ends.
        const double joint = r % 2 == 0 ? rowLength : 0.0;
        if (r + 1 < rows)
            AppendBenchEntity(space.object(), NewBenchTray({joint, y, 0}, {joint, y + kPlaneRowSpacing, 0}));
    }
    for (int i = 0; i < devices; ++i) {
        auto* entity = new OstrelRDDevice();
        entity->Set(symbol,
                    {500.0 + (i % kPlaneDevicesPerRow) * kPlaneDeviceSpacing,
                     (i / kPlaneDevicesPerRow) * kPlaneRowSpacing + 140.0, 0},
                    cad::Scale3d(1.0), 0.0);
        entity->SetDevices({device});
        const cad::ObjectId id = AppendBenchEntity(space.object(), entity);
        if (i == 0)
            plan.startPick = L"#" + id.handle().toString();
    }
    return plan;
}

void BM_PlaneToSystemDrawing(benchmark::State& state)
{
    const int devices = static_cast<int>(state.range(0));
    PrepareSystemDrawingBench();
    OstrelComponent::rxInit();
    OstrelBridge::rxInit();
    OstrelLink::rxInit();
    OstrelElbow::rxInit();
    OstrelCable::rxInit();
    OstrelCablePath::rxInit();
    cad::RxClass::buildClassHierarchy();
    std::wstring startPick;
    TimeDrawingCommand(
        state, L"PlaneToSystem",
        [devices, &startPick] {
            PlaneToSystemPlan plan = BuildPlaneToSystemPlan(devices);
            startPick = plan.startPick;
            return plan;
        },
        [&startPick] {
            cad::ScriptInput::current()->loadText(startPick + L"\n0,-100000\n");
            CPlaneToSystemCmd().Execute();
        },
        [](const PlaneToSystemPlan& plan) {
            return CountOnLayer(L"系统图", cad::BlockReference::desc()) == plan.devices;
        },
        devices);
}

} // namespace

BENCHMARK(BM_PlaneToSystemDrawing)->Arg(5000)->Arg(20000)->ArgName("devices")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
