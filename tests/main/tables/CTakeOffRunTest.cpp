/*
 * Checks what a take-off run gathers from model space and what it goes on using afterwards. The
 * tests construct a CTakeOffRun over a square region and a caller's item list, then ask it for ids
 * by kind, add items to it, or read the device model and wiring index it offers. Expected ids come
 * from the calls that drew the entities, so drawing order is part of what is compared.
 */
#include "main/tables/CTakeOffRun.h"

#include "main/tables/CMaterialItem.h"
#include "main/tables/TakeOffTestSupport.h"
#include "main/topology/CStationModel.h"

#include "appcommon/CWiringSpatialIndex.h"
#include "common/geometry/CPolylineUtil.h"
#include "entities/device/OstrelDeviceCollection.h"
#include "entities/tray/OstrelElbow.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Line.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

using Kind = CTakeOffRun::Kind;

class CTakeOffRunTest : public TakeOffTest {};

TEST_F(CTakeOffRunTest, ModelSpaceIsSortedIntoTheKindsThePassesReadInDrawingOrder)
{
    const cad::ObjectId tray = addTray({0, 0, 0}, {50, 0, 0});
    const cad::ObjectId elbow =
        add(new OstrelElbow({60, 0, 0}, 300, 200, 100, kElbowLevel, 0, std::numbers::pi / 2));
    const cad::ObjectId secondTray = addTray({70, 0, 0}, {90, 0, 0});
    const cad::ObjectId pipe = addPipe({{10, 10}, {50, 10}}, 0);
    const cad::ObjectId device = addDevice({10, 20, 0}, {NamedDevice(L"感烟探测器")});
    const cad::ObjectId outline =
        add(CPolylineUtil::NewPolyline(cad::Point2dArray{{40, 40}, {60, 40}, {60, 60}}, true));
    // The reference has a null block id and must still be listed, so sorting into kinds cannot
    // depend on a block definition.
    const cad::ObjectId reference = add(new cad::BlockReference({30, 30, 0}, cad::ObjectId()));
    add(new cad::Line({0, 0, 0}, {1, 1, 0})); // of no kind

    std::vector<CMaterialItem> items;
    const auto region = Square(100);
    const CTakeOffRun run(region.get(), items);
    const struct {
        Kind kind;
        cad::ObjectIdArray ids;
    } cases[] = {
        {Kind::trayOrFitting, {tray, elbow, secondTray}},
        {Kind::cablePath, {pipe}},
        {Kind::device, {device}},
        {Kind::blockReference, {reference}},
        {Kind::attachedQuantity, {outline, reference}}, // one entity may be of two kinds
        {Kind::label, {}},
        {Kind::cabinet, {}},
    };
    // Whole arrays are compared, so an id too many, a wrong order or an entity in a kind where it
    // does not belong fails. The empty lists also show that asking for a kind with no entities is
    // allowed.
    for (const auto& c : cases)
        EXPECT_EQ(run.Ids(c.kind), c.ids) << static_cast<int>(c.kind);
}

TEST_F(CTakeOffRunTest, EveryPassAddsThroughOneIndexOverTheListItStartedWith)
{
    CMaterialItem smoke;
    smoke.m_strName = L"感烟探测器";
    smoke.m_strSpec = L"JTY";
    smoke.m_strKind = L"设备";
    smoke.m_dQuantity = 2;
    std::vector<CMaterialItem> items{smoke};
    const auto region = Square(100);
    {
        CTakeOffRun run(region.get(), items);
        CMaterialItem other = smoke;
        other.m_strName = L"感温探测器";
        // The spec differs from the first item only in letter case and must merge with it: 2 + 2
        // gives 4 in items[0], while the item of another name becomes items[1].
        CMaterialItem sameButCase = smoke;
        sameButCase.m_strSpec = L"jty";
        run.Add(other);
        run.Add(sameButCase);
    }
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].m_dQuantity, 4);
    EXPECT_EQ(items[1].m_strName, L"感温探测器");
}

TEST_F(CTakeOffRunTest, TheModelAndTheWiringAreReadFromTheOneListingOfModelSpace)
{
    const cad::ObjectId device = addDevice({10, 20, 0}, {NamedDevice(L"感烟探测器")});
    const cad::ObjectId tray = addTray({0, 0, 0}, {50, 0, 0});
    std::vector<CMaterialItem> items;
    const auto region = Square(100);
    // Model() and Wiring() are first asked only after more entities have been drawn, so the checks
    // below fail if either lists model space at that moment.
    const CTakeOffRun run(region.get(), items);
    // Entities drawn after the run listed model space are not the run's.
    addDevice({30, 20, 0}, {NamedDevice(L"感温探测器")});
    const cad::ObjectId laterTray = addTray({0, 600, 0}, {50, 600, 0});

    const auto materials = [&run] {
        std::vector<std::wstring> names;
        for (const CDevice& read : run.Model().GetDevices())
            names.push_back(read.MaterialName);
        return names;
    };
    EXPECT_EQ(materials(), (std::vector<std::wstring>{L"感烟探测器"}));
    // Read once: a record changed after the first ask is not read again.
    ASSERT_TRUE(OstrelDeviceCollection::SetDevices(device, {NamedDevice(L"改过的探测器")}));
    EXPECT_EQ(materials(), (std::vector<std::wstring>{L"感烟探测器"}));
    // x = 25 is the middle of both trays, which run from 0 to 50, so only y decides which of them
    // lies within 1.0 of the point. Other kinds of candidate are filtered out.
    const auto near = [&](double y) {
        cad::ObjectIdArray ids;
        for (const CWiringSpatialIndex::Candidate& c : run.Wiring().Near({25, y}, 1.0))
            if (c.kind == CWiringSpatialIndex::Kind::tray)
                ids.push_back(c.id);
        return ids;
    };
    EXPECT_EQ(near(0), cad::ObjectIdArray{tray});
    EXPECT_TRUE(near(600).empty());
    // This shows that the empty result at y = 600 comes from the run's earlier listing and not
    // from a query that could never find the tray.
    const std::vector<CWiringSpatialIndex::Candidate> fresh = CWiringSpatialIndex(db()).Near({25, 600}, 1.0);
    ASSERT_EQ(fresh.size(), 1u) << "a new listing sees the later tray";
    EXPECT_EQ(fresh[0].id, laterTray);
}

} // namespace
