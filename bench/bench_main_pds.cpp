// The metro structured-cabling drawing over a generated station. Argument:
// outlets (5,000 and 20,000, the fourfold).
//
// Ten outlets stand in each room (500 rooms for 5,000 outlets, in a square
// grid); a central frame feeds one regional frame per hundred outlets, which
// links the outlets of its ten rooms. Every link has a route in the topology
// file beside the drawing, and the cabinet drawing carries its trunk marker.
// One run loads the frames (topology, rooms, links) and draws the metro
// layout, four room boxes a row, inside one undo group as a command does.
//
// The drawn outlet symbols are counted after each run; a wrong count shows
// in the counter "mismatches".
#include "main/railsys/CPdsDrawingSetup.h"
#include "main/sysdwg/CPdsGWZYDHUtil.h"
#include "main/sysdwg/CSystemDrawingPreamble.h"
#include "main/sysdwg/CZhsbXDataUtil.h"
#include "main/topology/CStationModel.h"
#include "main/topology/CTopologyMap.h"

#include "appcommon/AppCommonGlobals.h"
#include "appcommon/projectdb/CDevice.h"
#include "appcommon/projectdb/CDeviceLink.h"
#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CDatabasePen.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CLayerUtil.h"
#include "common/drawing/CXDataUtil.h"
#include "entities/device/OstrelDeviceCollection.h"
#include "entities/device/OstrelRDDevice.h"
#include "entities/device/OstrelRDRoom.h"
#include "entities/device/OstrelWcDimension.h"

#include "host/database/BlockTableRecord.h"
#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/database/UndoHistory.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Circle.h"
#include "host/database/entities/Polyline.h"
#include "host/editor/CommandLine.h"
#include "host/editor/Document.h"
#include "host/editor/DocumentManager.h"

#include "SystemDrawingBenchSupport.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <unistd.h>

namespace {

// Ten outlets fill a room's width with the x spacing used in BuildPdsStation: the last starts at
// 250 + 9 * 450 = 4300 of 5000. That expression has its own literal 10, so change both together.
constexpr int kPdsOutletsPerRoom = 10;
constexpr int kPdsRoomsPerFrame = 10;
constexpr double kPdsRoomSide = 5000.0;

// What one built station hands to the timed part and the check. The two block ids belong to the
// station's own database, so they are of use only until its document is closed.
struct PdsStation {
    std::filesystem::path folder;
    std::wstring background;
    cad::ObjectId outletBlock;
    cad::ObjectId frameBlock;
    int outlets = 0;
};

// The new outline belongs to no database yet; callers here pass it straight to AppendBenchEntity
// or AddBlockDef.
cad::Polyline* PdsSquare(double x, double y, double side)
{
    auto* outline = new cad::Polyline();
    outline->addVertexAt(0, {x, y});
    outline->addVertexAt(1, {x + side, y});
    outline->addVertexAt(2, {x + side, y + side});
    outline->addVertexAt(3, {x, y + side});
    // Closing supplies the fourth side, so no fifth vertex repeats the first.
    outline->setClosed(true);
    return outline;
}

// Type 1001 gives a frame, any other type an outlet. The identity and links stay unset here, since
// both depend on entities that BuildPdsStation appends later.
CDevice PdsDevice(int type, const std::wstring& number)
{
    CDevice device;
    device.Name = type == 1001 ? L"配线架" : L"信息插座";
    device.SubSystemID = 3;
    device.DeviceTypeID = type;
    device.number = CDeviceNumber(number, 0, 0, L"");
    device.number.SetCustom();
    return device;
}

std::wstring WritePdsCabinet(const std::filesystem::path& folder)
{
    const std::wstring path = (folder / "cabinet.dxf").wstring();
    cad::Database cabinet(true, false);
    CXDataUtil::RegApp(&cabinet, CZhsbXDataUtil::GetAppName());
    // Declared outside the block so that the marker's id outlives the model space guard, which is
    // released before the value is set and the file saved.
    cad::ObjectId marker;
    {
        cad::ObjectGuard<cad::BlockTableRecord> space(cabinet.modelSpaceId(), cad::OpenMode::forWrite);
        AppendBenchEntity(space.object(), PdsSquare(0, 0, 3000));
        marker = AppendBenchEntity(space.object(), new cad::Circle({1500, 2500, 0}, cad::Vector3d::kZAxis, 100));
    }
    CZhsbXDataUtil::SetValue(marker, L"连接点");
    cabinet.saveAs(path);
    return path;
}

// Outlets should be a multiple of 100. Both divisions round down, so with 5,050 there would be 50
// regional frames, and outlet 5,000 would take devices[51], itself an outlet, as its parent.
PdsStation BuildPdsStation(int outlets)
{
    PdsStation station;
    station.outlets = outlets;
    // Process id and size keep parallel runs and the two arguments apart. Repeated iterations of
    // one size get the same folder and write over its files.
    station.folder = std::filesystem::temp_directory_path() /
                     ("bench-pds-" + std::to_string(::getpid()) + "-" + std::to_string(outlets));
    std::filesystem::create_directories(station.folder);
    station.background = WritePdsCabinet(station.folder);
    cad::Document* doc = cad::DocumentManager::instance().newDocument();
    cad::DocumentManager::instance().lockDocument(doc);
    doc->setFileName((station.folder / "station.dxf").wstring(), true);
    cad::Database* db = doc->database();
    cad::setWorkingDatabase(db);
    CLayerUtil::CreateIfNotExist(L"PDS系统图", 7, db);
    station.outletBlock = CBlockUtil::AddBlockDef(L"插座", {PdsSquare(-150, -150, 300)}, db);
    station.frameBlock = CBlockUtil::AddBlockDef(L"区域配线架", {PdsSquare(0, 0, 600)}, db);

    const int rooms = outlets / kPdsOutletsPerRoom;
    // Rounded up so that the grid holds every room: 500 rooms give a side of 23, that is 21 full
    // rows and a last one of 17.
    const int side = static_cast<int>(std::ceil(std::sqrt(rooms)));
    // The order in this vector carries meaning: index 0 is the central frame, then come the
    // regional frames, then the outlets room by room. For 5,000 outlets the regional frames are 1
    // to 50 and firstOutlet is 51.
    std::vector<CDevice> devices;
    devices.push_back(PdsDevice(1001, L"ZX"));
    for (int f = 0; f < rooms / kPdsRoomsPerFrame; ++f)
        devices.push_back(PdsDevice(1001, L"QY" + std::to_wstring(f)));
    const std::size_t firstOutlet = devices.size();
    {
        cad::ObjectGuard<cad::BlockTableRecord> space(db->modelSpaceId(), cad::OpenMode::forWrite);
        for (int r = 0; r < rooms; ++r) {
            const double x = (r % side) * kPdsRoomSide, y = (r / side) * kPdsRoomSide;
            auto* room = new OstrelRDRoom();
            room->SetVerts({{x, y}, {x + kPdsRoomSide, y}, {x + kPdsRoomSide, y + kPdsRoomSide}, {x, y + kPdsRoomSide}});
            room->SetBulges({0, 0, 0, 0});
            room->SetName((L"房间" + std::to_wstring(r)).c_str());
            AppendBenchEntity(space.object(), room);
            for (int k = 0; k < kPdsOutletsPerRoom; ++k)
                devices.push_back(PdsDevice(1002, L"XX" + std::to_wstring(devices.size())));
        }
        // Outlet n = 57 falls in room 5 at x = 5 * 5000 + 250 + 7 * 450 = 28400, y = 2500. Frames
        // go to negative coordinates, outside all rooms.
        for (std::size_t i = 0; i < devices.size(); ++i) {
            const bool outlet = i >= firstOutlet;
            const std::size_t n = outlet ? i - firstOutlet : 0;
            const int r = static_cast<int>(n) / kPdsOutletsPerRoom;
            const double x = outlet ? (r % side) * kPdsRoomSide + 250.0 + static_cast<double>(n % 10) * 450.0
                                    : -10000.0 - static_cast<double>(i) * 1000.0;
            const double y = outlet ? (r / side) * kPdsRoomSide + 2500.0 : -10000.0;
            auto* entity = new OstrelRDDevice();
            entity->Set(outlet ? station.outletBlock : station.frameBlock, {x, y, 0}, cad::Scale3d(1.0), 0.0);
            // The identity is made from the entity's handle, so the entity has to be appended
            // first. Links copy identities, so this loop must finish before any link is made.
            devices[i].identity = CDeviceIdentity(AppendBenchEntity(space.object(), entity).handle().toString(), 1);
        }
    }
    CTopologyMap topology;
    StartBenchTopology(topology);
    // Replaces the child's links with a single one and routes that same link in the topology, so
    // that device data and topology file agree.
    const auto link = [&topology](CDevice& child, const CDevice& parent, int order, const wchar_t* cables) {
        CDeviceLink l;
        l.childDeviceIdentity = child.identity;
        l.parentDeviceIdentity = parent.identity;
        l.sequence = static_cast<std::int16_t>(order);
        l.cables = cables;
        child.deviceLinks = {l};
        RouteBenchLink(topology, l);
    };
    // The central frame's one link names no parent, which leaves it at the top of the tree.
    devices[0].deviceLinks = {CDeviceLink()};
    for (std::size_t f = 1; f < firstOutlet; ++f)
        link(devices[f], devices[0], static_cast<int>(f), L"光纤,4芯,1");
    const int outletsPerFrame = kPdsRoomsPerFrame * kPdsOutletsPerRoom;
    for (std::size_t i = firstOutlet; i < devices.size(); ++i) {
        const std::size_t n = i - firstOutlet;
        // Outlet n = 257 goes to devices[3], the third regional frame, with sequence 58; sequences
        // restart at 1 under each frame.
        link(devices[i], devices[1 + n / outletsPerFrame], static_cast<int>(n % outletsPerFrame) + 1,
             L"双绞线,UTP-5E,2");
    }
    // Devices are stored on their entities only now, because the vector's copies were still
    // gaining identities and links until here.
    for (const CDevice& device : devices)
        OstrelDeviceCollection::SetDevices(device.identity.GetObjectId(), {device});
    // Saved after the last link is routed, under the same stem as the drawing's file name.
    topology.SaveToFile((station.folder / "station.tpg").wstring());
    return station;
}

// Building, counting and closing run with the timer paused; reading the model, loading the frames,
// drawing and posting are timed. Each iteration builds a new station, so no run meets the output
// of the one before.
void BM_MetroPdsDrawing(benchmark::State& state)
{
    const int outlets = static_cast<int>(state.range(0));
    PrepareSystemDrawingBench();
    int mismatches = 0;
    std::filesystem::path folder;
    for (auto _ : state) {
        state.PauseTiming();
        const PdsStation station = BuildPdsStation(outlets);
        folder = station.folder;
        cad::UndoHistory& undo = cad::workingDatabase()->undoHistory();
        undo.beginGroup(L"SubwayPDSSystemDrawing");
        state.ResumeTiming();
        const CStationModel model = CStationModel::ReadWorkingDrawing();
        CPdsGWZYDHUtil generator(model, {}, 1, L"PDS系统图", 4, 900, 450, {1001}, {1002}, 1000.0);
        std::vector<CPdsFrameInfo> frames;
        // The left operand runs first, so the topology is loaded before LoadFrames uses the
        // instance. If either step fails nothing is drawn, and the count below reports it.
        if (CSystemDrawingPreamble::LoadTopology() &&
            generator.LoadFrames(CPdsDrawingSetup::GetFrames(model, {1001}), CTopologyMap::GetInstance(), frames)) {
            CDatabasePen pen;
            // The insertion point lies far below the plan, whose lowest objects are the frames
            // near y = -10000.
            generator.DrawSubwayFrames({0, -100000, 0}, station.background, station.frameBlock, frames, pen);
            pen.Post();
        }
        state.PauseTiming();
        undo.endGroup();
        int drawn = 0;
        for (const cad::ObjectId& id : CDwgDatabaseUtil::GetAllEntityIds(L"PDS系统图", cad::workingDatabase())) {
            cad::ObjectGuard<cad::BlockReference> reference(id, cad::OpenMode::forRead);
            // Entities on the layer that are not block references leave the guard empty and add
            // nothing; references to other blocks, such as the frame's, add 0.
            drawn += reference && reference->blockTableRecord() == station.outletBlock;
        }
        // A flag, not a difference: 4,990 symbols drawn for 5,000 outlets gives 1.
        mismatches = drawn != station.outlets;
        // Comes after the count and endGroup, which still use the document's database. The working
        // database is then cleared so that it doesn't point to a closed drawing.
        cad::DocumentManager::instance().closeAll();
        cad::setWorkingDatabase(nullptr);
        // The timer must be running again when the iteration ends, as the next one starts by
        // pausing it.
        state.ResumeTiming();
    }
    std::filesystem::remove_all(folder);
    state.SetItemsProcessed(state.iterations() * outlets);
    state.counters["mismatches"] = mismatches;
}

} // namespace

// Four times the outlets should take about four times as long if the command scales linearly;
// items per second then stay level between the two.
BENCHMARK(BM_MetroPdsDrawing)->Arg(5000)->Arg(20000)->ArgName("outlets")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
