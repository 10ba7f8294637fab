// Reading the device library: 2,000 devices with 5 properties each through
// CDeviceDbUtil::GetDevices, on a database made from the project's schema.

#include "appcommon/AppCommonGlobals.h"
#include "appcommon/projectdb/CDeviceDbUtil.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

// Fills a temporary SQLite file with a device library and times reading it back. MakeDeviceLibrary
// writes the file through RunBenchSql and returns its path, which the benchmark puts in
// g_strDatabasePath, the global that tells GetDevices where to read. Filling happens before the
// timed loop, and the size of the result is checked after it.
constexpr int kBenchDevices = 2000;
constexpr int kBenchPropertiesPerDevice = 5;

bool RunBenchSql(sqlite3* pDb, const std::string& sql)
{
    char* message = nullptr;
    const bool done = sqlite3_exec(pDb, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK;
    // The message stays null when the statement succeeds, and sqlite3_free accepts null.
    sqlite3_free(message);
    return done;
}

// The schema, sixteen top-level catalogs and the devices with their
// properties; the file's path.
std::filesystem::path MakeDeviceLibrary()
{
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("bench-projectdb-" + std::to_string(::getpid()) + ".db");
    // The process id keeps concurrent runs apart; a leftover file of the same name would already
    // hold rows.
    std::filesystem::remove(path);
    std::ifstream schemaFile(WCS_SCHEMA_SQL);
    std::stringstream schema;
    schema << schemaFile.rdbuf();

    sqlite3* pDb = nullptr;
    sqlite3_open(path.c_str(), &pDb);
    RunBenchSql(pDb, schema.str());
    // One transaction covers all 12,016 inserts; without it SQLite would commit each to disk
    // separately.
    RunBenchSql(pDb, "BEGIN");
    for (int catalog = 1; catalog <= 16; ++catalog)
        RunBenchSql(pDb, "INSERT INTO DeviceCatalog (DeviceCatalogID, Number, Name, SubSystemID) VALUES (" +
                             std::to_string(catalog) + ", printf('%03d', " + std::to_string(catalog) + "), '目录" +
                             std::to_string(catalog) + "', " + std::to_string(catalog) + ")");
    for (int device = 1; device <= kBenchDevices; ++device) {
        const std::string id = std::to_string(device);
        // The remainder plus one stays within catalogs 1 to 16: device 15 goes to 16, device 16 to
        // 1. Each device was last used a minute after the one before, so no two tie when ordered
        // by use.
        RunBenchSql(pDb, "INSERT INTO Device (DeviceID, Name, DeviceCatalogID, Elevation, Spec, Unit, Remark, "
                         "DeviceTypeID, NumberPrefix, Formula, MaterialName, LastUseTime, IsTerminalDevice, Enabled) "
                         "VALUES (" + id + ", '设备" + id + "', " + std::to_string(device % 16 + 1) +
                             ", 1.5, '规格', '台', '备注', 2, 'D', '[数量]', '安装设备', "
                             "datetime('2024-01-01', '+" + id + " minutes'), 'Y', 'Y')");
        for (int property = 1; property <= kBenchPropertiesPerDevice; ++property)
            RunBenchSql(pDb, "INSERT INTO DeviceProperty (DeviceID, Name, DataType, PropertyValue) VALUES (" + id +
                                 ", '属性" + std::to_string(property) + "', 1, '" + std::to_string(property) + "')");
    }
    RunBenchSql(pDb, "COMMIT");
    sqlite3_close(pDb);
    return path;
}

void BM_GetDevicesWithProperties(benchmark::State& state)
{
    const std::filesystem::path path = MakeDeviceLibrary();
    g_strDatabasePath = path.wstring();
    std::vector<CDevice> devices;
    for (auto _ : state) {
        CDeviceDbUtil::GetDevices(false, state.range(0) != 0, 0, devices);
        benchmark::DoNotOptimize(devices.data());
    }
    // The size is tested first, so back() is not called on an empty vector. As the vector is
    // reused, the check also fails if passes pile up devices.
    if (devices.size() != kBenchDevices || devices.back().properties.size() != kBenchPropertiesPerDevice)
        state.SkipWithError("the device library did not read back whole");
    state.counters["devices"] = static_cast<double>(devices.size());
    // The inverted rate is time per device: 20,000 devices in 0.1 s give 5 microseconds.
    state.counters["per_device"] =
        benchmark::Counter(static_cast<double>(state.iterations() * kBenchDevices),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    std::filesystem::remove(path);
}

} // namespace

BENCHMARK(BM_GetDevicesWithProperties)->Arg(0)->Arg(1)->ArgName("byLastUse")->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
