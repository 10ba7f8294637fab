// The BAS commands that walk every controller of a drawing: the link check,
// the configuration tables and the wiring plan diagrams.
//
// Size 1: 100 controllers (PLCs and remote module boxes by turns), each with
// 4 loops of 5 monitored devices and 10 direct children, 6 of them I/O
// devices and 4 communicating (3,100 devices); size 4 has four times the
// controllers. The last direct child of every controller is also hung on
// the next one. Counters: rows or items found against those laid out.

#include "main/fasbas/CBasMkxConfigTables.h"
#include "main/fasbas/CBasJhpxtDrawing.h"
#include "main/fasbas/CBasJhpxtReader.h"
#include "main/fasbas/CBasTableTextOption.h"
#include "main/fasbas/CCheckBasDeviceLinkCmd.h"
#include "main/topology/CStationModel.h"
#include "main/topology/CTopologyMap.h"

#include "common/drawing/CDatabasePen.h"

#include "entities/device/OstrelDeviceCollection.h"
#include "entities/device/OstrelRDDevice.h"

#include "EntityBenchSupport.h"

#include "appcommon/CDeviceUtil.h"
#include "appcommon/CHeldDeviceLinks.h"
#include "appcommon/CMkxConfigUtil.h"
#include "common/drawing/CBlockUtil.h"
#include "common/table/OstrelDwgTable.h"
#include "host/database/entities/Circle.h"
#include "host/platform/CommandLineOutput.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace cad;

namespace {

// Lays out a BAS drawing of known size and times three readers of its device links.
// BuildBasDrawing places the entities, attaches a device record to each and reads all records back
// into a vector; the benchmarks then build a CStationModel from that vector inside the timed loop,
// so the model's cost is part of the result. Because the layout is fixed, each benchmark can
// compute the number of rows or items it must get, and it reports an error when the last pass
// differs.
constexpr int kControllersPerSize = 100;
constexpr int kLoops = 4;
constexpr int kDevicesPerLoop = 5;
constexpr int kIoChildren = 6;
constexpr int kCommChildren = 4;
// 1 + 20 + 6 + 4 = 31 entities, and the index arithmetic below rests on this block. Place 0 is the
// controller, 1 to 20 are loop devices, 21 to 26 I/O children and 27 to 30 communicating children.
constexpr int kPerController = 1 + kLoops * kDevicesPerLoop + kIoChildren + kCommChildren;

// Owns the database together with the records read back from it. Controllers and field devices are
// mixed in the vector, so users pick controllers out by DeviceTypeID.
struct BasDrawing {
    std::unique_ptr<Database> db;
    std::vector<CDevice> devices;
    int controllers = 0;
};

// The link is stored on the child and names its parent. An empty loop name makes the device a
// direct child of the controller instead of a member of a loop.
CDeviceLink BasLink(const CDeviceIdentity& child, const CDeviceIdentity& parent, const std::wstring& loop, int order)
{
    CDeviceLink link;
    link.childDeviceIdentity = child;
    link.parentDeviceIdentity = parent;
    link.parentSubDeviceName = loop;
    link.sequence = static_cast<std::int16_t>(order);
    link.cables = L"RVVP,2x1.0,1";
    return link;
}

BasDrawing BuildBasDrawing(int size)
{
    OstrelDeviceCollection::rxInit();
    OstrelRDDevice::rxInit();
    OstrelDwgTable::rxInit();
    BasDrawing drawing;
    drawing.db = EntityBench::NewDrawing();
    // An empty sink swallows command-line output, which would otherwise mix with the benchmark's
    // report.
    setCommandLineSink([](const std::wstring&) {});
    const ObjectId symbol =
        CBlockUtil::AddBlockDef(L"设备", {new Circle({0, 0, 0}, Vector3d::kZAxis, 300.0)}, drawing.db.get());
    drawing.controllers = kControllersPerSize * size;
    const int count = drawing.controllers * kPerController;
    // Each controller's block fills one row of the grid: entity 32 is place 1 of row 1, at (2000,
    // 20000).
    EntityBench::FillModelSpace(*drawing.db, count, [&](int i) {
        auto* device = new OstrelRDDevice();
        device->Set(symbol, Point3d((i % kPerController) * 2000.0, (i / kPerController) * 20000.0, 0),
                    Scale3d(1.0, 1.0, 1.0), 0.0);
        return device;
    });
    ObjectGuard<BlockTableRecord> ms(drawing.db->modelSpaceId(), OpenMode::forRead);
    // The ids are taken in the order the entities were appended, so ids[i] is the i-th one made
    // above; all later lookups depend on that.
    const ObjectIdArray ids = ms->entityIds();
    ms.close();
    const auto identity = [&ids](int i) { return CDeviceIdentity(ids[static_cast<size_t>(i)].handle().toString(), 1); };
    for (int c = 0; c < drawing.controllers; ++c) {
        const int base = c * kPerController;
        CDevice controller;
        controller.Name = L"控制器";
        // The two controller types alternate, and the benchmarks below filter on exactly these two
        // numbers.
        controller.DeviceTypeID = c % 2 == 0 ? 501 : 502;
        controller.number = CDeviceNumber(L"KZ", c + 1, 3, L"");
        controller.identity = identity(base);
        for (int l = 0; l < kLoops; ++l) {
            CDeviceLoop loop;
            loop.deviceIdentity = controller.identity;
            loop.name = L"M" + std::to_wstring(l + 1);
            controller.subDevices.push_back(loop);
        }
        OstrelDeviceCollection::SetDevices(ids[static_cast<size_t>(base)], {controller});
        // The first module's count is 4 + 4 = 8, one for each loop and each communicating child,
        // so it must follow those constants.
        CMkxConfigUtil::SetModuleConfigById(ids[static_cast<size_t>(base)],
                                            {{L"AB7006", kLoops + kCommChildren}, {L"IB16", 2}, {L"OE4", 1}});
        // Starts at 1 because place 0 is the controller itself.
        for (int k = 1; k < kPerController; ++k) {
            CDevice device;
            device.Name = L"受控设备";
            device.DeviceTypeID = 503;
            device.number = CDeviceNumber(L"SB", base + k, 5, L"");
            device.identity = identity(base + k);
            const int onLoops = kLoops * kDevicesPerLoop;
            if (k <= onLoops) {
                device.properties.push_back({L"接口", 3, L"0,1,1,0,0"});
                // Devices fill one loop after another: k = 7 gives loop M2, sequence 2, and k = 20
                // gives M4, sequence 5.
                device.deviceLinks.push_back(BasLink(device.identity, controller.identity,
                                                     L"M" + std::to_wstring((k - 1) / kDevicesPerLoop + 1),
                                                     (k - 1) % kDevicesPerLoop + 1));
            } else {
                // Direct children start at k = 21; those above 26 communicate, the others are I/O
                // devices.
                const bool communicating = k > onLoops + kIoChildren;
                device.properties.push_back({L"接口", 3, communicating ? L"1,0,0,0,0" : L"0,2,1,1,1"});
                // The sequence runs from 1 to 10 across both sorts of direct child.
                device.deviceLinks.push_back(BasLink(device.identity, controller.identity, L"", k - onLoops));
                // Place 30 also links to the next block's controller, with sequence 31, which is
                // beyond that controller's own 1 to 10. The last controller has no successor, so N
                // controllers give N - 1 shared devices.
                if (k == kPerController - 1 && c + 1 < drawing.controllers)
                    device.deviceLinks.push_back(
                        BasLink(device.identity, identity(base + kPerController), L"", kPerController));
            }
            OstrelDeviceCollection::SetDevices(ids[static_cast<size_t>(base + k)], {device});
        }
    }
    // Read back only after every record is written, so the vector holds the complete set of links.
    CDeviceUtil::GetAllDevices(drawing.devices);
    return drawing;
}

// One row is expected for each shared device: 99 at size 1 and 399 at size 4. The rows of the last
// pass outlive the loop, so the check itself is not timed.
void CheckBasDeviceLinks(benchmark::State& state)
{
    const BasDrawing drawing = BuildBasDrawing(static_cast<int>(state.range(0)));
    std::vector<ResultRow> rows;
    for (auto _ : state) {
        rows = CCheckBasDeviceLinkCmd::CheckLinks(CStationModel(drawing.devices));
        benchmark::DoNotOptimize(rows.data());
    }
    // Every controller but the last shares one device with the next.
    const int mismatches = static_cast<int>(rows.size()) != drawing.controllers - 1 ? 1 : 0;
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(drawing.devices.size()));
    state.counters["rows"] = static_cast<double>(rows.size());
    // A flag of 0 or 1, not the number of wrong rows.
    state.counters["mismatches"] = mismatches;
    if (mismatches != 0)
        state.SkipWithError("the rows differ from the devices linked twice");
}

// Builds one table for each controller and sums the row counts. At size 1 the expected total is
// 100 * (4 + 6 + 4 + 3) + 99 = 1799, the 99 being shared devices listed again under their second
// controller.
void BasConfigTables(benchmark::State& state)
{
    const BasDrawing drawing = BuildBasDrawing(static_cast<int>(state.range(0)));
    CBasTableTextOption text;
    text.dContentHeight = text.dHeaderHeight = 600.0;
    size_t tableRows = 0;
    for (auto _ : state) {
        const CStationModel model(drawing.devices);
        // Reset on each pass, since the total is compared with the rows of a single pass.
        tableRows = 0;
        for (const CDevice& device : drawing.devices)
            if (device.DeviceTypeID == 501 || device.DeviceTypeID == 502)
                tableRows += static_cast<size_t>(
                    CBasMkxConfigTables::NewTable(CBasMkxConfigTables(model).Rows(device), text)
                        ->GetRowCount());
    }
    // A row per loop and per direct child, hung twice or not, plus three.
    const size_t expected = static_cast<size_t>(drawing.controllers) * (kLoops + kIoChildren + kCommChildren + 3) +
                            static_cast<size_t>(drawing.controllers - 1);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(drawing.devices.size()));
    state.counters["rows"] = static_cast<double>(tableRows);
    state.counters["mismatches"] = tableRows == expected ? 0 : 1;
    if (tableRows != expected)
        state.SkipWithError("the tables' rows differ from the links laid out");
}

// Times reading the controllers' links into records, drawing them and posting the result. Every
// device other than a controller counts once and a shared one twice, so size 1 expects 100 * 30 +
// 99 = 3099 items.
void BasWiringPlanDiagrams(benchmark::State& state)
{
    const BasDrawing drawing = BuildBasDrawing(static_cast<int>(state.range(0)));
    // Controllers are picked out before the loop, so the filtering is not timed.
    std::vector<CDevice> controllers;
    for (const CDevice& device : drawing.devices)
        if (device.DeviceTypeID == 501 || device.DeviceTypeID == 502)
            controllers.push_back(device);
    const CTopologyMap topology;
    size_t items = 0;
    for (auto _ : state) {
        // Fresh containers on each pass keep earlier results out of the item count.
        std::vector<CBasJhpxtController> records;
        std::vector<std::wstring> report;
        std::wstring message;
        const CStationModel model(drawing.devices);
        CBasJhpxtReader(model).Read(controllers, topology, records, report, message);
        CDatabasePen pen;
        // The diagrams start far below the device grid, whose rows run upwards from y = 0.
        CBasJhpxtDrawing(pen, 600.0, 1, L"AB7006").DrawAll(records, Point3d(0, -1e6, 0));
        pen.Post();
        items = 0;
        for (const CBasJhpxtController& record : records) {
            // A record's items are split between its I/O list and its chains, so both are added
            // up.
            items += record.ioItems.size();
            for (const auto& chain : record.chains)
                items += chain.size();
        }
    }
    const size_t expected = static_cast<size_t>(drawing.controllers) * (kPerController - 1) +
                            static_cast<size_t>(drawing.controllers - 1);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(drawing.devices.size()));
    state.counters["items"] = static_cast<double>(items);
    state.counters["mismatches"] = items == expected ? 0 : 1;
    if (items != expected)
        state.SkipWithError("the diagrams' items differ from the links laid out");
}

// Size 4 has four times the devices, so a time that grows much more than fourfold shows worse than
// linear cost.
BENCHMARK(CheckBasDeviceLinks)->Arg(1)->Arg(4)->ArgNames({"size"})->Unit(benchmark::kMillisecond);
BENCHMARK(BasConfigTables)->Arg(1)->Arg(4)->ArgNames({"size"})->Unit(benchmark::kMillisecond);
// Each run adds its diagrams to the drawing: a few runs keep it small.
BENCHMARK(BasWiringPlanDiagrams)->Arg(1)->Arg(4)->ArgNames({"size"})->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
