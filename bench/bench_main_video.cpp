// SPJKSubwaySystemDrawing run as a command over a generated station.
// Argument: cameras (500 and 2,000, the fourfold).
//
// One integrated video device at the head, the cameras linked directly
// under it, every eighth camera's power device feeding the next eight
// cameras; each device an entity of its own with two background lines, and
// every link a route in the topology file beside the drawing. One run loads
// the topology and the cable catalogue, reads the devices, copies the
// shipped template (its markers 17,000 apart: eight rows a column, so 500
// cameras stand in 63 columns) and draws, inside one undo group as a
// command does.
//
// The drawn cable labels are counted after each run (the template brings
// symbols of its own); a wrong count shows in the counter "mismatches".

#include "main/railsys/CSPJKSubwayLayout.h"
#include "main/railsys/CSPJKSubwaySystemDrawingCmd.h"
#include "main/topology/CTopologyMap.h"

#include "appcommon/projectdb/CDevice.h"
#include "appcommon/projectdb/CDeviceLink.h"
#include "entities/device/OstrelDeviceCollection.h"
#include "entities/device/OstrelRDDevice.h"

#include "host/database/BlockTableRecord.h"
#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/Line.h"
#include "host/platform/Path.h"

#include "SystemDrawingBenchSupport.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

constexpr int kVideoCamerasPerPower = 8;
constexpr int kVideoBackgroundLines = 2;

struct VideoStation {
    std::filesystem::path folder;
    int cameras = 0;
};

CDevice VideoDevice(int type, const std::wstring& number)
{
    CDevice device;
    device.Name = L"网络半球摄像机";
    device.MaterialName = L"新设网络半球摄像机";
    device.SubSystemID = 5;
    device.DeviceTypeID = type;
    device.number = CDeviceNumber(number, 0, 0, L"");
    device.number.SetCustom();
    return device;
}

CDeviceLink VideoLink(const CDevice& child, const CDevice& parent, const std::wstring& loop, int order,
                      const wchar_t* cables)
{
    CDeviceLink link;
    link.childDeviceIdentity = child.identity;
    link.parentDeviceIdentity = parent.identity;
    link.parentSubDeviceName = loop;
    link.sequence = static_cast<std::int16_t>(order);
    link.cables = cables;
    return link;
}

VideoStation BuildVideoStation(int cameras)
{
    VideoStation station;
    station.cameras = cameras;
    cad::Database* db = NewStationDrawing("video", cameras, station.folder);
    const cad::ObjectId symbol = SquareSymbol(L"摄像机", db);

    // The head, the power devices, then the cameras.
    std::vector<CDevice> devices{VideoDevice(CSPJKSubwayLayout::kHeadType, L"SP")};
    const int powers = (cameras + kVideoCamerasPerPower - 1) / kVideoCamerasPerPower;
    for (int p = 0; p < powers; ++p)
        devices.push_back(VideoDevice(CSPJKSubwayLayout::kPowerType, L"VP" + std::to_wstring(p)));
    for (int c = 0; c < cameras; ++c)
        devices.push_back(VideoDevice(2002, L"C" + std::to_wstring(c)));
    {
        cad::ObjectGuard<cad::BlockTableRecord> space(db->modelSpaceId(), cad::OpenMode::forWrite);
        for (std::size_t i = 0; i < devices.size(); ++i) {
            const double x = static_cast<double>(i % 100) * 1000.0, y = static_cast<double>(i / 100) * 1000.0;
            auto* entity = new OstrelRDDevice();
            entity->Set(symbol, {x, y, 0}, cad::Scale3d(1.0), 0.0);
            devices[i].identity = CDeviceIdentity(AppendBenchEntity(space.object(), entity).handle().toString(), 1);
            for (int k = 0; k < kVideoBackgroundLines; ++k)
                AppendBenchEntity(space.object(),
                                  new cad::Line({x, y + k * 100.0, 0}, {x + 800.0, y + k * 100.0, 0}));
        }
    }
    devices[0].deviceLinks = {VideoLink(devices[0], CDevice(), L"", 0, L"")};
    for (int c = 0; c < cameras; ++c) {
        CDevice& camera = devices[1 + powers + c];
        camera.deviceLinks = {
            VideoLink(camera, devices[0], L"", c % 1000, L"网线,CAT6,1"),
            VideoLink(camera, devices[1 + c / kVideoCamerasPerPower], L"L1", c % 1000, L"电源线,3x1.5,1")};
    }

    SaveBenchStation(devices, station.folder);
    return station;
}

void BM_MetroVideoDrawing(benchmark::State& state)
{
    const int cameras = static_cast<int>(state.range(0));
    PrepareSystemDrawingBench();
    const std::vector<std::filesystem::path> copied = CopyStagedBlockFolder(L"视频监控");
    TimeDrawingCommand(
        state, L"SPJKSubwaySystemDrawing", [cameras] { return BuildVideoStation(cameras); },
        [] { CSPJKSubwaySystemDrawingCmd().Execute(); },
        [](const VideoStation& station) {
            // A signal and a power label per camera.
            return CountOnLayer(L"视频监控系统图", OstrelWcDimension::desc()) == 2 * station.cameras;
        },
        cameras);
    for (const std::filesystem::path& path : copied)
        std::filesystem::remove(path);
}

} // namespace

BENCHMARK(BM_MetroVideoDrawing)->Arg(500)->Arg(2000)->ArgName("cameras")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
