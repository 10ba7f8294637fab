// The order of the link grid of a FAS module box with 500 links: each
// device looked up once in the drawing, then the links sorted by module,
// device name and number (texts compared ignoring case in the system code
// page).

#include "plan/wiring/CMKDeviceLinkDlg2.h"

#include "EntityBenchSupport.h"

#include "common/drawing/CBlockUtil.h"
#include "entities/device/OstrelRDDevice.h"
#include "host/database/entities/Circle.h"

#include <algorithm>
#include <numeric>
#include <random>

using namespace cad;

namespace {

constexpr int kBoxLinks = 500;

// 500 devices of five names, numbered in a shuffled order, linked to the box
// on "MK" or on one of four telephone groups; the links in shuffled order.
std::vector<CDeviceLink> LinkedPlan(Database& db)
{
    const ObjectId symbol = CBlockUtil::AddBlockDef(L"模块", {new Circle({0, 0, 0}, Vector3d::kZAxis, 300.0)}, &db);
    const wchar_t* names[] = {L"防火阀(70℃)", L"排烟阀(280℃)", L"防火卷帘控制器", L"消防电话模块", L"Fan Box"};
    const wchar_t* modules[] = {L"MK", L"HK", L"hk2", L"HK3", L"MK"};
    std::vector<int> numbers(kBoxLinks);
    std::iota(numbers.begin(), numbers.end(), 1);
    std::mt19937 random(7);
    std::shuffle(numbers.begin(), numbers.end(), random);
    std::vector<CDeviceLink> links;
    EntityBench::FillModelSpace(db, kBoxLinks + 1, [&](int i) {
        auto* entity = new OstrelRDDevice();
        entity->Set(symbol, Point3d(1000.0 * i, 0, 0), Scale3d(1.0, 1.0, 1.0), 0.0);
        CDevice device;
        device.Name = i == 0 ? L"FAS模块箱" : names[i % 5];
        device.number = CDeviceNumber(L"D", numbers[std::max(i - 1, 0)], 3, L"");
        entity->SetDevices(std::vector<CDevice>{device});
        return entity;
    });
    ObjectGuard<BlockTableRecord> space(db.modelSpaceId(), OpenMode::forRead);
    std::wstring boxHandle;
    int i = 0;
    for (auto it = space->newIterator(); !it->done(); it->step(), ++i) {
        const std::wstring handle = it->getEntityId().handle().toString();
        if (i == 0) {
            boxHandle = handle;
            continue;
        }
        CDeviceLink link;
        link.childDeviceIdentity = CDeviceIdentity(handle, 1);
        link.parentDeviceIdentity = CDeviceIdentity(boxHandle, 1);
        link.parentSubDeviceName = modules[i % 5];
        links.push_back(link);
    }
    std::shuffle(links.begin(), links.end(), random);
    return links;
}

void SortBoxLinks(benchmark::State& state)
{
    OstrelDeviceCollection::rxInit();
    OstrelRDDevice::rxInit();
    auto db = EntityBench::NewDrawing();
    const std::vector<CDeviceLink> shuffled = LinkedPlan(*db);
    std::vector<CDevice> devices;
    for (auto _ : state) {
        std::vector<CDeviceLink> links = shuffled;
        CMKDeviceLinkDlg2::SortLinks(links, devices);
        benchmark::DoNotOptimize(links.data());
    }
    state.counters["links"] = static_cast<double>(shuffled.size());
    state.counters["named"] = static_cast<double>(
        std::count_if(devices.begin(), devices.end(), [](const CDevice& d) { return !d.Name.empty(); }));
    setWorkingDatabase(nullptr);
}

} // namespace

BENCHMARK(SortBoxLinks)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
