// Every list query of the device, property, configuration, catalog, tray
// and cable tables finds rows in the staged project database.

#include "appcommon/projectdb/CBridgeDbUtil.h"
#include "appcommon/projectdb/CCableDbUtil.h"
#include "appcommon/projectdb/CCatalogDbUtil.h"
#include "appcommon/projectdb/CConfigDBUtil.h"
#include "appcommon/projectdb/CDeviceDbUtil.h"
#include "appcommon/projectdb/CDevicePropertyUtil.h"

#include "SchemaDatabaseTest.h"

#include "host/platform/CodePage.h"

#include <algorithm>

namespace {

// Adds nothing to its base; it gives these tests a suite name of their own, which also becomes
// part of each test's folder name.
class StagedDeviceTablesTest : public SchemaDatabaseTest {};

} // namespace

// The top-level catalog of each sub-system has the sub-system's code as
// its id; every device listed under it belongs to that sub-system.
TEST_F(StagedDeviceTablesTest, EverySubSystemHasDevicesUnderItsTopLevelCatalog)
{
    UseStagedDatabaseCopy();
    for (int subSystem = 1; subSystem <= 16; ++subSystem) {
        SCOPED_TRACE(subSystem);
        std::vector<CDevice> devices;
        CDeviceDbUtil::GetDevicesOfCatalog(subSystem, false, false, 0, devices);
        // Stops here on an empty list, because all_of is true for an empty range and would let the
        // next check pass without a single device.
        ASSERT_FALSE(devices.empty());
        EXPECT_TRUE(std::all_of(devices.begin(), devices.end(),
                                [subSystem](const CDevice& device) { return device.SubSystemID == subSystem; }));
        for (int filter : {1, 2}) {
            CDeviceDbUtil::GetDevicesOfCatalog(subSystem, true, true, filter, devices);
            EXPECT_FALSE(devices.empty()) << filter;
        }
    }
}

TEST_F(StagedDeviceTablesTest, DeviceListsAndLookUps)
{
    UseStagedDatabaseCopy();
    for (bool all : {false, true}) {
        for (bool byLastUse : {false, true}) {
            for (int filter : {0, 1, 2}) {
                // Declared inside the loops so that each of the 2 x 2 x 3 = 12 combinations starts
                // empty and rows from an earlier one cannot satisfy the check.
                std::vector<CDevice> devices;
                CDeviceDbUtil::GetDevices(all, byLastUse, filter, devices);
                EXPECT_FALSE(devices.empty()) << all << byLastUse << filter;
            }
        }
    }
    std::vector<CDevice> devices;
    // This list, fetched with the first flag true, feeds the look-ups and the property checks
    // below.
    CDeviceDbUtil::GetDevices(true, false, 0, devices);
    // At least one disabled device must be present, which shows that the flag really brings them
    // in.
    EXPECT_TRUE(std::any_of(devices.begin(), devices.end(), [](const CDevice& d) { return !d.Enabled; }));
    EXPECT_TRUE(std::any_of(devices.begin(), devices.end(), [](const CDevice& d) { return !d.properties.empty(); }));

    CDevice device;
    ASSERT_TRUE(CDeviceDbUtil::GetDeviceById(devices.front().DeviceID, device));
    // The look-up by name overwrites the device found by id, so the checks below use the fields of
    // whichever row this call returned. Both look-ups are asserted because those fields would
    // otherwise mean nothing.
    ASSERT_TRUE(CDeviceDbUtil::GetDeviceByName(device.Name, device));
    EXPECT_TRUE(CDeviceDbUtil::ExistsDevice(0, device.Name, device.Spec, device.DeviceTypeID));
    EXPECT_TRUE(CDeviceDbUtil::IsCatalogUsed(device.DeviceCatalogID));
    EXPECT_GT(CDeviceDbUtil::GetMaxDeviceId(), 0);

    // The default properties the seed gives: the 组合设备 value names a
    // block file and a block.
    const auto withType = [&devices](int type) {
        // Gives an iterator to the first device of the type, or end(). It points into the captured
        // list, so that list must not change while the result is in use.
        return std::find_if(devices.begin(), devices.end(), [type](const CDevice& d) { return d.DeviceTypeID == type; });
    };
    for (int type : {1002, 1502, 1503, 5511, 5514}) {
        SCOPED_TRACE(type);
        const auto found = withType(type);
        // The iterator is dereferenced below, so a type without a device must end the test here.
        ASSERT_NE(found, devices.end());
        std::vector<CDeviceProperty> defaults;
        CDevicePropertyUtil::GetDefaultProperties(type, defaults);
        // Each default must be found on the device by name. Extra properties are allowed, and
        // differing values pass except for the form checked below.
        for (const CDeviceProperty& expected : defaults) {
            CDeviceProperty property;
            ASSERT_TRUE(found->GetProperty(expected.Name, property)) << cad::toUtf8(expected.Name);
            if (expected.Name == L"组合设备") {
                // The star must directly follow the file extension, as in "a.dwg*b".
                EXPECT_NE(property.PropertyValue.find(L".dwg*"), std::wstring::npos);
            }
        }
    }
}

TEST_F(StagedDeviceTablesTest, SettingsCatalogsTraysAndCables)
{
    UseStagedDatabaseCopy();
    std::wstring value;
    EXPECT_TRUE(CConfigDBUtil::GetFasIo(value));
    EXPECT_FALSE(value.empty());
    EXPECT_TRUE(CConfigDBUtil::GetBasCommModuleName(value));
    EXPECT_TRUE(CConfigDBUtil::GetValue(L"FAS模块DI数量", value));
    EXPECT_TRUE(CConfigDBUtil::GetValue(L"FAS模块DO数量", value));

    // More than 15 means at least 16, in step with the sixteen sub-systems that the first test
    // walks through.
    EXPECT_GT(CCatalogDbUtil::GetMaxChildNumber(g_strDatabasePath, L"DeviceCatalog", L""), 15);
    EXPECT_GT(CCatalogDbUtil::GetMaxChildNumber(g_strDatabasePath, L"DeviceCatalog", L"001"), 0);

    std::vector<CBridge> bridges;
    CBridgeDbUtil::GetBridges(false, bridges);
    EXPECT_FALSE(bridges.empty());
    std::vector<CBridge> allBridges;
    CBridgeDbUtil::GetBridges(true, allBridges);
    // Strictly more, so the staged data must hold at least one tray that the shorter list leaves
    // out; equal sizes fail.
    EXPECT_GT(allBridges.size(), bridges.size());

    std::vector<CCable> cables;
    CCableDbUtil::GetCables(false, cables);
    EXPECT_FALSE(cables.empty());
    std::map<std::wstring, CCable> cache;
    CCableDbUtil::BuildCableCache(cache);
    EXPECT_FALSE(cache.empty());
}
