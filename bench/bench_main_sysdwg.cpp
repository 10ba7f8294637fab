// The system drawings' framework over a generated floor. Argument: devices
// (5,000 and 20,000, the fourfold).
//
// - the room of every device: the rooms collected and indexed, then each
//   device's room looked up; ten devices in a row of each room (500 rooms
//   for 5,000 devices), rooms in a square grid.
//
// - the device tree below a head device built from the links of 2,000
//   devices (and 8,000): a root, a switch per hundred devices, ten
//   sub-switches below each and the rest as terminals spread over the
//   sub-switches (three levels below the root); then the same tree drawn
//   (BuildDeviceTree + DrawChildNodes) from device entities of a drawing.
//
// Results are checked before timing; a wrong one shows in the counter
// "mismatches".

#include "main/sysdwg/CGcslCatalogRun.h"
#include "main/sysdwg/CSysDwgLineLabel.h"
#include "main/sysdwg/CSysDwgTreeNode.h"
#include "main/topology/CTopologyMap.h"
#include "main/sysdwg/CSystemDrawingUtil.h"

#include "appcommon/projectdb/CDevice.h"
#include "appcommon/projectdb/CDeviceLink.h"
#include "common/drawing/CDatabasePen.h"
#include "common/geometry/CEntitySpatialIndex.h"
#include "entities/device/OstrelDeviceCollection.h"
#include "entities/device/OstrelRDDevice.h"
#include "entities/device/OstrelRDRoom.h"

#include "host/database/BlockTableRecord.h"
#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/database/UndoHistory.h"
#include "host/editor/CommandLine.h"
#include "host/editor/DocumentManager.h"
#include "host/platform/Format.h"

#include "BenchDrawing.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// Also sets the width of a room, 10 * 1,000 = 10,000 units. BuildRoomFloor divides the device
// count by it as integers, so a count that is no multiple of ten is rounded down: 5,005 gives 500
// rooms and 5,000 devices.
constexpr int kSysDwgDevicesPerRoom = 10;
constexpr double kSysDwgPitch = 1000.0;

// Two parallel arrays: the device at index i stands in the room named expectedRooms[i], so both
// must grow together and in the same order.
struct RoomFloor {
    cad::ObjectIdArray devices;
    std::vector<std::wstring> expectedRooms;
};

RoomFloor BuildRoomFloor(int devices)
{
    // The classes are registered first and the hierarchy is built after them, before the first
    // room or device is created.
    OstrelDeviceCollection::rxInit();
    OstrelRDDevice::rxInit();
    OstrelRDRoom::rxInit();
    cad::RxClass::buildClassHierarchy();
    cad::CommandLine::instance().setStandardOutput(false);
    cad::Database* db = NewWorkingDrawing();
    const cad::ObjectId symbol = AddCircleSymbol(L"符号", 100.0, db);
    const int rooms = devices / kSysDwgDevicesPerRoom;
    // Rounded up so that the grid has a place for each room: the root of 500 is about 22.4, which
    // gives 23 columns, and the rooms then fill 22 rows.
    const int side = static_cast<int>(std::ceil(std::sqrt(rooms)));
    const double width = kSysDwgDevicesPerRoom * kSysDwgPitch, height = 2 * kSysDwgPitch;
    cad::ObjectGuard<cad::BlockTableRecord> space(db->modelSpaceId(), cad::OpenMode::forWrite);
    RoomFloor floor;
    for (int r = 0; r < rooms; ++r) {
        // Rooms run row by row and share walls with their neighbours. With 23 columns, room 30 is
        // in column 7 of row 1, so its lower left corner is (70,000, 2,000).
        const double x = (r % side) * width, y = (r / side) * height;
        const std::wstring name = L"房间" + std::to_wstring(r);
        AppendBenchEntity(space.object(), new OstrelRDRoom({{x, y}, {x + width, y}, {x + width, y + height},
                                                            {x, y + height}},
                                                           {0, 0, 0, 0}, name.c_str(), cad::ObjectId(), 350, 0.7));
        for (int d = 0; d < kSysDwgDevicesPerRoom; ++d) {
            auto* device = new OstrelRDDevice();
            // The devices stand at half the room's height and from x + 500 to x + 9,500, so none
            // lies on a wall shared by two rooms and the expected room is unambiguous.
            device->Set(symbol, {x + (d + 0.5) * kSysDwgPitch, y + kSysDwgPitch, 0}, cad::Scale3d(1.0), 0.0);
            device->SetDevices({CDevice()});
            floor.devices.push_back(AppendBenchEntity(space.object(), device));
            floor.expectedRooms.push_back(name);
        }
    }
    return floor;
}

void BM_RoomOfEveryDevice(benchmark::State& state)
{
    // Built before the loop and so not timed. The room list and the index are made anew on each
    // pass, so collecting, indexing and looking up are measured together.
    const RoomFloor floor = BuildRoomFloor(static_cast<int>(state.range(0)));
    int mismatches = 0;
    for (auto _ : state) {
        cad::ObjectIdArray rooms;
        CEntitySpatialIndex index;
        CSystemDrawingUtil::CollectRooms(rooms, index);
        // Reset on each pass, so the counter gives the wrong rooms of the last pass and not a sum
        // that grows with the iterations.
        mismatches = 0;
        for (std::size_t i = 0; i < floor.devices.size(); ++i)
            mismatches += CSystemDrawingUtil::GetRoomName(rooms, index, floor.devices[i]) != floor.expectedRooms[i];
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(floor.devices.size()));
    state.counters["mismatches"] = mismatches;
    cad::DocumentManager::instance().closeAll();
    cad::setWorkingDatabase(nullptr);
}

// A record without an entity behind it. Its handle is n + 1 in hexadecimal, so device 0 has "1",
// device 15 has "10" and none has zero. A negative parent leaves the device without a link, which
// makes it the root.
CDevice TreeDevice(int n, int parent)
{
    CDevice device;
    device.identity = CDeviceIdentity(cad::format(L"%X", n + 1), 1);
    if (parent >= 0) {
        CDeviceLink link;
        link.childDeviceIdentity = device.identity;
        link.parentDeviceIdentity = CDeviceIdentity(cad::format(L"%X", parent + 1), 1);
        // The remainder keeps the value within 16 bits for a large n. Siblings can share a
        // sequence: with 2,000 devices, 221 and 1,221 both hang on device 21 with sequence 221.
        link.sequence = static_cast<std::int16_t>(n % 1000);
        device.deviceLinks.push_back(link);
    }
    return device;
}

void BM_BuildDeviceTree(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    // 2,000 devices give 20 switches, 200 sub-switches and, below, 1,779 terminals. The count must
    // be at least 100, since the parents are found by a remainder over these numbers.
    const int switches = count / 100, subSwitches = switches * 10;
    std::vector<CDevice> devices{TreeDevice(0, -1)};
    for (int i = 0; i < switches; ++i)
        devices.push_back(TreeDevice(1 + i, 0));
    // Sub-switches are dealt out to the switches in turn: with 20 switches, sub-switch 25 is
    // device 46 and hangs on device 1 + 25 % 20 = 6.
    for (int i = 0; i < subSwitches; ++i)
        devices.push_back(TreeDevice(1 + switches + i, 1 + i % switches));
    const int leaves = count - 1 - switches - subSwitches;
    for (int i = 0; i < leaves; ++i)
        devices.push_back(TreeDevice(1 + switches + subSwitches + i, 1 + switches + i % subSwitches));
    int leafCount = 0, depth = 0;
    for (auto _ : state) {
        // A new root on each pass, so that the tree starts without the children of the pass
        // before.
        CSysDwgTreeNode root(devices.front().identity);
        CSystemDrawingUtil::BuildDeviceTree(devices, root, 0);
        // Both calls are inside the timed loop, so their cost is part of the result.
        leafCount = root.GetLeafCount();
        depth = root.GetDepth();
        benchmark::DoNotOptimize(root);
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["mismatches"] = leafCount == leaves && depth == 3 ? 0 : 1;
}

// The parent of device n in the three-level tree of count devices (-1 for
// the root).
int TreeParentOf(int n, int count)
{
    // The numbering must match BM_BuildDeviceTree: the root, the switches, the sub-switches, then
    // the terminals. A parent therefore has a lower number than its child.
    const int switches = count / 100, subSwitches = switches * 10;
    if (n == 0)
        return -1;
    if (n <= switches)
        return 0;
    // Of 2,000 devices, 46 is sub-switch 25, so its parent is 1 + 25 % 20 = 6.
    if (n <= switches + subSwitches)
        return 1 + (n - 1 - switches) % switches;
    // Of 2,000 devices, 426 is terminal 205, so its parent is 21 + 205 % 200 = 26.
    return 1 + switches + (n - 1 - switches - subSwitches) % subSwitches;
}

// Device entities of the tree in a new drawing; the records of all devices.
std::vector<CDevice> BuildTreeDrawing(int count)
{
    cad::Database* db = NewWorkingDrawing();
    const cad::ObjectId symbol = AddCircleSymbol(L"交换机", 100.0, db);
    std::vector<cad::ObjectId> ids;
    {
        // All entities come first because the links below are made from their handles. The block
        // ends the write access to the model space before the records are set.
        cad::ObjectGuard<cad::BlockTableRecord> space(db->modelSpaceId(), cad::OpenMode::forWrite);
        for (int n = 0; n < count; ++n) {
            auto* device = new OstrelRDDevice();
            device->Set(symbol, {n * 10.0, 0, 0}, cad::Scale3d(1.0), 0.0);
            ids.push_back(AppendBenchEntity(space.object(), device));
        }
    }
    std::vector<CDevice> devices;
    for (int n = 0; n < count; ++n) {
        CDevice device;
        device.Name = L"交换机";
        // Here the identity carries the handle of a real entity, unlike the invented ones of
        // TreeDevice.
        device.identity = CDeviceIdentity(ids[n].handle().toString(), 1);
        if (const int parent = TreeParentOf(n, count); parent >= 0) {
            CDeviceLink link;
            link.childDeviceIdentity = device.identity;
            link.parentDeviceIdentity = CDeviceIdentity(ids[parent].handle().toString(), 1);
            link.sequence = static_cast<std::int16_t>(n % 1000);
            device.deviceLinks.push_back(link);
        }
        OstrelDeviceCollection::SetDevices(ids[n], {device});
        devices.push_back(device);
    }
    return devices;
}

void BM_DrawDeviceTree(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    OstrelDeviceCollection::rxInit();
    OstrelRDDevice::rxInit();
    cad::RxClass::buildClassHierarchy();
    cad::CommandLine::instance().setStandardOutput(false);
    // Left empty on purpose of the check: no link has a route, so each link drawn should add one
    // line to the report.
    const CTopologyMap topology;
    int drawn = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Each pass draws into a fresh drawing, made while the timer is stopped, so no pass sees
        // the entities of an earlier one.
        const std::vector<CDevice> devices = BuildTreeDrawing(count);
        // As inside a command: one undo group for the whole drawing.
        cad::UndoHistory& undo = cad::workingDatabase()->undoHistory();
        undo.beginGroup(L"SubwayAFCWLSystemDrawing");
        state.ResumeTiming();
        CSysDwgTreeNode root(devices.front().identity);
        CSystemDrawingUtil::BuildDeviceTree(devices, root, 0);
        root.SetLayoutSizes(400, 250, 1000, 50);
        std::map<CDeviceIdentity, CSysDwgTreeNode> attached;
        std::vector<std::wstring> report;
        CDatabasePen pen;
        CGcslCatalogRun catalog;
        CSystemDrawingUtil::DrawChildNodes(pen, root, topology, CSysDwgLineLabel(), attached, report, catalog);
        // Posting belongs to the measured time, together with building the tree and drawing it.
        pen.Post();
        state.PauseTiming();
        undo.endGroup();
        drawn = static_cast<int>(report.size());
        cad::DocumentManager::instance().closeAll();
        cad::setWorkingDatabase(nullptr);
        // The timer has to run again before the next pass stops it.
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
    // One missing route per link drawn.
    state.counters["mismatches"] = drawn == count - 1 ? 0 : 1;
}

} // namespace

BENCHMARK(BM_DrawDeviceTree)->Arg(2000)->Arg(8000)->ArgName("devices")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildDeviceTree)->Arg(2000)->Arg(8000)->ArgName("devices")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RoomOfEveryDevice)->Arg(5000)->Arg(20000)->ArgName("devices")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
