// RailwayRuQinBaoJingSystemDrawing's run over a generated station, its
// devices-per-column dialog answered with its default (seven a column).
// Argument: terminals (2,000 and 8,000, the fourfold).
//
// Per ten terminals one named room holding a sub-control keyboard and three
// detectors of each of three kinds (2,000 terminals: 200 rooms, 800 room
// groups), every terminal an entity of its own linked to the one alarm host
// directly, with a route in the topology file beside the drawing. One run
// reads the scale, loads the topology, the devices and their rooms, groups
// and matches the links, asks for the point, loads the host and zone-module
// drawings and draws, inside one undo group as a command does, with the
// staged project database's cable catalogue.
//
// The drawn block references (host, group symbols, zone modules) are counted
// after each run; a wrong count shows in the counter "mismatches".

#include "main/railsys/CRuQinBaoJingLayout.h"
#include "main/railsys/CRuQinBaoJingRailwaySystemDrawingCmd.h"
#include "main/topology/CTopologyMap.h"

#include "appcommon/CAppDirectoryUtility.h"
#include "appcommon/projectdb/CDevice.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Circle.h"
#include "host/platform/Path.h"
#include "host/ui/Resources.h"
#include "host/ui/ScriptInput.h"

#include "SystemDrawingBenchSupport.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

namespace {

constexpr int kIntrusionTerminalsPerRoom = 10;
constexpr int kIntrusionRoomsPerRow = 20;
constexpr double kIntrusionRoomSide = 5000.0;
const wchar_t* const kIntrusionDetectorNames[] = {L"双鉴探测器", L"被动红外探测器", L"玻璃破碎探测器"};

struct IntrusionStation {
    std::filesystem::path folder;
    int references = 0;
};

// The library's host and zone-module drawings where the command looks for
// them; the files this program wrote, to be removed at its end.
std::vector<std::filesystem::path> WriteIntrusionBlockFiles()
{
    const std::filesystem::path folder = cad::fsPath(CAppDirectoryUtility::GetBlockDirectory() + L"入侵报警");
    std::filesystem::create_directories(folder);
    std::vector<std::filesystem::path> written;
    for (const wchar_t* name : {L"报警控制主机.dxf", L"防区模块.dxf"}) {
        const std::filesystem::path path = folder / cad::fsPath(name);
        if (std::filesystem::exists(path))
            continue;
        cad::Database drawing(true, false);
        cad::ObjectGuard<cad::BlockTableRecord> space(drawing.modelSpaceId(), cad::OpenMode::forWrite);
        AppendBenchEntity(space.object(), new cad::Circle({0, 0, 0}, cad::Vector3d::kZAxis, 400.0));
        space.close();
        drawing.saveAs(cad::fromFsPath(path));
        written.push_back(path);
    }
    return written;
}

CDevice IntrusionDevice(int type, const std::wstring& name, int deviceId, const cad::ObjectId& entityId)
{
    CDevice device;
    device.Name = name;
    device.DeviceID = deviceId;
    device.SubSystemID = CRuQinBaoJingLayout::kSubSystem;
    device.DeviceTypeID = type;
    device.identity = CDeviceIdentity(entityId.handle().toString(), 1);
    return device;
}

IntrusionStation BuildIntrusionStation(int terminals)
{
    IntrusionStation station;
    cad::Database* db = NewStationDrawing("intrusion", terminals, station.folder);
    const cad::ObjectId symbol = SquareSymbol(L"探测器", db);
    const int rooms = terminals / kIntrusionTerminalsPerRoom;
    std::vector<CDevice> devices;
    CDevice host;
    {
        cad::ObjectGuard<cad::BlockTableRecord> space(db->modelSpaceId(), cad::OpenMode::forWrite);
        const auto place = [&](const cad::Point3d& at) {
            auto* entity = new OstrelRDDevice();
            entity->Set(symbol, at, cad::Scale3d(1.0), 0.0);
            return AppendBenchEntity(space.object(), entity);
        };
        host = IntrusionDevice(CRuQinBaoJingLayout::kHostType, L"报警控制主机", 1301,
                               place({-10000, 0, 0}));
        for (int r = 0; r < rooms; ++r) {
            const double x = (r % kIntrusionRoomsPerRow) * kIntrusionRoomSide;
            const double y = (r / kIntrusionRoomsPerRow) * kIntrusionRoomSide;
            auto* room = new OstrelRDRoom();
            room->SetVerts({{x, y},
                            {x + kIntrusionRoomSide, y},
                            {x + kIntrusionRoomSide, y + kIntrusionRoomSide},
                            {x, y + kIntrusionRoomSide}});
            room->SetBulges({0, 0, 0, 0});
            room->SetName((L"房间" + std::to_wstring(r)).c_str());
            AppendBenchEntity(space.object(), room);
            for (int i = 0; i < kIntrusionTerminalsPerRoom; ++i) {
                const cad::ObjectId id = place({x + 450.0 * i + 250.0, y + 2500.0, 0});
                devices.push_back(
                    i == 0 ? IntrusionDevice(CRuQinBaoJingLayout::kKeyboardType, L"分控键盘", 1303, id)
                           : IntrusionDevice(CRuQinBaoJingLayout::kDetectorType,
                                             kIntrusionDetectorNames[(i - 1) / 3], 1305 + (i - 1) / 3, id));
            }
        }
    }
    // The host, a symbol and a zone module per detector group, a symbol per
    // keyboard.
    station.references = 1 + rooms * (1 + 3 + 3);

    CTopologyMap topology;
    StartBenchTopology(topology);
    OstrelDeviceCollection::SetDevices(host.identity.GetObjectId(), {host});
    for (std::size_t i = 0; i < devices.size(); ++i) {
        CDeviceLink link;
        link.childDeviceIdentity = devices[i].identity;
        link.parentDeviceIdentity = host.identity;
        link.sequence = static_cast<std::int16_t>(i % 30000 + 1);
        link.cables = L"信号线,RVV-4x1.0,1";
        devices[i].deviceLinks = {link};
        OstrelDeviceCollection::SetDevices(devices[i].identity.GetObjectId(), {devices[i]});
        RouteBenchLink(topology, link);
    }
    topology.SaveToFile((station.folder / "station.tpg").wstring());
    return station;
}

void BM_RailwayIntrusionDrawing(benchmark::State& state)
{
    const int terminals = static_cast<int>(state.range(0));
    PrepareSystemDrawingBench();
    const std::vector<std::filesystem::path> written = WriteIntrusionBlockFiles();
    const std::filesystem::path resources = StagedAppFolder() / "resources" / "OstrelWeakCurrent_x64";
    cad::Resources::instance().loadFiles(L"OstrelWeakCurrent_x64",
                                         {resources / "OstrelWeakCurrent_x64.rc.json",
                                          resources / "OstrelWeakCurrent_x64.sysdwgdialogs.rc.json"});
    TimeDrawingCommand(
        state, L"RailwayRuQinBaoJingSystemDrawing", [terminals] { return BuildIntrusionStation(terminals); },
        [] {
            cad::ScriptInput::current()->loadText(L"[dialog 272]\npress ok\n[end]\n0,-100000\n");
            CRuQinBaoJingRailwaySystemDrawingCmd().Execute();
        },
        [](const auto& station) {
            return CountOnLayer(L"入侵报警系统图", cad::BlockReference::desc()) == station.references;
        },
        terminals);
    cad::Resources::instance().unload(L"OstrelWeakCurrent_x64");
    for (const std::filesystem::path& path : written)
        std::filesystem::remove(path);
}

} // namespace

BENCHMARK(BM_RailwayIntrusionDrawing)->Arg(2000)->Arg(8000)->ArgName("terminals")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
