// The searches of SearchDeviceByConditions over a drawing of block devices,
// a tray run and a wire.

#include "plan/device/CDeviceSearch.h"
#include "plan/device/CSearchDeviceByConditionsCmd.h"

#include "entities/device/DeviceTestSupport.h"

#include "common/drawing/CBlockUtil.h"
#include "entities/device/OstrelCablePath.h"
#include "entities/tray/OstrelBridge.h"
#include "entities/tray/OstrelComponent.h"
#include "host/database/entities/Circle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace {

// Fixture that fills a drawing with block devices. Each search appends or writes ResultRow
// entries, which the tests compare by entity ids, cell texts and location.
class SearchDeviceTest : public DeviceEntityTest {
protected:
    void SetUp() override
    {
        DeviceEntityTest::SetUp();
        OstrelComponent::rxInit();
        OstrelBridge::rxInit();
        OstrelCablePath::rxInit();
        cad::RxClass::buildClassHierarchy();
        // The symbol is a circle of radius 100 and is inserted at scale 1, so a point within 100
        // of a device's position lies inside its symbol. The path check test is laid out on that
        // size.
        symbol_ = CBlockUtil::AddBlockDef(L"设备符号", {new cad::Circle({0, 0, 0}, cad::Vector3d::kZAxis, 100.0)}, db());
    }

    cad::ObjectId AddDevice(const cad::Point3d& position, const std::wstring& number = L"")
    {
        CDevice device;
        device.Name = L"探测器";
        if (!number.empty()) {
            // A custom number is held whole in the prefix. With an empty argument the device stays
            // unnumbered, which the search for unnumbered devices relies on.
            device.number.prefix = number;
            device.number.SetCustom();
        }
        auto* entity = new OstrelRDDevice();
        entity->Set(symbol_, position, cad::Scale3d(1.0), 0.0);
        entity->SetDevices(std::vector<CDevice>{device});
        return add(entity);
    }

    // Reduces rows to their entity ids, so that grouping and order can be compared in one
    // expression.
    static std::vector<cad::ObjectIdArray> IdsOf(const std::vector<ResultRow>& rows)
    {
        std::vector<cad::ObjectIdArray> ids;
        for (const ResultRow& row : rows)
            ids.push_back(row.m_ids);
        return ids;
    }

    cad::ObjectId symbol_;
};

TEST_F(SearchDeviceTest, OverlapGroupsTakeDevicesStrictlyCloserThanTheTolerance)
{
    const cad::ObjectId a = AddDevice({0, 0, 0});
    const cad::ObjectId b = AddDevice({0, 0, 0});
    const cad::ObjectId c = AddDevice({0.5, 0, 0});
    AddDevice({1000, 0, 0});
    const cad::ObjectId d = AddDevice({2000, 0, 0});
    const cad::ObjectId e = AddDevice({2001, 0, 0});
    std::vector<ResultRow> rows;
    // a, b and c lie within 0.5 of each other. d and e are exactly 1.0 apart, which is not closer
    // than the tolerance, so they form no group until it grows to 1.5. The lone device at 1000
    // gets no row.
    CDeviceSearch::Overlapping(1.0, rows);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].m_ids, (cad::ObjectIdArray{a, b, c}));
    // The first cell counts the group's devices. The second reads 0.00 although c stands 0.5 away
    // from the other two.
    EXPECT_EQ(rows[0].m_cellTexts, (std::vector<std::wstring>{L"3", L"0.00"}));

    rows.clear();
    CDeviceSearch::Overlapping(1.5, rows);
    EXPECT_EQ(IdsOf(rows), (std::vector<cad::ObjectIdArray>{{a, b, c}, {d, e}}));
    rows.clear();
    // Even a and b at the same point do not match here, because their distance 0 is not less than
    // 0.
    CDeviceSearch::Overlapping(0.0, rows);
    EXPECT_TRUE(rows.empty());
}

TEST_F(SearchDeviceTest, PathCheckReportsDevicesNoTrayOrWireEndsIn)
{
    AddDevice({0, 0, 0});    // a tray ends in it
    AddDevice({5000, 0, 0}); // a wire ends in it
    const cad::ObjectId crossed = AddDevice({10000, 0, 0});
    const cad::ObjectId alone = AddDevice({20000, 0, 0});
    auto* tray = new OstrelBridge();
    // The end is 50 from the device in plan and 3000 above it: only the plan distance can make it
    // count as reached.
    tray->SetStartPoint({50, 0, 3000}, true);
    tray->SetEndPoint({3000, 0, 3000}, true);
    add(tray);
    // The wire's end is 20 and 30 off the device, about 36 in all, and so inside the symbol.
    add(new OstrelCablePath({3000, 3000, 0}, {5020, 30, 0}));
    // A tray across the device's symbol without an end inside it.
    auto* through = new OstrelBridge();
    // Both ends are 1000 away from the device at 10000, far outside its radius of 100, so passing
    // over it does not reach it.
    through->SetStartPoint({9000, 0, 3000}, true);
    through->SetEndPoint({11000, 0, 3000}, true);
    add(through);
    std::vector<ResultRow> rows;
    CDeviceSearch::Unreached(rows);
    EXPECT_EQ(IdsOf(rows), (std::vector<cad::ObjectIdArray>{{crossed}, {alone}}));
    ASSERT_EQ(rows.size(), 2u);
    // The first cell is a running number that starts at 1.
    EXPECT_EQ(rows[1].m_cellTexts[0], L"2");
    EXPECT_EQ(rows[1].m_ptLocation, cad::Point3d(20000, 0, 0));
}

TEST_F(SearchDeviceTest, NumberSearchIgnoresCaseAndDuplicatesNeedTwo)
{
    const cad::ObjectId first = AddDevice({0, 0, 0}, L"YG-01");
    AddDevice({100, 0, 0}, L"YG-02");
    const cad::ObjectId again = AddDevice({200, 0, 0}, L"YG-01");
    std::vector<ResultRow> rows;
    CDeviceSearch::ByNumber(L"yg-01", rows);
    // Each entity has a row of its own, even when the numbers are equal.
    EXPECT_EQ(IdsOf(rows), (std::vector<cad::ObjectIdArray>{{first}, {again}}));

    rows.clear();
    CDeviceSearch::DuplicateNumbers(rows);
    // YG-02 occurs once and is left out. The two holders of YG-01 are listed separately, not
    // joined in one row as overlapping devices are.
    EXPECT_EQ(IdsOf(rows), (std::vector<cad::ObjectIdArray>{{first}, {again}}));
    EXPECT_EQ(rows[0].m_cellTexts, std::vector<std::wstring>{L"YG-01"});
}

TEST_F(SearchDeviceTest, UnnumberedAndUnlinkedRowsNameTheFirstMatchingDeviceOfAnEntity)
{
    const cad::ObjectId numbered = AddDevice({0, 0, 0}, L"YG-01");
    const cad::ObjectId bare = AddDevice({100, 0, 0});
    CDevice linked;
    // One default link is enough for the device to count as linked. It has no number, while the
    // other device has a number and no link, so the two searches must name different devices of
    // the same entity.
    linked.deviceLinks.emplace_back();
    CDevice unlinked;
    unlinked.number.prefix = L"YG-03";
    unlinked.number.SetCustom();
    cad::ObjectId mixed;
    {
        auto* entity = new OstrelRDDevice();
        entity->Set(symbol_, {200, 0, 0}, cad::Scale3d(1.0), 0.0);
        entity->SetDevices(std::vector<CDevice>{linked, unlinked});
        mixed = add(entity);
    }
    std::vector<CDevice> held;
    // The devices are read back because the expected texts come from the identities as the entity
    // holds them.
    ASSERT_TRUE(OstrelDeviceCollection::GetDevices(mixed, held));
    ASSERT_EQ(held.size(), 2u);

    std::vector<ResultRow> rows;
    CDeviceSearch::Unnumbered(rows);
    EXPECT_EQ(IdsOf(rows), (std::vector<cad::ObjectIdArray>{{bare}, {mixed}}));
    ASSERT_EQ(rows.size(), 2u);
    // The row names the first device, which is the one without a number.
    EXPECT_EQ(rows[1].m_cellTexts, std::vector<std::wstring>{held[0].identity.ToString()});
    EXPECT_EQ(rows[1].m_ptLocation, cad::Point3d(200, 0, 0));

    rows.clear();
    CDeviceSearch::Unlinked(rows);
    // No device made by AddDevice has a link, so both appear here whether numbered or not.
    EXPECT_EQ(IdsOf(rows), (std::vector<cad::ObjectIdArray>{{numbered}, {bare}, {mixed}}));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2].m_cellTexts, std::vector<std::wstring>{held[1].identity.ToString()}) << "the second device has no link";
}

TEST_F(SearchDeviceTest, EachSearchNamesItsColumns)
{
    using Search = void (*)(std::vector<std::wstring>&, std::vector<ResultRow>&);
    // The drawing holds no devices: the headers must be set even when a search finds nothing.
    const std::pair<Search, std::vector<std::wstring>> cases[] = {
        {CSearchDeviceByConditionsCmd::SearchUnnumbered, {L"设备标示"}},
        {CSearchDeviceByConditionsCmd::SearchUnlinked, {L"设备标示"}},
        {CSearchDeviceByConditionsCmd::SearchDuplicateNumbers, {L"设备名称"}},
        {CSearchDeviceByConditionsCmd::CheckLinkPath, {L"序号", L"实体句柄"}}};
    for (const auto& [search, expected] : cases) {
        std::vector<std::wstring> headers;
        std::vector<ResultRow> rows;
        search(headers, rows);
        EXPECT_EQ(headers, expected);
    }
}

} // namespace
