// The device index: devices found by identity as CDeviceIdentity compares
// them (handles ignoring case, the place in the holder exactly).
#include "appcommon/CDeviceIndex.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

CDevice IndexedDevice(const std::wstring& identity, const std::wstring& name)
{
    CDevice device;
    device.identity = CDeviceIdentity(identity);
    device.Name = name;
    return device;
}

TEST(CDeviceIndexTest, AnIdentitySpelledInAnotherCaseFindsTheFirstDeviceOfIt)
{
    // Two records of one identity in two spellings: the first counts.
    const CDeviceIndex index({IndexedDevice(L"2B4E-1", L"first"), IndexedDevice(L"2B4E-2", L"second"),
                              IndexedDevice(L"2b4e-1", L"same identity"), IndexedDevice(L"c1-3", L"third")});
    const struct {
        const wchar_t* identity;
        const wchar_t* name; // null: not found
    } cases[] = {
        {L"2B4E-1", L"first"}, {L"2b4e-1", L"first"}, {L"2B4e-2", L"second"}, {L"C1-3", L"third"},
        {L"2B4E-3", nullptr},  {L"2B4-1", nullptr},    {L"C1-0", nullptr},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.identity);
        const CDevice* pFound = index.Find(CDeviceIdentity(test.identity));
        if (!test.name) {
            EXPECT_EQ(pFound, nullptr);
            continue;
        }
        ASSERT_NE(pFound, nullptr);
        EXPECT_EQ(pFound->Name, test.name);
    }
    ASSERT_EQ(index.GetDevices().size(), 4u) << "every record stays, in its order";
    EXPECT_EQ(index.GetDevices()[2].Name, L"same identity");
}

TEST(CDeviceIndexTest, AnEmptyIndexFindsNothing)
{
    const CDeviceIndex index(std::vector<CDevice>{});
    EXPECT_TRUE(index.GetDevices().empty());
    EXPECT_EQ(index.Find(CDeviceIdentity(L"1-1")), nullptr);
    EXPECT_EQ(index.Find(CDeviceIdentity()), nullptr);
}

} // namespace
