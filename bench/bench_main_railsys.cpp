// SubwayAFCWLSystemDrawing run as a command over a generated station.
// Argument: devices (5,000 and 20,000, the fourfold).
//
// Per 500 devices a root switch with two ring loops of five switches each
// and an emergency-button control module with two loops of five terminals;
// the other devices are terminals hung on the switches directly. Each device
// is an entity of its own, with three background lines each (20,000
// entities for 5,000 devices), and every link has a route in the topology
// file beside the drawing. One run reads the scale, loads the topology,
// reads the devices and draws, inside one undo group as a command does,
// with the staged project database's cable catalogue.
//
// The drawn boxes and symbols are counted after each run; a wrong count
// shows in the counter "mismatches".

#include "main/railsys/CAFCWangLuoLayout.h"
#include "main/railsys/CAFCWangLuoSystemDrawingCmd.h"
#include "main/topology/CTopologyMap.h"

#include "appcommon/AppCommonGlobals.h"
#include "appcommon/projectdb/CDevice.h"
#include "appcommon/projectdb/CDeviceLink.h"
#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CDwgScaleUtil.h"
#include "entities/device/OstrelDeviceCollection.h"
#include "entities/device/OstrelDeviceRect.h"
#include "entities/device/OstrelRDDevice.h"
#include "entities/device/OstrelWcDimension.h"

#include "host/database/BlockTableRecord.h"
#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/database/UndoHistory.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Line.h"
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

constexpr int kAfcDevicesPerStation = 500;
constexpr int kAfcRingSwitches = 5;
constexpr int kAfcLoopsPerTree = 2;
constexpr int kAfcBackgroundLinesPerDevice = 3;

struct AfcStation {
    std::filesystem::path folder;
    std::vector<CDevice> devices;
    int boxes = 0;
    int symbols = 0;
};

CDevice AfcDevice(int type, bool terminal, const std::wstring& number)
{
    CDevice device;
    device.Name = L"设备";
    device.MaterialName = L"安装设备";
    device.SubSystemID = CAFCWangLuoLayout::kAfcSubSystem;
    device.DeviceTypeID = type;
    device.IsTerminalDevice = terminal;
    device.number = CDeviceNumber(number, 0, 0, L"");
    device.number.SetCustom();
    return device;
}

void LinkAfcDevice(CDevice& child, const CDevice& parent, const std::wstring& loop, int order)
{
    CDeviceLink link;
    link.childDeviceIdentity = child.identity;
    link.parentDeviceIdentity = parent.identity;
    link.parentSubDeviceName = loop;
    link.sequence = static_cast<std::int16_t>(order);
    link.cables = L"网线,CAT6,2";
    child.deviceLinks = {link};
}

// The devices of the station without identities: per station its root and
// its module, then every ring switch, then the switches' terminals.
std::vector<CDevice> AfcStationDevices(int count)
{
    std::vector<CDevice> devices;
    const int stations = count / kAfcDevicesPerStation;
    for (int s = 0; s < stations; ++s) {
        CDevice root = AfcDevice(CAFCWangLuoLayout::kAfcSwitchType, false, L"SW-" + std::to_wstring(s));
        CDevice module =
            AfcDevice(CAFCWangLuoLayout::kAfcButtonModuleType, false, L"EBM-" + std::to_wstring(s));
        for (int l = 0; l < kAfcLoopsPerTree; ++l) {
            CDeviceLoop loop;
            loop.name = L"环" + std::to_wstring(l + 1);
            root.subDevices.push_back(loop);
            module.subDevices.push_back(loop);
        }
        devices.push_back(root);
        devices.push_back(module);
    }
    for (int i = 0; i < stations * kAfcLoopsPerTree * kAfcRingSwitches; ++i)
        devices.push_back(
            AfcDevice(CAFCWangLuoLayout::kAfcSwitchType, false, L"S" + std::to_wstring(devices.size())));
    while (static_cast<int>(devices.size()) < count)
        devices.push_back(AfcDevice(6503, true, L"T" + std::to_wstring(devices.size())));
    return devices;
}

AfcStation BuildAfcStation(int count)
{
    AfcStation station;
    cad::Database* db = NewStationDrawing("afc", count, station.folder);
    const cad::ObjectId symbol = SquareSymbol(L"终端", db);

    std::vector<CDevice> devices = AfcStationDevices(count);
    {
        cad::ObjectGuard<cad::BlockTableRecord> space(db->modelSpaceId(), cad::OpenMode::forWrite);
        for (std::size_t i = 0; i < devices.size(); ++i) {
            const double x = static_cast<double>(i % 100) * 1000.0, y = static_cast<double>(i / 100) * 1000.0;
            auto* entity = new OstrelRDDevice();
            entity->Set(symbol, {x, y, 0}, cad::Scale3d(1.0), 0.0);
            cad::ObjectId id;
            space->appendEntity(id, entity);
            entity->close();
            devices[i].identity = CDeviceIdentity(id.handle().toString(), 1);
            for (int k = 0; k < kAfcBackgroundLinesPerDevice; ++k) {
                auto* line = new cad::Line({x, y + k * 100.0, 0}, {x + 800.0, y + k * 100.0, 0});
                space->appendEntity(id, line);
                line->close();
            }
        }
    }
    // Links: the ring switches on the roots' loops, the first terminals on
    // the modules' loops, the other terminals spread over the ring switches.
    const int stations = count / kAfcDevicesPerStation;
    std::size_t next = 2 * static_cast<std::size_t>(stations);
    std::vector<std::size_t> ringSwitches;
    for (int s = 0; s < stations; ++s)
        for (int l = 0; l < kAfcLoopsPerTree; ++l)
            for (int k = 0; k < kAfcRingSwitches; ++k) {
                LinkAfcDevice(devices[next], devices[2 * s], devices[2 * s].subDevices[l].name, k + 1);
                ringSwitches.push_back(next++);
            }
    station.boxes = static_cast<int>(next);
    for (int s = 0; s < stations; ++s)
        for (int l = 0; l < kAfcLoopsPerTree; ++l)
            for (int k = 0; k < kAfcRingSwitches; ++k, ++next)
                LinkAfcDevice(devices[next], devices[2 * s + 1], devices[2 * s + 1].subDevices[l].name, k + 1);
    for (std::size_t i = next; i < devices.size(); ++i)
        LinkAfcDevice(devices[i], devices[ringSwitches[i % ringSwitches.size()]], L"", static_cast<int>(i % 1000));
    station.symbols = count - station.boxes;

    SaveBenchStation(devices, station.folder);
    station.devices = std::move(devices);
    return station;
}


void BM_AfcNetworkDrawing(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    PrepareSystemDrawingBench();
    TimeDrawingCommand(
        state, L"SubwayAFCWLSystemDrawing", [count] { return BuildAfcStation(count); }, [] { CAFCWangLuoSystemDrawingCmd().Execute(); },
        [](const auto& station) {
            return CountOnLayer(L"AFC网络系统图", OstrelDeviceRect::desc()) == station.boxes &&
                   CountOnLayer(L"AFC网络系统图", cad::BlockReference::desc()) == station.symbols;
        },
        count);
}

} // namespace

BENCHMARK(BM_AfcNetworkDrawing)->Arg(5000)->Arg(20000)->ArgName("devices")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
