// Cost of the device entities in a large drawing: regenerating 10,000 block
// devices, each a symbol with two attribute texts and its number, counting
// the strings measured; and saving and reopening 10,000 device entities
// whose device has 3 links and 10 properties.

#include "entities/device/OstrelRDDevice.h"

#include "EntityBenchSupport.h"

#include "appcommon/projectdb/CDevice.h"
#include "common/drawing/CBlockUtil.h"
#include "host/database/entities/AttributeDefinition.h"
#include "host/database/entities/Circle.h"

#include <memory>
#include <string>

using namespace cad;

namespace {

constexpr int kDevices = 10000;

// A numbered smoke detector of the fire alarm system.
CDevice NumberedDevice(int i)
{
    CDevice device;
    device.DeviceTypeID = 1;
    device.SubSystemID = 1;
    device.Name = L"感烟探测器";
    device.MaterialName = L"点型感烟火灾探测器";
    device.Spec = L"JTY-GD-G3";
    device.Unit = L"只";
    device.number = CDeviceNumber(L"YG", i + 1, 4, L"");
    return device;
}

// Linked to its loop controller three times, with ten properties.
CDevice LinkedDevice(int i)
{
    CDevice device = NumberedDevice(i);
    for (int k = 0; k < 3; ++k) {
        CDeviceLink link;
        link.childDeviceIdentity = CDeviceIdentity(L"2AF", 1);
        link.parentDeviceIdentity = CDeviceIdentity(L"1C", k + 1);
        link.parentSubDeviceName = L"回路" + std::to_wstring(k + 1);
        link.sequence = static_cast<std::int16_t>(i % 200);
        link.cables = L"RVS,2x1.5,2;SYV,75-5,1";
        link.userNodeNumbers = L"3,8,12";
        device.deviceLinks.push_back(link);
    }
    for (int k = 0; k < 10; ++k)
        device.properties.push_back({L"属性" + std::to_wstring(k), 2, std::to_wstring(k * 1.5)});
    return device;
}

// The symbol: a circle with the name and model attributes beside it.
ObjectId AddSymbol(Database& db)
{
    auto* name = new AttributeDefinition({350, 50, 0}, L"烟感", L"名称", L"名称?");
    name->setHeight(200.0);
    auto* model = new AttributeDefinition({350, -250, 0}, L"JTY", L"型号", L"型号?");
    model->setHeight(200.0);
    return CBlockUtil::AddBlockDef(L"烟感", {new Circle({0, 0, 0}, Vector3d::kZAxis, 300.0), name, model}, &db);
}

// Devices on a grid of 100 columns, 2000 apart.
std::unique_ptr<Database> BuildDrawing(CDevice (*makeDevice)(int))
{
    OstrelDeviceCollection::rxInit();
    OstrelRDDevice::rxInit();
    auto db = EntityBench::NewDrawing();
    const ObjectId symbol = AddSymbol(*db);
    EntityBench::FillModelSpace(*db, kDevices, [&](int i) {
        auto* device = new OstrelRDDevice();
        const Point3d position((i % 100) * 2000.0, (i / 100) * 2000.0, 0.0);
        device->Set(symbol, position, Scale3d(1.0, 1.0, 1.0), 0.0);
        device->SetDevices(makeDevice(i));
        device->SetTextHeight(250.0);
        device->SetNumberTextPoint(device->GetDefaultLabelCenterPoint());
        return device;
    });
    return db;
}

void RegenerateDevices(benchmark::State& state)
{
    EntityBench::Regenerate(state, *BuildDrawing(NumberedDevice), RegenType::standardDisplay);
}

void SaveAndReopenDevices(benchmark::State& state)
{
    EntityBench::SaveAndReopen(state, *BuildDrawing(LinkedDevice), "bench-devices");
}

} // namespace

BENCHMARK(RegenerateDevices)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveAndReopenDevices)->Unit(benchmark::kMillisecond)->Iterations(2);

BENCHMARK_MAIN();
