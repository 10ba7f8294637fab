// ZHXSSubwaySystemDrawing run as a command over a generated station.
// Argument: loops of ten screens (40 and 160, the fourfold).
//
// Ten loops per playback controller, ten screens a loop, every other loop
// with a merged pair typed into the screen-merge dialog; each device an
// entity of its own with three background lines, each link with a route in
// the topology file beside the drawing. One run answers the dialog, reads
// the templates of the staged library (Block/PIS, copied where the command
// reads them) and draws, inside one undo group as a command does.
//
// The screens' symbols are counted after each run; a wrong count shows in
// the counter "mismatches".

#include "main/railsys/CZHXSSubwayLayout.h"
#include "main/railsys/CZHXSSubwaySystemDrawingCmd.h"
#include "main/topology/CTopologyMap.h"

#include "appcommon/CAppDirectoryUtility.h"
#include "appcommon/projectdb/CDevice.h"
#include "appcommon/projectdb/CDeviceLink.h"
#include "entities/device/OstrelDeviceCollection.h"
#include "entities/device/OstrelRDDevice.h"

#include "host/database/BlockTableRecord.h"
#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Line.h"
#include "host/platform/Path.h"
#include "host/ui/Resources.h"
#include "host/ui/ScriptInput.h"

#include "SystemDrawingBenchSupport.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

constexpr int kPisLoopsPerPlayer = 10;
constexpr int kPisScreensPerLoop = 10;
constexpr int kPisBackgroundLinesPerDevice = 3;
const wchar_t* const kPisLayer = L"地铁综合显示系统图";

struct PisStation {
    std::filesystem::path folder;
    int screens = 0;
    // The dialog's answers: the pairs typed, OK, then the point.
    std::wstring answers;
};

CDevice PisDevice(int type, const std::wstring& number)
{
    CDevice device;
    device.Name = type == CZHXSSubwayLayout::kPlayerType ? L"播放控制器" : L"显示屏";
    device.SubSystemID = 6;
    device.DeviceTypeID = type;
    device.IsTerminalDevice = type != CZHXSSubwayLayout::kPlayerType;
    device.number = CDeviceNumber(number, 0, 0, L"");
    device.number.SetCustom();
    return device;
}

PisStation BuildPisStation(int loops)
{
    PisStation station;
    cad::Database* db = NewStationDrawing("pis", loops, station.folder);
    std::filesystem::remove(cad::fsPath(CAppDirectoryUtility::GetIniFilePath()));
    const cad::ObjectId symbol = SquareSymbol(L"屏", db);
    const int players = loops / kPisLoopsPerPlayer;
    station.screens = loops * kPisScreensPerLoop;

    std::vector<CDevice> devices;
    for (int p = 0; p < players; ++p)
        devices.push_back(PisDevice(CZHXSSubwayLayout::kPlayerType, L"BF-" + std::to_wstring(p + 1)));
    for (int s = 0; s < station.screens; ++s)
        devices.push_back(PisDevice(2511, L"S" + std::to_wstring(s + 1)));
    {
        cad::ObjectGuard<cad::BlockTableRecord> space(db->modelSpaceId(), cad::OpenMode::forWrite);
        for (std::size_t i = 0; i < devices.size(); ++i) {
            const double x = static_cast<double>(i % 100) * 1000.0, y = static_cast<double>(i / 100) * 1000.0;
            auto* entity = new OstrelRDDevice();
            entity->Set(symbol, {x, y, 0}, cad::Scale3d(1.0), 0.0);
            const cad::ObjectId id = AppendBenchEntity(space.object(), entity);
            devices[i].identity = CDeviceIdentity(id.handle().toString(), 1);
            for (int k = 0; k < kPisBackgroundLinesPerDevice; ++k)
                AppendBenchEntity(space.object(), new cad::Line({x, y + k * 100.0, 0}, {x + 800.0, y + k * 100.0, 0}));
        }
    }
    // The players at the top of the sub-system: a link to no parent.
    for (int p = 0; p < players; ++p) {
        CDeviceLink top;
        top.childDeviceIdentity = devices[static_cast<std::size_t>(p)].identity;
        devices[static_cast<std::size_t>(p)].deviceLinks = {top};
    }
    int row = 0;
    for (int s = 0; s < station.screens; ++s) {
        const int loop = s / kPisScreensPerLoop, order = s % kPisScreensPerLoop;
        CDevice& player = devices[static_cast<std::size_t>(loop / kPisLoopsPerPlayer)];
        const std::wstring loopName = L"L" + std::to_wstring(loop % kPisLoopsPerPlayer + 1);
        if (order == 0) {
            CDeviceLoop deviceLoop;
            deviceLoop.deviceIdentity = player.identity;
            deviceLoop.name = loopName;
            player.subDevices.push_back(deviceLoop);
        }
        CDevice& screen = devices[static_cast<std::size_t>(players + s)];
        CDeviceLink link;
        link.childDeviceIdentity = screen.identity;
        link.parentDeviceIdentity = player.identity;
        link.parentSubDeviceName = loopName;
        link.sequence = static_cast<std::int16_t>(order + 1);
        link.cables = L"电源线,RVV-3*1.5,1";
        screen.deviceLinks = {link};
        // The fourth and fifth screens of every other loop are merged.
        if (loop % 2 == 0 && order == 3) {
            const std::wstring r = std::to_wstring(++row);
            station.answers += L"press 194\ngrid 247 edit " + r + L",0 = S" + std::to_wstring(s + 1) +
                               L"\ngrid 247 edit " + r + L",1 = S" + std::to_wstring(s + 2) + L"\n";
        }
    }
    station.answers = L"[dialog 276]\n" + station.answers + L"press ok\n[end]\n0,-100000\n";

    SaveBenchStation(devices, station.folder);
    return station;
}

void BM_PassengerInformationDrawing(benchmark::State& state)
{
    const int loops = static_cast<int>(state.range(0));
    PrepareSystemDrawingBench();
    const std::vector<std::filesystem::path> copied = CopyStagedBlockFolder(L"PIS");
    const std::filesystem::path resources = StagedAppFolder() / "resources" / "OstrelWeakCurrent_x64";
    cad::Resources::instance().loadFiles(L"OstrelWeakCurrent_x64",
                                         {resources / "OstrelWeakCurrent_x64.rc.json",
                                          resources / "OstrelWeakCurrent_x64.pis.rc.json",
                                          resources / "OstrelWeakCurrent_x64.links.rc.json"});
    std::wstring answers;
    TimeDrawingCommand(
        state, L"ZHXSSubwaySystemDrawing",
        [loops, &answers] {
            PisStation station = BuildPisStation(loops);
            answers = station.answers;
            return station;
        },
        [&answers] {
            cad::ScriptInput::current()->loadText(answers);
            CZHXSSubwaySystemDrawingCmd().Execute();
        },
        [](const PisStation& station) {
            return CountOnLayer(kPisLayer, cad::BlockReference::desc()) == station.screens;
        },
        loops * kPisScreensPerLoop);
    cad::Resources::instance().unload(L"OstrelWeakCurrent_x64");
    for (const std::filesystem::path& path : copied)
        std::filesystem::remove(path);
}

} // namespace

BENCHMARK(BM_PassengerInformationDrawing)->Arg(40)->Arg(160)->ArgName("loops")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
