// ExportToBxf's work on a whole plan: one pass over model space building the
// records of 20,000 tray runs, 5,000 fittings, 2,000 conduits (two pieces
// each) and 10,000 devices, and the file written in the system's code page;
// at that size and a tenth of it, beside a plain scan that opens every
// entity once. The records counted are checked against what the plan holds.

#include "main/shell/CBxfExportUtil.h"

#include "EntityBenchSupport.h"
#include "TrayBenchSupport.h"

#include "appcommon/projectdb/CDevice.h"
#include "common/base/CTextFileUtil.h"
#include "common/drawing/CBlockUtil.h"
#include "entities/device/OstrelCablePath.h"
#include "entities/device/OstrelDeviceCollection.h"
#include "entities/device/OstrelRDDevice.h"
#include "entities/tray/OstrelBridge.h"
#include "entities/tray/OstrelComponent.h"
#include "entities/tray/OstrelCross.h"
#include "entities/tray/OstrelElbow.h"
#include "entities/tray/OstrelLink.h"
#include "entities/tray/OstrelTee.h"
#include "host/database/entities/Circle.h"
#include "host/editor/CommandLine.h"

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <numbers>

namespace {

// Entities of each kind in the full plan.
constexpr int kBxfTrays = 20000;
constexpr int kBxfFittings = 5000;
constexpr int kBxfConduits = 2000;
constexpr int kBxfDevices = 10000;
// Records of each full plan: every tray, fitting and device one, every
// conduit two, and the base point's.
constexpr int kBxfRecords = kBxfTrays + kBxfFittings + 2 * kBxfConduits + kBxfDevices + 1;

void RegisterBxfClasses()
{
    static const bool registered = [] {
        OstrelComponent::rxInit();
        OstrelBridge::rxInit();
        OstrelLink::rxInit();
        OstrelElbow::rxInit();
        OstrelTee::rxInit();
        OstrelCross::rxInit();
        OstrelCablePath::rxInit();
        OstrelDeviceCollection::rxInit();
        OstrelRDDevice::rxInit();
        return true;
    }();
    (void)registered;
}

cad::Entity* NewFitting(int i, const cad::Point3d& at)
{
    switch (i % 3) {
    case 0: return new OstrelElbow(at, 300, 200, 100, ElbowType(0), 0.0, std::numbers::pi / 2);
    case 1: return new OstrelTee(at, 300, 300, 200, 100, TeeType(0), 0.0);
    default: return new OstrelCross(at, 300, 200, 100, 0.0);
    }
}

// The plan in tenths of the full one; its entities spread over a grid.
std::unique_ptr<cad::Database> BxfPlan(int tenths)
{
    RegisterBxfClasses();
    auto db = EntityBench::NewDrawing();
    const auto place = [](int i) { return cad::Point3d((i % 200) * 1000.0, (i / 200) * 1000.0, 3000.0); };
    EntityBench::FillModelSpace(*db, kBxfTrays * tenths / 10, [&](int i) {
        OstrelBridge* tray = NewBenchTray(place(i), place(i) + cad::Vector3d(800, 0, 0));
        tray->SetSpec(L"槽式桥架200*100");
        return tray;
    });
    EntityBench::FillModelSpace(*db, kBxfFittings * tenths / 10, [&](int i) { return NewFitting(i, place(i)); });
    EntityBench::FillModelSpace(*db, kBxfConduits * tenths / 10, [&](int i) {
        const cad::Point3d at = place(i);
        auto* conduit = new OstrelCablePath();
        conduit->SetVerts({{at.x, at.y + 300}, {at.x + 500, at.y + 300}, {at.x + 500, at.y + 700}});
        conduit->SetBulges({0.0, 0.0, 0.0});
        return conduit;
    });
    const cad::ObjectId symbol =
        CBlockUtil::AddBlockDef(L"设备符号", {new cad::Circle({0, 0, 0}, cad::Vector3d::kZAxis, 50.0)}, db.get());
    EntityBench::FillModelSpace(*db, kBxfDevices * tenths / 10, [&](int i) {
        CDevice device;
        device.Name = L"感烟探测器";
        device.DeviceCatalog = L"火灾探测器";
        auto* entity = new OstrelRDDevice();
        entity->Set(symbol, place(i) + cad::Vector3d(200, 500, 0), cad::Scale3d(1.0), 0.0);
        entity->SetDevices(std::vector<CDevice>{device});
        return entity;
    });
    return db;
}

cad::ObjectIdArray ModelSpaceIds(cad::Database& db)
{
    cad::ObjectGuard<cad::BlockTableRecord> ms(db.modelSpaceId(), cad::OpenMode::forRead);
    return ms->entityIds();
}

void ExportPlanToBxf(benchmark::State& state)
{
    const int tenths = static_cast<int>(state.range(0));
    auto db = BxfPlan(tenths);
    const cad::ObjectIdArray ids = ModelSpaceIds(*db);
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("bench-bxf-" + std::to_string(::getpid()) + ".bxf");
    cad::CommandLine::instance().setStandardOutput(false);
    std::size_t records = 0;
    for (auto _ : state) {
        const auto lines = CBxfExportUtil::BuildFile(L"基准点", cad::Point3d(0, 0, 0), 100.0, ids);
        CTextFileUtil::Save(file.wstring(), lines, false);
        records = lines.size();
        cad::CommandLine::instance().clearTranscript();
    }
    std::filesystem::remove(file);
    const std::size_t expected = static_cast<std::size_t>((kBxfRecords - 1) * tenths / 10 + 1);
    state.counters["entities"] = static_cast<double>(ids.size());
    state.counters["records"] = static_cast<double>(records);
    state.counters["mismatches"] = records == expected ? 0 : 1;
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * ids.size()));
    cad::setWorkingDatabase(nullptr);
}

// The baseline: every entity opened for read once, nothing built.
void ScanPlan(benchmark::State& state)
{
    auto db = BxfPlan(static_cast<int>(state.range(0)));
    const cad::ObjectIdArray ids = ModelSpaceIds(*db);
    for (auto _ : state) {
        std::size_t opened = 0;
        for (const cad::ObjectId& id : ids) {
            cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forRead);
            opened += entity ? 1 : 0;
        }
        benchmark::DoNotOptimize(opened);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * ids.size()));
    cad::setWorkingDatabase(nullptr);
}

} // namespace

BENCHMARK(ExportPlanToBxf)->Arg(1)->Arg(10)->ArgName("tenths")->Unit(benchmark::kMillisecond);
BENCHMARK(ScanPlan)->Arg(1)->Arg(10)->ArgName("tenths")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
