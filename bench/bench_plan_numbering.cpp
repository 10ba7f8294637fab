// Cost of DeviceNumberRearrangement on a large drawing: 5,000 device
// entities in 50 number series (S00 ... S49, numbered 1, 3, 5 ... so every
// device gets a new number), all linked into the loops of 50 FAS
// controllers (4 loops of 25 devices each, a loop taking its devices from
// 25 series). Each iteration renumbers a fresh drawing (built outside the
// measured time) and orders every loop again; the second run keeps what it
// changes for undo, as a command in a document does.

#include "plan/device/CDeviceNumberRearrangementCmd.h"

#include "EntityBenchSupport.h"

#include "appcommon/CFasUtil.h"
#include "common/drawing/CBlockUtil.h"
#include "entities/device/OstrelDeviceCollection.h"
#include "entities/device/OstrelRDDevice.h"
#include "host/database/BlockTableRecord.h"
#include "host/database/BlockTableRecordIterator.h"
#include "host/database/UndoHistory.h"
#include "host/database/entities/Circle.h"
#include "host/platform/CommandLineOutput.h"
#include "host/platform/Format.h"

#include <vector>

using namespace cad;

namespace {

constexpr int kSeries = 50;
constexpr int kDevices = 5000;
constexpr int kControllers = 50;
constexpr int kLoopsPerController = 4;
constexpr int kDevicesPerLoop = kDevices / (kControllers * kLoopsPerController);

OstrelRDDevice* NewDevice(const ObjectId& symbol, const Point3d& position, const CDevice& device)
{
    auto* entity = new OstrelRDDevice();
    entity->Set(symbol, position, Scale3d(1.0), 0.0);
    entity->SetDevices(std::vector<CDevice>{device});
    return entity;
}

// The drawing; the ids of the controllers and of the numbered devices.
std::unique_ptr<Database> NewNumberedDrawing(std::vector<ObjectId>& controllers, std::vector<ObjectId>& devices)
{
    OstrelDeviceCollection::rxInit();
    OstrelRDDevice::rxInit();
    auto db = EntityBench::NewDrawing();
    const ObjectId symbol = CBlockUtil::AddBlockDef(L"设备", {new Circle({0, 0, 0}, Vector3d::kZAxis, 1.0)}, db.get());
    setCommandLineSink([](const std::wstring&) {});
    controllers.clear();
    devices.clear();
    EntityBench::FillModelSpace(*db, kControllers, [&](int i) {
        CDevice controller;
        controller.DeviceTypeID = CFasUtil::kFasHostType;
        controller.number = CDeviceNumber(L"C", i + 1, 2, L"");
        return NewDevice(symbol, Point3d(-1000.0, 100.0 * i, 0), controller);
    });
    EntityBench::FillModelSpace(*db, kDevices, [&](int k) {
        CDevice device;
        device.number = CDeviceNumber(format(L"S%02d-", k % kSeries), 2 * (k / kSeries) + 1, 3, L"");
        return NewDevice(symbol, Point3d(10.0 * (k % 100), 10.0 * (k / 100), 0), device);
    });
    std::vector<ObjectId> all;
    {
        ObjectGuard<BlockTableRecord> ms(db->modelSpaceId(), OpenMode::forRead);
        for (auto it = ms->newIterator(); !it->done(); it->step())
            all.push_back(it->getEntityId());
    }
    controllers.assign(all.begin(), all.begin() + kControllers);
    devices.assign(all.begin() + kControllers, all.end());
    for (int c = 0; c < kControllers; ++c) {
        const CDeviceIdentity owner(controllers[c].handle().toString(), 1);
        std::vector<CDeviceLoop> loops(kLoopsPerController);
        for (int l = 0; l < kLoopsPerController; ++l)
            loops[l] = CDeviceLoop{owner, format(L"回路%d", l + 1), L"Loop"};
        CFasUtil::SetDeviceLoops(owner, loops);
    }
    for (int k = 0; k < kDevices; ++k) {
        const int loop = k / kDevicesPerLoop;
        CDeviceLink link;
        link.childDeviceIdentity = CDeviceIdentity(devices[k].handle().toString(), 1);
        link.parentDeviceIdentity = CDeviceIdentity(controllers[loop / kLoopsPerController].handle().toString(), 1);
        link.parentSubDeviceName = format(L"回路%d", loop % kLoopsPerController + 1);
        link.sequence = static_cast<std::int16_t>(k % kDevicesPerLoop + 1);
        CFasUtil::SetDeviceLinks(link.childDeviceIdentity, {link});
    }
    return db;
}

void Rearrangement(benchmark::State& state)
{
    std::vector<ObjectId> controllers, devices;
    std::unique_ptr<Database> db;
    for (auto _ : state) {
        state.PauseTiming();
        db.reset();
        db = NewNumberedDrawing(controllers, devices);
        const bool recording = state.range(0) != 0;
        db->undoHistory().setEnabled(recording);
        state.ResumeTiming();
        db->undoHistory().beginGroup(L"DeviceNumberRearrangement");
        CDeviceNumberRearrangementCmd().Execute();
        db->undoHistory().endGroup();
    }
    state.counters["undo bytes"] = static_cast<double>(db->undoHistory().keptBytes());
    // The last device of series S00 is its 100th.
    CDevice last;
    OstrelDeviceCollection::GetFirstDevice(devices[kDevices - kSeries], last);
    state.counters["last S00"] = last.number.number;
    setWorkingDatabase(nullptr);
}

} // namespace

BENCHMARK(Rearrangement)->ArgName("undo")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
