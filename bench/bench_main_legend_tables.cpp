// The legend, refresh, relation-list and room-table commands over a
// generated floor: devices of twenty kinds in a grid, rooms of eight by
// eight devices in a checkerboard (half of the devices in no room). Argument: devices (5,000 and 20,000, the fourfold). The
// region of the legend and the take-off tables holds the whole floor.
//
// - the device legend refreshed (its rows collected, the table drawn anew);
// - the quantity table refreshed (the take-off passes counted again and the
//   table drawn anew);
// - the devices counted room by room (the rooms collected and indexed, each
//   device's room looked up);
// - a quantity table of as many rows as devices / 10 turned into a
//   pricing-norm list through a relation map of as many keys.
//
// Results are checked before timing; a wrong one shows in the counter
// "mismatches".

#include "main/tables/CDeviceLegendItem.h"
#include "main/tables/CDeviceLegendTableUtil.h"
#include "main/tables/CDrawTableUtil.h"
#include "main/tables/CRoomDeviceTypeTable.h"
#include "main/tables/CMaterialItem.h"
#include "main/tables/CMaterialOffUtil.h"
#include "main/tables/CMaterialTableXData.h"
#include "main/tables/CMaterialTableXDataUtil.h"
#include "main/tables/CRelationRows.h"
#include "main/tables/CRoomDeviceTypeCounts.h"
#include "main/tables/CUpdateDeviceLegendTableCmd.h"
#include "main/tables/CUpdateGCSLBCmd.h"
#include "main/sysdwg/CSystemDrawingUtil.h"

#include "appcommon/projectdb/CDevice.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CDwgScaleUtil.h"
#include "common/geometry/CEntitySpatialIndex.h"
#include "common/geometry/CPolylineUtil.h"
#include "common/table/OstrelDwgRegionTable.h"
#include "common/table/OstrelDwgTable.h"
#include "entities/device/OstrelDeviceCollection.h"
#include "entities/device/OstrelRDDevice.h"
#include "entities/device/OstrelRDRoom.h"
#include "host/base/RxClass.h"
#include "host/database/BlockTableRecord.h"
#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/Polyline.h"
#include "host/editor/CommandLine.h"
#include "host/editor/DocumentManager.h"

#include "BenchDrawing.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double kLegendPitch = 2000.0; // between devices, drawing units (mm)
// Also the row count the two table benchmarks expect, less the heading row: devices of one kind
// are identical, so each kind gives one row however many devices stand on the floor.
constexpr int kLegendKinds = 20;
constexpr int kDevicesPerRoomSide = 8;

// What a benchmark needs to know about the floor it built: the region its table takes in, and the
// number of rooms its result is checked against. BuildLegendFloor fills both.
struct LegendFloor {
    cad::Point2dArray outline;
    int rooms = 0;
};

// The classes must be registered before buildClassHierarchy links them, and before any drawing
// holds their objects. Every benchmark calls this itself, since the library may run any one of
// them alone and calls the function again while it settles the iteration count.
void RegisterLegendClasses()
{
    OstrelDwgTable::rxInit();
    OstrelDwgRegionTable::rxInit();
    OstrelDeviceCollection::rxInit();
    OstrelRDDevice::rxInit();
    OstrelRDRoom::rxInit();
    cad::RxClass::buildClassHierarchy();
    cad::CommandLine::instance().setStandardOutput(false);
}

// Only the name and the material name carry the kind. The other fields are equal throughout, so
// two devices fall into one table row exactly when their kind is the same.
CDevice LegendDevice(int kind)
{
    CDevice device;
    device.Name = L"设备" + std::to_wstring(kind);
    device.MaterialName = device.Name;
    device.Spec = L"S";
    device.Unit = L"个";
    device.DeviceCatalog = L"消防";
    return device;
}

// Fills the new working drawing with the devices, row by row, then the rooms. The model space
// stays open for writing until the function returns, so callers read the drawing only afterwards.
void BuildLegendFloor(LegendFloor& floor, int devices)
{
    cad::Database* db = NewWorkingDrawing();
    CDwgScaleUtil::SetScale(1, 100, db);
    std::vector<cad::ObjectId> symbols;
    for (int k = 0; k < kLegendKinds; ++k)
        symbols.push_back(AddCircleSymbol(L"符号" + std::to_wstring(k), 300.0, db));
    // The smallest square grid that holds all devices; its last rows may be partly or wholly
    // empty. 5,000 devices give a side of 71, with 70 full rows and 30 devices in the last; 20,000
    // give 142.
    const int side = static_cast<int>(std::ceil(std::sqrt(devices)));
    cad::ObjectGuard<cad::BlockTableRecord> space(db->modelSpaceId(), cad::OpenMode::forWrite);
    for (int i = 0; i < devices; ++i) {
        auto* device = new OstrelRDDevice();
        // Column i % side, row i / side: with a side of 71, device 71 starts the second row at (0,
        // 2000).
        device->Set(symbols[i % kLegendKinds], {(i % side) * kLegendPitch, (i / side) * kLegendPitch, 0},
                    cad::Scale3d(1.0), 0.0);
        device->SetDevices({LegendDevice(i % kLegendKinds)});
        AppendBenchEntity(space.object(), device);
    }
    const double roomSide = kDevicesPerRoomSide * kLegendPitch;
    // Rooms in a checkerboard: half of the devices stand in no room.
    for (int row = 0; row * kDevicesPerRoomSide < side; ++row)
        for (int column = row % 2; column * kDevicesPerRoomSide < side; column += 2) {
            // The shift by half a pitch puts room edges midway between devices, so no device lies
            // on an edge and its room is never ambiguous. The first room spans -1000 to 15000 and
            // holds the devices at 0 to 14000.
            const double x = column * roomSide - kLegendPitch / 2, y = row * roomSide - kLegendPitch / 2;
            AppendBenchEntity(space.object(),
                              new OstrelRDRoom({{x, y}, {x + roomSide, y}, {x + roomSide, y + roomSide}, {x, y + roomSide}},
                                               {0, 0, 0, 0}, (L"房间" + std::to_wstring(floor.rooms++)).c_str(),
                                               cad::ObjectId(), 350, 0.7));
        }
    // Every device must lie inside the outline, or the counts come out short. With a side of 71
    // the last device column is at 140000 and the outline ends at 143000.
    const double extent = side * kLegendPitch + 1000;
    floor.outline = {{-1000, -1000}, {extent, -1000}, {extent, extent}, {-1000, extent}};
}

// Results are read from the working database, so the row counts must be taken before this is
// called.
void CloseLegendFloor()
{
    cad::DocumentManager::instance().closeAll();
    cad::setWorkingDatabase(nullptr);
}

// Scans the whole drawing and keeps the last match, or returns a null id when there is none. The
// refreshes draw the table anew, so an id kept from an earlier pass can't be relied on; callers
// look it up each time.
cad::ObjectId LastRegionTable()
{
    cad::ObjectId found;
    for (const cad::ObjectId& id : CDwgDatabaseUtil::GetAllEntityIds(nullptr, cad::workingDatabase()))
        if (id.objectClass() && id.objectClass()->isDerivedFrom(OstrelDwgRegionTable::desc()))
            found = id;
    return found;
}

// A table that can't be opened counts as 0 rows, which the callers then report as a mismatch.
int TableRows(const cad::ObjectId& id)
{
    cad::ObjectGuard<OstrelDwgTable> table(id, cad::OpenMode::forRead);
    return table ? table->GetRowCount() : 0;
}

void BM_UpdateDeviceLegendTable(benchmark::State& state)
{
    const int devices = static_cast<int>(state.range(0));
    RegisterLegendClasses();
    LegendFloor floor;
    BuildLegendFloor(floor, devices);
    std::vector<CDeviceLegendItem> items;
    {
        // The region is only needed while the items are collected and is never added to the
        // drawing, so it is freed here.
        const std::unique_ptr<cad::Polyline> region(CPolylineUtil::NewPolyline(floor.outline, true));
        CDeviceLegendTableUtil::GetLegendItems(region.get(), items);
    }
    CDrawTableUtil::DrawLegendTable({0, -1000, 0}, items, floor.outline, cad::DoubleArray(4, 0.0),
                                    CDeviceLegendTableUtil::kLegendTableName,
                                    CDeviceLegendTableUtil::kLegendTableName, false, {}, {});
    for (auto _ : state) {
        // The lookup is part of the measured time. The guard ends with each pass, before the next
        // one searches for the table.
        cad::ObjectGuard<OstrelDwgRegionTable> table(LastRegionTable(), cad::OpenMode::forWrite);
        CUpdateDeviceLegendTableCmd::Refresh(table.object());
    }
    state.SetItemsProcessed(state.iterations() * devices);
    // Twenty kinds and the heading make 21 rows, at both sizes.
    state.counters["mismatches"] = TableRows(LastRegionTable()) == kLegendKinds + 1 ? 0 : 1;
    CloseLegendFloor();
}

void BM_UpdateGCSLB(benchmark::State& state)
{
    const int devices = static_cast<int>(state.range(0));
    RegisterLegendClasses();
    LegendFloor floor;
    BuildLegendFloor(floor, devices);
    // The table is drawn without items, so the rows counted after the loop come from Refresh.
    const cad::ObjectId first = CDrawTableUtil::DrawQuantityRegionTable(
        {0, -1000, 0}, {}, floor.outline, cad::DoubleArray(4, 0.0), CUpdateGCSLBCmd::kQuantityTableName,
        CUpdateGCSLBCmd::kQuantityTableName, false, {}, {}, CMaterialOffUtil::GetDefaultOutputColumns());
    CMaterialTableXDataUtil::SetTakeOffOptions(first, CMaterialTableXData());
    for (auto _ : state) {
        cad::ObjectGuard<OstrelDwgTable> table(LastRegionTable(), cad::OpenMode::forWrite);
        CUpdateGCSLBCmd::Refresh(table.object());
    }
    state.SetItemsProcessed(state.iterations() * devices);
    state.counters["mismatches"] = TableRows(LastRegionTable()) == kLegendKinds + 1 ? 0 : 1;
    CloseLegendFloor();
}

void BM_ListDeviceTypesCount(benchmark::State& state)
{
    const int devices = static_cast<int>(state.range(0));
    RegisterLegendClasses();
    LegendFloor floor;
    BuildLegendFloor(floor, devices);
    // Holds every entity, rooms as well as devices, and is gathered once, outside the measured
    // time.
    const cad::ObjectIdArray ids = CDwgDatabaseUtil::GetAllEntityIds(nullptr, cad::workingDatabase());
    std::size_t rooms = 0;
    for (auto _ : state) {
        // The room list and its index are built anew in each pass, so their cost is measured along
        // with the counting.
        cad::ObjectIdArray roomIds;
        CEntitySpatialIndex index;
        CSystemDrawingUtil::CollectRooms(roomIds, index);
        CRoomDeviceTypeCounts counts;
        CRoomDeviceTypeTable::CountDevices(ids, roomIds, index, counts);
        rooms = counts.Rooms().size();
        benchmark::DoNotOptimize(rooms);
    }
    state.SetItemsProcessed(state.iterations() * devices);
    state.counters["rooms"] = static_cast<double>(rooms);
    // Every room holds devices, and the devices between them make the row 房间外.
    state.counters["mismatches"] = static_cast<int>(rooms) == floor.rooms + 1 ? 0 : 1;
    CloseLegendFloor();
}

// Works on a table in memory that belongs to no drawing, so there is no floor to build or close.
// The argument is divided by ten: 5,000 gives 500 rows and 20,000 gives 2,000.
void BM_DingEListRows(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0)) / 10;
    RegisterLegendClasses();
    CRelationRows::RelationMap relations;
    auto table = std::make_unique<OstrelDwgTable>();
    // One row more than the data, as row 0 is the heading; the loop therefore starts at 1.
    table->SetRowColumnCount(rows + 1, 6);
    for (int r = 1; r <= rows; ++r) {
        const std::wstring name = L"设备" + std::to_wstring(r);
        table->SetCellText(r, 1, name);
        table->SetCellText(r, 2, L"S");
        table->SetCellText(r, 4, L"2");
        table->SetCellData(r, 3, L"1");
        CRelationRows::Relation norm;
        norm.m_strFormula = L"[数量]*2";
        // Only 100 norm names exist, so rows share them and have to be merged: with 500 rows, rows
        // 7, 107, 207, 307 and 407 all lead to norm 7.
        norm.m_item.m_strName = L"定额" + std::to_wstring(r % 100);
        norm.m_item.m_strUnit = L"个";
        // The key has to repeat what the row's cells hold: the texts of columns 1 and 2 and the
        // data of column 3, joined by #. Row 7 is found under 设备7#S#1; a change to either side
        // alone leaves the rows without a relation.
        relations[name + L"#S#1"] = {norm};
    }
    std::vector<CMaterialItem> items;
    for (auto _ : state) {
        // Emptied in each pass so that the size checked after the loop is that of a single pass.
        items.clear();
        CRelationRows::Collect(table.get(), relations, L"%d %s %s", items);
        benchmark::DoNotOptimize(items.data());
    }
    state.SetItemsProcessed(state.iterations() * rows);
    // Checks the number of merged norms, not their quantities. The minimum covers arguments that
    // give fewer than 100 rows, where each row has a norm of its own.
    state.counters["mismatches"] = items.size() == static_cast<std::size_t>(std::min(rows, 100)) ? 0 : 1;
}

// Comparing the two sizes shows how the work grows: linear work takes about four times as long at
// the larger one, quadratic work about sixteen times.
BENCHMARK(BM_UpdateDeviceLegendTable)->Arg(5000)->Arg(20000)->ArgName("devices")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UpdateGCSLB)->Arg(5000)->Arg(20000)->ArgName("devices")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListDeviceTypesCount)->Arg(5000)->Arg(20000)->ArgName("devices")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DingEListRows)->Arg(5000)->Arg(20000)->ArgName("devices")->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
