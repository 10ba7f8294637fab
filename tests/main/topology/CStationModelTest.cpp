// The station model: devices found by identity as CDeviceIdentity compares
// them, the links of the records, route lengths under the links' own keys
// and the rooms devices stand in.
#include "main/topology/CStationModel.h"

#include "main/topology/CDeviceLinkRouteUtil.h"
#include "main/topology/CStationRooms.h"
#include "main/topology/CTopologyMap.h"
#include "main/topology/TopologyTestGraphs.h"
#include "appcommon/DeviceDrawingTestSupport.h"

#include "host/platform/TextCase.h"

#include <gtest/gtest.h>

#include <cwctype>
#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::wstring>;

CDevice Record(const std::wstring& identity, const std::wstring& name, int type = 2, int subSystem = 1)
{
    CDevice device;
    device.identity = CDeviceIdentity(identity);
    device.Name = name;
    device.DeviceTypeID = type;
    device.SubSystemID = subSystem;
    return device;
}

CDeviceLink LinkOf(const std::wstring& child, const std::wstring& parent, const std::wstring& loop, int sequence)
{
    CDeviceLink link;
    link.childDeviceIdentity = CDeviceIdentity(child);
    link.parentDeviceIdentity = CDeviceIdentity(parent);
    link.parentSubDeviceName = loop;
    link.sequence = static_cast<std::int16_t>(sequence);
    return link;
}

std::wstring Lower(std::wstring text)
{
    for (wchar_t& c : text)
        c = static_cast<wchar_t>(std::towlower(c));
    return text;
}

TEST(CStationModelIndexTest, DevicesAreFoundByIdentityIgnoringTheCaseOfHandles)
{
    // Two records of one identity (in two spellings): the first counts.
    const CStationModel model({Record(L"1A2F-1", L"first"), Record(L"1A2F-2", L"second"),
                               Record(L"1a2f-1", L"same identity"), Record(L"B0-1", L"third", 5, 3)});
    const struct {
        const wchar_t* identity;
        const wchar_t* name; // null: not found
    } cases[] = {
        {L"1A2F-1", L"first"}, {L"1a2f-1", L"first"}, {L"1A2f-2", L"second"},
        {L"b0-1", L"third"},   {L"1A2F-3", nullptr},  {L"1A2-1", nullptr},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.identity);
        const CDevice* pFound = model.FindDevice(CDeviceIdentity(test.identity));
        if (!test.name) {
            EXPECT_EQ(pFound, nullptr);
            EXPECT_TRUE(model.GetDevice(CDeviceIdentity(test.identity)).identity.IsEmpty());
            EXPECT_EQ(model.GetNumber(CDeviceIdentity(test.identity)), CDevice().GetNumber());
            continue;
        }
        ASSERT_NE(pFound, nullptr);
        EXPECT_EQ(pFound->Name, test.name);
        EXPECT_EQ(model.GetDevice(CDeviceIdentity(test.identity)).Name, test.name);
        // Not numbered: the text names the identity as the first record holds it.
        EXPECT_EQ(model.GetNumber(CDeviceIdentity(test.identity)), L"(未编号" + pFound->identity.ToString() + L")");
    }
    EXPECT_EQ(model.GetDevices().size(), 4u) << "the list keeps every record in its order";
    ASSERT_EQ(model.GetDevicesOfType(2).size(), 3u);
    EXPECT_EQ(model.GetDevicesOfType(2)[2].Name, L"same identity");
    ASSERT_EQ(model.GetDevicesOfSubSystem(3).size(), 1u);
    EXPECT_EQ(model.GetDevicesOfSubSystem(3)[0].Name, L"third");
}

TEST(CStationModelIndexTest, ParentLinksLeaveOutLinksToNothingAndAreSortedByLoopThenSequence)
{
    CDevice a = Record(L"A1-1", L"a");
    a.deviceLinks = {LinkOf(L"A1-1", L"", L"", 0), LinkOf(L"A1-1", L"H-1", L"l2", 1)};
    CDevice b = Record(L"B1-1", L"b");
    b.deviceLinks = {LinkOf(L"B1-1", L"H-1", L"L1", 2), LinkOf(L"B1-1", L"", L"L1", 1)};
    const CStationModel model({a, b});
    Texts keys;
    for (const CDeviceLink& link : model.GetParentLinks())
        keys.push_back(link.parentSubDeviceName + L":" + std::to_wstring(link.sequence) + L":" + link.GetKey());
    // A link with a loop but no parent handle still names its parent.
    EXPECT_EQ(keys, (Texts{L"L1:1:-B1", L"L1:2:H-B1", L"l2:1:H-A1"}));
}

// A corridor of nodes 10 m apart; devices P, Q, R on them, each holder of one
// device whose handle has a hexadecimal letter, and Q linked to P.
class CStationModelRouteTest : public DeviceDrawingTest {
protected:
    void SetUp() override
    {
        DeviceDrawingTest::SetUp();
        db()->setHandseed(cad::Handle(L"A00"));
        topology().ClearMappings();
        topology().AppendDrawingMapping(cad::Point3d(0, 0, 0), cad::Point3d(100000, 100000, 0), 1);
        PrepareTopologyGrid(topology(), 100, 100);
        for (int i = 0; i < 3; ++i)
            AddTopologyNode(topology(), i * 10.0, 0);
        topology().AddEdgeBetween(0, 1);
        topology().AddEdgeBetween(1, 2);
        p = Numbered(L"P", 0);
        q = Numbered(L"Q", 10000);
        r = Numbered(L"R", 20000);
    }
    // A device numbered its name and 1.
    CDeviceIdentity Numbered(const std::wstring& name, double x)
    {
        const CDeviceIdentity identity = AddDevice(name, 1, 2, cad::Point3d(x, 0, 0));
        CDevice device = Held(identity);
        device.number = CDeviceNumber(name, 1, 1, L"");
        Store(device);
        return identity;
    }
    void TearDown() override
    {
        topology().ClearGraph();
        topology().ClearLinkRoutes();
        topology().ClearMappings();
        DeviceDrawingTest::TearDown();
    }
    static CTopologyMap& topology() { return CTopologyMap::GetInstance(); }

    CDeviceIdentity p, q, r;
};

TEST_F(CStationModelRouteTest, ARouteTheLinksDialogStoresIsFoundForTheTakeOff)
{
    // The link keeps its parent's handle as another program wrote it, in
    // lower case; the route is stored under the link's key as written.
    ASSERT_NE(p.GetEntityHandle(), Lower(p.GetEntityHandle())) << "the handle needs a hexadecimal letter";
    Link(q, CDeviceIdentity(Lower(p.GetEntityHandle()), 1));
    const CStationModel model = CStationModel::ReadWorkingDrawing();
    std::vector<CDeviceLink> links = model.GetParentLinks();
    ASSERT_EQ(links.size(), 1u);
    Texts report;
    CDeviceLinkRouteUtil::CalculateLinkLengths(model, topology(), links, report);
    // The parent is named by its number though the link writes its handle otherwise.
    ASSERT_EQ(report, (Texts{L"\"P1\"到\"Q1\":连接线缆长度:10.00"}));

    Texts missing;
    EXPECT_DOUBLE_EQ(model.GetRouteLength(links[0], topology(), missing), 10);
    EXPECT_TRUE(missing.empty());
}

TEST_F(CStationModelRouteTest, ALinkWithoutRouteOrWithoutItsDevicesHasNoLengthAndAReportLine)
{
    Link(q, p);
    Link(r, q, L"", 1);
    const CStationModel model = CStationModel::ReadWorkingDrawing();
    const CDeviceLink linkOfQ = model.GetParentLinks().at(0);
    std::wstring error;
    double length = 0;
    ASSERT_TRUE(CDeviceLinkRouteUtil::CalculateRoute(topology(), linkOfQ.GetKey(), linkOfQ, p, error, length));

    const CStationModel withoutP({Held(q), Held(r)});
    const struct {
        const char* name;
        const CStationModel& model;
        CDeviceLink link;
        double length;
        const wchar_t* reportLine; // empty: none; null: the missing parent's
    } cases[] = {
        {"route stored", model, linkOfQ, 10, L""},
        {"no route stored", model, model.GetParentLinks().at(1), 0, L"Q1-R1:线缆长度获取失败."},
        {"parent not in the model", withoutP, linkOfQ, 0, nullptr},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        Texts report;
        EXPECT_DOUBLE_EQ(test.model.GetRouteLength(test.link, topology(), report), test.length);
        // A parent not in the model is named as a new record is.
        const std::wstring line = test.reportLine ? test.reportLine : CDevice().GetNumber() + L"-Q1:线缆长度获取失败.";
        EXPECT_EQ(report, line.empty() ? Texts{} : Texts{line});
    }
}

TEST_F(CStationModelRouteTest, TwoDevicesAreMeasuredUnderTheKeyOfALinkBetweenThem)
{
    Link(q, p);
    const CDeviceLink link = CStationModel::ReadWorkingDrawing().GetParentLinks().at(0);
    std::wstring error;
    double length = 0;
    ASSERT_TRUE(CDeviceLinkRouteUtil::CalculateRoute(topology(), link.GetKey(), link, p, error, length));
    EXPECT_EQ(CStationModel::GetRouteKey(Held(p), Held(q)), link.GetKey());

    Texts report;
    EXPECT_DOUBLE_EQ(CStationModel::GetRouteLength(Held(p), Held(q), topology(), report), 10);
    EXPECT_DOUBLE_EQ(CStationModel::GetRouteLength(Held(q), Held(p), topology(), report), 0);
    EXPECT_EQ(report, (Texts{L"Q1-P1:线缆长度获取失败."}));
}

class CStationModelRoomTest : public DeviceDrawingTest {};

// Nothing is collected, and nothing erased, until the rooms are asked to;
// then the named rooms drawn so far name the devices in them.
TEST_F(CStationModelRoomTest, RoomsAreCollectedWhenAskedAndNameTheDevicesInThem)
{
    const cad::ObjectId inside = AddDevice(L"in", 1, 2, cad::Point3d(5, 5, 0)).GetObjectId();
    const cad::ObjectId outside = AddDevice(L"out", 1, 2, cad::Point3d(50, 50, 0)).GetObjectId();
    CStationRooms rooms;
    AddRoom({L"held"}, {0, 0}, {10, 10});
    const cad::ObjectId unnamed = db()->idOf(cad::Handle(AddRoom({L"lost"}, {100, 100}, {110, 110})));
    {
        cad::ObjectGuard<OstrelRDRoom> room(unnamed, cad::OpenMode::forWrite);
        ASSERT_TRUE(room);
        room->SetName(L"");
    }
    EXPECT_EQ(rooms.GetRoomName(inside), L"");
    EXPECT_FALSE(unnamed.isErased());
    EXPECT_FALSE(printed(L"删除无几何信息的错误房间"));

    rooms.Collect();
    EXPECT_TRUE(unnamed.isErased());
    EXPECT_TRUE(printed(L"删除无几何信息的错误房间"));
    EXPECT_EQ(rooms.GetRoomName(inside), L"机房");
    EXPECT_EQ(rooms.GetRoomName(outside), L"");
    AddRoom({L"later"}, {40, 40}, {60, 60});
    EXPECT_EQ(rooms.GetRoomName(outside), L"") << "a room drawn after the collection is not among them";
    rooms.Collect();
    EXPECT_EQ(rooms.GetRoomName(outside), L"机房") << "collected again, it is";
}

TEST_F(CStationModelRoomTest, ReadInRoomsTheDevicesCarryTheirRoomAndAnUnnamedRoomsDevicesAreGone)
{
    AddDevice(L"in", 1, 2, cad::Point3d(5, 5, 0));
    AddDevice(L"out", 1, 2, cad::Point3d(50, 50, 0));
    AddRoom({L"held"}, {0, 0}, {10, 10});
    const std::wstring unnamed = AddRoom({L"lost"}, {100, 100}, {110, 110});
    {
        cad::ObjectGuard<OstrelRDRoom> room(db()->idOf(cad::Handle(unnamed)), cad::OpenMode::forWrite);
        ASSERT_TRUE(room);
        room->SetName(L"");
    }
    const CStationModel model = CStationModel::ReadWorkingDrawingInRooms();
    Texts names, rooms;
    for (const CDevice& device : model.GetDevices()) {
        names.push_back(device.Name);
        rooms.push_back(device.RoomName);
    }
    EXPECT_EQ(names, (Texts{L"in", L"out", L"held"}));
    // A room's own devices stand in no room: only a device entity's position counts.
    EXPECT_EQ(rooms, (Texts{L"机房", L"", L""}));
}

} // namespace
