// The equipment room: filing, its name in the middle, the devices it hands
// out with its name, transforms in plan, explode and listing.
#include "DeviceTestSupport.h"

#include "common/drawing/CLayerUtil.h"
#include "host/database/entities/Polyline.h"
#include "host/database/entities/Text.h"
#include "host/geometry/Matrix3d.h"
#include "host/geometry/Plane.h"

#include <tuple>

namespace {

// A square 10 wide with its lower left corner at the origin, its top edge
// bulging out.
OstrelRDRoom* SquareRoom(const wchar_t* name = L"MM")
{
    // A bulge belongs to the edge that starts at the vertex of the same index, so the 0.5 at index
    // 2 bends the edge from (10, 10) to (0, 10). The corners run counterclockwise, where a
    // positive bulge points outwards. The arc rises by 0.5 * 5 = 2.5 above the edge.
    auto* room = new OstrelRDRoom({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {0.0, 0.0, 0.5, 0.0}, name, cad::ObjectId(),
                                  2.0, 1.0);
    room->setColorIndex(3);
    return room;
}

} // namespace

TEST_F(DeviceEntityTest, RoomFilesOutlineNameAndCabinets)
{
    OstrelRDRoom room({{0, 0}, {5, 0}, {5, 4}}, {0.0, 0.25, 0.0}, L"信息机房", cad::ObjectId(), 3.0, 0.8);
    room.SetJiGuis({{1, L"机柜A"}, {2, L"机柜B"}});
    room.SetDevices(std::vector<CDevice>{FullDevice(1)});
    cad::MemoryFiler filer = FiledItems(room);
    const auto back = ReadBack<OstrelRDRoom>(filer);
    EXPECT_EQ(back->GetVerts(), (cad::Point2dArray{{0, 0}, {5, 0}, {5, 4}}));
    EXPECT_EQ(back->GetBulges(), (cad::DoubleArray{0.0, 0.25, 0.0}));
    EXPECT_EQ(back->GetName(), L"信息机房");
    const std::vector<CRoomJiGui> jiGuis = back->GetJiGuis();
    ASSERT_EQ(jiGuis.size(), 2u);
    EXPECT_EQ(std::tie(jiGuis[1].sequence, jiGuis[1].name), std::make_tuple(2, std::wstring(L"机柜B")));
    EXPECT_EQ(std::make_tuple(back->GetTextHeight(), back->GetWidthFactor()), std::make_tuple(3.0, 0.8));
    // The device list is filed along with the room's own fields, so the one device set above must
    // be found again by its sequence.
    EXPECT_TRUE(back->HasRoomDeviceSequence(1));

    // A version 0 room part reads nothing of the room; a newer one stays a proxy.
    for (const std::uint16_t version : {0, 2}) {
        cad::MemoryFiler items(cad::FilerType::file);
        // As with the block device, the first 0 is the version of the part ahead of the room part,
        // and the loop's version is the room's own.
        items.writeUInt16(0);
        items.writeUInt16(version);
        items.rewind();
        const auto read = ReadBack<OstrelRDRoom>(items, version == 0 ? cad::Status::ok : cad::Status::makeMeProxy);
        EXPECT_TRUE(read->GetVerts().empty() && read->GetBulges().empty() && read->GetJiGuis().empty());
        EXPECT_EQ(read->GetName(), L"");
    }
}

// The name is centred in x on the outline's middle, its base line at the
// middle height: "MM" at height 2 and width factor 1 is 4 wide.
TEST_F(DeviceEntityTest, RoomDrawsItsOutlineAndNameInTheMiddle)
{
    // An empty bulge list stands for straight edges, so the outline's middle is exactly (5, 5).
    std::unique_ptr<OstrelRDRoom> room(new OstrelRDRoom({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {}, L"MM",
                                                        cad::ObjectId(), 2.0, 1.0));
    DeviceDrawRecorder drawn;
    room->worldDraw(&drawn);
    ASSERT_EQ(drawn.plines.size(), 1u);
    EXPECT_TRUE(drawn.plines[0].closed);
    ASSERT_EQ(drawn.texts.size(), 1u);
    EXPECT_TRUE(drawn.texts[0].position.isEqualTo({3, 5, 0}));
    EXPECT_TRUE(drawn.texts[0].raw);
    EXPECT_EQ(std::make_tuple(drawn.texts[0].height, drawn.texts[0].xScale), std::make_tuple(2.0, 1.0));

    // The test is made in plan: z = 99 lies far off the outline's plane and still counts as
    // inside.
    EXPECT_TRUE(room->IsPointIn({5, 5, 99}));
    EXPECT_TRUE(room->IsPointIn({10, 5, 0})) << "on the outline";
    EXPECT_FALSE(room->IsPointIn({10.5, 5, 0}));
    cad::Point3dArray grips;
    cad::IntArray modes, ids;
    room->getGripPoints(grips, modes, ids);
    EXPECT_GE(grips.size(), 4u);
}

// The room's name is put into the records as they are handed out, by GetDevices and GetFirstDevice
// alike. The room's own list does not carry it, so code that reads a held record directly gets an
// empty RoomName.
TEST_F(DeviceEntityTest, RoomHandsOutItsDevicesWithItsName)
{
    OstrelRDRoom* room = SquareRoom(L"A");
    room->SetDevices(std::vector<CDevice>{FullDevice(1), FullDevice(2)});
    const cad::ObjectId id = add(room);
    std::vector<CDevice> devices;
    ASSERT_TRUE(OstrelDeviceCollection::GetDevices(id, devices));
    ASSERT_EQ(devices.size(), 2u);
    EXPECT_EQ(devices[0].RoomName, L"A");
    EXPECT_EQ(devices[1].RoomName, L"A");
    CDevice stored;
    // The guard is a temporary and ends with this check, so the room is no longer held open when
    // GetFirstDevice is given its id.
    ASSERT_TRUE(cad::ObjectGuard<OstrelRDRoom>(id, cad::OpenMode::forRead)->GetDeviceByIdentity(2, stored));
    EXPECT_EQ(stored.RoomName, L"") << "the held record stays as stored";
    CDevice first;
    ASSERT_TRUE(OstrelDeviceCollection::GetFirstDevice(id, first));
    EXPECT_EQ(first.RoomName, L"A");
}

TEST_F(DeviceEntityTest, RoomTransformsKeepToThePlan)
{
    std::unique_ptr<OstrelRDRoom> room(SquareRoom());
    // The corners are 2D, so the 50 in z is dropped and only the 100 in x shows.
    ASSERT_EQ(room->transformBy(cad::Matrix3d::translation({100, 0, 50})), cad::Status::ok);
    EXPECT_EQ(room->GetVerts(), (cad::Point2dArray{{100, 0}, {110, 0}, {110, 10}, {100, 10}}));
    EXPECT_EQ(room->GetTextHeight(), 2.0);

    // Scaling about (100, 0) leaves the first corner in place and takes x = 110 to 120. The text
    // height grows with it from 2 to 4. A bulge is a ratio and does not change with size.
    ASSERT_EQ(room->transformBy(cad::Matrix3d::scaling(2.0, {100, 0, 0})), cad::Status::ok);
    EXPECT_EQ(room->GetVerts(), (cad::Point2dArray{{100, 0}, {120, 0}, {120, 20}, {100, 20}}));
    EXPECT_EQ(room->GetTextHeight(), 4.0);
    EXPECT_EQ(room->GetBulges(), (cad::DoubleArray{0.0, 0.0, 0.5, 0.0}));

    // Mirrored, the arc turns over with the outline, so it still bulges out.
    ASSERT_EQ(room->transformBy(cad::Matrix3d::mirroring(cad::Plane({0, 0, 0}, cad::Vector3d::kXAxis))),
              cad::Status::ok);
    // The corners keep their order, so the mirrored outline runs clockwise. That is why the bulges
    // have to change sign for the arc to stay on the outside.
    EXPECT_EQ(room->GetVerts(), (cad::Point2dArray{{-100, 0}, {-120, 0}, {-120, 20}, {-100, 20}}));
    // The signs of the zeros do not matter, since -0.0 equals 0.0; the -0.5 is what is checked.
    EXPECT_EQ(room->GetBulges(), (cad::DoubleArray{-0.0, -0.0, -0.5, -0.0}));
    cad::Extents3d extents;
    ASSERT_EQ(room->getGeomExtents(extents), cad::Status::ok);
    // The top edge is now 20 long, so the arc rises 0.5 * 10 = 5 above it, to about y = 25.
    EXPECT_GT(extents.maxPoint().y, 20.0) << "the arc bulges above the top edge";
}

TEST_F(DeviceEntityTest, RoomExplodesIntoOutlineAndName)
{
    CLayerUtil::Add(L"机房", 1, db());
    std::unique_ptr<OstrelRDRoom> room(SquareRoom());
    room->setLayer(CLayerUtil::GetLayerId(L"机房", db()));
    // With straight edges the middle is (5, 5), and the name, 4 wide, starts at x = 5 - 2 = 3.
    room->SetBulges({});
    cad::EntityArray pieces;
    ASSERT_EQ(room->explode(pieces), cad::Status::ok);
    // The pieces belong to the caller and are taken over before any ASSERT can end the test.
    std::vector<std::unique_ptr<cad::Entity>> owned(pieces.begin(), pieces.end());
    ASSERT_EQ(owned.size(), 2u);
    auto* outline = cad::Polyline::cast(owned[0].get());
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->numVerts(), 4u);
    EXPECT_TRUE(outline->isClosed());
    auto* name = cad::Text::cast(owned[1].get());
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->textString(), L"MM");
    EXPECT_TRUE(name->position().isEqualTo({3, 5, 0}));
    EXPECT_EQ(std::make_tuple(name->height(), name->widthFactor(), name->rotation()), std::make_tuple(2.0, 1.0, 0.0));
    // Outline and name both take the room's colour and layer.
    for (const auto& piece : owned) {
        EXPECT_EQ(piece->colorIndex(), 3);
        EXPECT_EQ(piece->layer(), L"机房");
    }
}

TEST_F(DeviceEntityTest, RoomListsItsDevicesNameAndCabinets)
{
    OstrelRDRoom* room = SquareRoom(L"信息机房");
    room->SetTextStyleId(db()->textstyle());
    // The sequences skip 2 on purpose: the listing has to show each cabinet's stored sequence, 1
    // and 3, and not its place in the list.
    room->SetJiGuis({{1, L"机柜A"}, {3, L"机柜C"}});
    EXPECT_EQ(Listing(add(room)), L"\n设备数量:0"
                                  L"\n--------------------------------------"
                                  L"\n房间信息"
                                  L"\n\t名称:信息机房, 字高:2.00, 字体样式:Standard, 文字宽高比:1.00"
                                  L"\n机柜数量:2"
                                  L"\n\t机柜, 机柜序号:1, 机柜名称:机柜A"
                                  L"\n\t机柜, 机柜序号:3, 机柜名称:机柜C");
}
