// Cable lengths of every device link of a drawing, as "计算长度" of the
// device links dialog computes them: the route of each link over the
// connection graph from the device before it on its loop, its length
// written into the child's link list, one report line per link.
//
// The dialog's "自动设置线缆" on every row of the FAS group: each link's
// cables from the library (the child's library device under a FAS host),
// written into its row and its child's link list.
//
// Size 1: 20 FAS hosts, each with 4 loops of 25 block devices (2,000
// links), every host's devices on one corridor of nodes 2 m apart, the host
// at its start; size 4 has four times the hosts. The first device of a loop
// is reached from the host, every other one from its neighbour. Counter
// mismatches: links whose length is not the corridor's.

#include "main/topology/CAllDeviceLinksDlg.h"
#include "main/topology/CDeviceLinkRouteUtil.h"
#include "main/topology/CStationModel.h"
#include "main/topology/CTopologyMap.h"

#include "entities/device/OstrelDeviceCollection.h"
#include "entities/device/OstrelRDDevice.h"

#include "BenchDrawing.h"
#include "CorridorBenchSupport.h"
#include "EntityBenchSupport.h"

#include "appcommon/AppCommonGlobals.h"
#include "appcommon/CDeviceUtil.h"
#include "appcommon/CFasUtil.h"
#include "host/platform/CommandLineOutput.h"
#include "host/platform/Path.h"
#include "host/ui/ResourceScope.h"
#include "host/ui/Resources.h"
#include "host/ui/UiDriver.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace cad;

namespace {

constexpr int kHostsPerSize = 20;
constexpr int kLoopsPerHost = 4;
constexpr int kDevicesPerLoop = 25;

struct LinkedDrawing {
    std::unique_ptr<Database> db;
    std::vector<CDeviceLink> links;
    std::vector<double> expected;  // per link, in metres
};

int CorridorPlace(int loop, int device) { return loop * kDevicesPerLoop + device + 1; }

constexpr int kPlacesPerHost = 1 + kLoopsPerHost * kDevicesPerLoop;
constexpr double kDeviceSpacing = CorridorBench::kDeviceSpacing;

// The drawing's devices with their loops and links, and the graph along
// the corridors in the module's map.
LinkedDrawing BuildLinkedDrawing(int size)
{
    OstrelDeviceCollection::rxInit();
    OstrelRDDevice::rxInit();
    LinkedDrawing drawing;
    drawing.db = EntityBench::NewDrawing();
    setCommandLineSink([](const std::wstring&) {});
    const ObjectId symbol = AddCircleSymbol(L"设备", 1.0, drawing.db.get());
    const int hosts = kHostsPerSize * size;
    EntityBench::FillModelSpace(*drawing.db, hosts * kPlacesPerHost, [&](int i) {
        auto* device = new OstrelRDDevice();
        device->Set(symbol, CorridorBench::Position(i / kPlacesPerHost, i % kPlacesPerHost), Scale3d(1.0, 1.0, 1.0),
                    0.0);
        return device;
    });
    ObjectGuard<BlockTableRecord> ms(drawing.db->modelSpaceId(), OpenMode::forRead);
    const ObjectIdArray ids = ms->entityIds();
    ms.close();
    CorridorBench::LayCorridors(hosts, kPlacesPerHost);

    for (int h = 0; h < hosts; ++h) {
        const CDeviceIdentity host(ids[static_cast<std::size_t>(h * kPlacesPerHost)].handle().toString(), 1);
        CDevice hostDevice;
        hostDevice.SubSystemID = 1;
        hostDevice.DeviceTypeID = CFasUtil::kFasHostType;
        hostDevice.identity = host;
        for (int l = 0; l < kLoopsPerHost; ++l) {
            CDeviceLoop loop;
            loop.deviceIdentity = host;
            loop.name = L"回路" + std::to_wstring(l + 1);
            hostDevice.subDevices.push_back(loop);
        }
        OstrelDeviceCollection::SetDevices(ids[static_cast<std::size_t>(h * kPlacesPerHost)], {hostDevice});
        for (int l = 0; l < kLoopsPerHost; ++l) {
            for (int d = 0; d < kDevicesPerLoop; ++d) {
                const ObjectId id = ids[static_cast<std::size_t>(h * kPlacesPerHost + CorridorPlace(l, d))];
                CDevice device;
                device.SubSystemID = 1;
                device.DeviceTypeID = 2;
                device.Name = L"探测器";
                device.number = CDeviceNumber(L"D", h * kPlacesPerHost + CorridorPlace(l, d), 5, L"");
                device.identity = CDeviceIdentity(id.handle().toString(), 1);
                CDeviceLink link;
                link.childDeviceIdentity = device.identity;
                link.parentDeviceIdentity = host;
                link.parentSubDeviceName = hostDevice.subDevices[static_cast<std::size_t>(l)].name;
                link.sequence = static_cast<std::int16_t>(d + 1);
                device.deviceLinks.push_back(link);
                OstrelDeviceCollection::SetDevices(id, {device});
                drawing.links.push_back(link);
                drawing.expected.push_back(d == 0 ? CorridorPlace(l, d) * kDeviceSpacing / 1000 : kDeviceSpacing / 1000);
            }
        }
    }
    return drawing;
}

void CalculateLinkLengths(benchmark::State& state)
{
    LinkedDrawing drawing = BuildLinkedDrawing(static_cast<int>(state.range(0)));
    std::vector<std::wstring> report;
    for (auto _ : state) {
        // Each computation starts from a graph built anew, as the dialog's does.
        state.PauseTiming();
        CorridorBench::LayCorridors(kHostsPerSize * static_cast<int>(state.range(0)), kPlacesPerHost);
        report.clear();
        state.ResumeTiming();
        // The command reads the station once; the calculation reads the holders' links.
        const CStationModel model = CStationModel::ReadWorkingDrawing();
        CDeviceLinkRouteUtil::CalculateLinkLengths(model, CTopologyMap::GetInstance(), drawing.links, report);
        benchmark::DoNotOptimize(report.data());
    }
    int mismatches = report.size() == drawing.links.size() ? 0 : 1;
    for (std::size_t i = 0; i < drawing.links.size(); ++i)
        mismatches += std::fabs(drawing.links[i].cableLength - drawing.expected[i]) > 1e-9 ? 1 : 0;
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(drawing.links.size()));
    state.counters["links"] = static_cast<double>(drawing.links.size());
    state.counters["mismatches"] = mismatches;
    if (mismatches != 0)
        state.SkipWithError("a link's length differs from its corridor's");
    CTopologyMap::GetInstance().ClearGraph();
}

BENCHMARK(CalculateLinkLengths)->Arg(1)->Arg(4)->ArgNames({"size"})->Unit(benchmark::kMillisecond);

const wchar_t* const kLibraryCables = L"ZR-RVS,2x1.5,1;ZR-BV,1x2.5,2";

// A project database from the schema whose library relates two cables to
// the detector under a FAS host.
std::filesystem::path MakeCableLibrary()
{
    std::ifstream schema(WCS_SCHEMA_SQL);
    std::stringstream sql;
    sql << "BEGIN;" << schema.rdbuf()
        << "INSERT INTO DeviceCatalog(DeviceCatalogID, Number, Name, SubSystemID) VALUES (1, '01', '探测器类', 1);"
           "INSERT INTO Device(DeviceID, Name, DeviceCatalogID, DeviceTypeID, Enabled) VALUES "
           "(7, '探测器', 1, 2, 'Y');"
           "INSERT INTO Cable(CableID, Name, Spec, Enabled) VALUES (1, 'ZR-RVS', '2x1.5', 'Y'), "
           "(2, 'ZR-BV', '1x2.5', 'Y');"
           "INSERT INTO DeviceCableRelation(DeviceID, DestDeviceTypeID, CableID, CableCount) VALUES "
           "(7, 1, 1, 1), (7, 1, 2, 2);"
           "COMMIT;";
    const auto path = std::filesystem::temp_directory_path() / ("bench-links-" + std::to_string(::getpid()) + ".db");
    std::filesystem::remove(path);
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, sql.str().c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return path;
}

void FillLinkCables(benchmark::State& state)
{
    LinkedDrawing drawing = BuildLinkedDrawing(static_cast<int>(state.range(0)));
    const std::filesystem::path library = MakeCableLibrary();
    g_strDatabasePath = cad::fromFsPath(library);
    cad::Resources::instance().setFolder(WCS_RESOURCES_DIR);
    cad::ResourceScope resources(L"OstrelWeakCurrent_x64");
    cad::UiDriver::install(nullptr);
    const int rows = static_cast<int>(drawing.links.size());
    const CStationModel model = CStationModel::ReadWorkingDrawing();
    int mismatches = 0;
    for (auto _ : state) {
        state.PauseTiming();
        CAllDeviceLinksDlg dialog;
        dialog.SetLinks(model, drawing.links, {});
        dialog.create();
        auto* grid = dialog.controlAs<cad::Grid>(247);
        grid->setSelectedRange(1, 0, rows, 5);
        state.ResumeTiming();
        dialog.pressButton(399);
        state.PauseTiming();
        mismatches += grid->rowCount() == rows + 1 ? 0 : 1;
        for (int row = 1; row < grid->rowCount(); ++row)
            mismatches += grid->itemText(row, 4) == kLibraryCables ? 0 : 1;
        dialog.destroy();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * rows);
    state.counters["links"] = rows;
    state.counters["mismatches"] = mismatches;
    if (mismatches != 0)
        state.SkipWithError("a row's cables differ from the library's");
    std::filesystem::remove(library);
}

BENCHMARK(FillLinkCables)->Arg(1)->Arg(4)->ArgNames({"size"})->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
