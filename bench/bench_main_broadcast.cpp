// RailwayGuangBoSystemDrawing run as a command over a generated station.
// Argument: speakers (2,000 and 8,000, the fourfold).
//
// Per 100 speakers one loop of the output controller and ten rooms of ten
// speakers each (2,000 speakers: 20 loops, 200 rooms), every speaker with
// its power, so each room is one group block of its loop. Each speaker is an
// entity of its own, every link has a route in the topology file beside the
// drawing, and no report is written. One run reads the scale, asks for the
// point, loads the topology and the devices, finds each speaker's room and
// draws, inside one undo group as a command does, with the staged project
// database's cable catalogue.
//
// The group blocks are counted after each run; a wrong count shows in the
// counter "mismatches".

#include "main/railsys/CGuangBoRailwaySystemDrawingCmd.h"
#include "main/topology/CTopologyMap.h"

#include "appcommon/AppCommonGlobals.h"
#include "appcommon/projectdb/CDevice.h"
#include "appcommon/projectdb/CDeviceLink.h"
#include "appcommon/projectdb/CDeviceProperty.h"
#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CDwgScaleUtil.h"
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
#include "host/database/entities/Polyline.h"
#include "host/editor/CommandLine.h"
#include "host/editor/Document.h"
#include "host/editor/DocumentManager.h"
#include "host/ui/ScriptInput.h"

#include "SystemDrawingBenchSupport.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace {

constexpr int kSpeakersPerLoop = 100;
constexpr int kSpeakersPerRoom = 10;
constexpr double kRoomSide = 5000.0;
constexpr int kRoomsPerRow = 20;

struct BroadcastStation {
    std::filesystem::path folder;
    int groups = 0;
};

cad::ObjectId AppendEntity(cad::BlockTableRecord* space, cad::Entity* entity)
{
    cad::ObjectId id;
    space->appendEntity(id, entity);
    entity->close();
    return id;
}

CDevice BroadcastDevice(int type, const std::wstring& number)
{
    CDevice device;
    device.Name = L"吸顶式扬声器";
    device.SubSystemID = 4;
    device.DeviceTypeID = type;
    device.number = CDeviceNumber(number, 0, 0, L"");
    device.number.SetCustom();
    return device;
}

BroadcastStation BuildBroadcastStation(int speakers)
{
    BroadcastStation station;
    cad::Database* db = NewStationDrawing("broadcast", speakers, station.folder);
    const cad::ObjectId symbol = SquareSymbol(L"扬声器", db);

    const int rooms = speakers / kSpeakersPerRoom;
    const int loops = speakers / kSpeakersPerLoop;
    CDevice controller = BroadcastDevice(1501, L"GB");
    std::vector<CDevice> devices;
    {
        cad::ObjectGuard<cad::BlockTableRecord> space(db->modelSpaceId(), cad::OpenMode::forWrite);
        for (int r = 0; r < rooms; ++r) {
            const double x = (r % kRoomsPerRow) * kRoomSide, y = (r / kRoomsPerRow) * kRoomSide;
            auto* room = new OstrelRDRoom();
            room->SetVerts({{x, y}, {x + kRoomSide, y}, {x + kRoomSide, y + kRoomSide}, {x, y + kRoomSide}});
            room->SetBulges({0, 0, 0, 0});
            room->SetName((L"房间" + std::to_wstring(r)).c_str());
            AppendEntity(space.object(), room);
        }
        auto* controllerEntity = new OstrelRDDevice();
        controllerEntity->Set(symbol, {-10000, 0, 0}, cad::Scale3d(1.0), 0.0);
        controller.identity = CDeviceIdentity(AppendEntity(space.object(), controllerEntity).handle().toString(), 1);
        for (int l = 0; l < loops; ++l) {
            CDeviceLoop loop;
            loop.name = L"回路" + std::to_wstring(l + 1);
            controller.subDevices.push_back(loop);
        }
        for (int i = 0; i < speakers; ++i) {
            const int r = i / kSpeakersPerRoom;
            const double x = (r % kRoomsPerRow) * kRoomSide + 500.0 * (i % kSpeakersPerRoom) + 250.0;
            const double y = (r / kRoomsPerRow) * kRoomSide + 2500.0;
            auto* entity = new OstrelRDDevice();
            entity->Set(symbol, {x, y, 0}, cad::Scale3d(1.0), 0.0);
            CDevice device = BroadcastDevice(1502, L"S" + std::to_wstring(i));
            device.identity = CDeviceIdentity(AppendEntity(space.object(), entity).handle().toString(), 1);
            device.properties.push_back(CDeviceProperty(L"功率", 0, L"3"));
            CDeviceLink link;
            link.childDeviceIdentity = device.identity;
            link.parentDeviceIdentity = controller.identity;
            link.parentSubDeviceName = controller.subDevices[i / kSpeakersPerLoop].name;
            link.sequence = static_cast<std::int16_t>(i % kSpeakersPerLoop + 1);
            link.cables = L"广播线,RVS-2x1.5,1";
            device.deviceLinks = {link};
            devices.push_back(device);
        }
    }
    station.groups = rooms;

    CTopologyMap topology;
    StartBenchTopology(topology);
    OstrelDeviceCollection::SetDevices(controller.identity.GetObjectId(), {controller});
    for (const CDevice& device : devices) {
        OstrelDeviceCollection::SetDevices(device.identity.GetObjectId(), {device});
        RouteBenchLink(topology, device.deviceLinks.front());
    }
    topology.SaveToFile((station.folder / "station.tpg").wstring());
    return station;
}


void BM_RailwayBroadcastDrawing(benchmark::State& state)
{
    const int speakers = static_cast<int>(state.range(0));
    PrepareSystemDrawingBench();
    TimeDrawingCommand(
        state, L"RailwayGuangBoSystemDrawing", [speakers] { return BuildBroadcastStation(speakers); }, [] { CGuangBoRailwaySystemDrawingCmd().Execute(); },
        [](const auto& station) {
            return CountOnLayer(L"广播系统图", cad::BlockReference::desc()) == station.groups;
        },
        speakers);
}

} // namespace

BENCHMARK(BM_RailwayBroadcastDrawing)->Arg(2000)->Arg(8000)->ArgName("speakers")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
