#include "main/sysdwg/CSystemDrawingUtil.h"

#include "main/tables/PlacedDevicesTestSupport.h"

#include "common/drawing/CLayerUtil.h"
#include "common/geometry/CEntitySpatialIndex.h"
#include "entities/device/OstrelRdJiGui.h"
#include "host/database/LayerTableRecord.h"
#include "host/database/entities/Line.h"

#include <gtest/gtest.h>

namespace {

class CSystemDrawingUtilTest : public PlacedDevicesTest {
protected:
    std::wstring roomOf(const cad::ObjectId& id)
    {
        cad::ObjectIdArray rooms;
        CEntitySpatialIndex index;
        EXPECT_TRUE(CSystemDrawingUtil::CollectRooms(rooms, index));
        return CSystemDrawingUtil::GetRoomName(rooms, index, id);
    }
};

TEST_F(CSystemDrawingUtilTest, RoomsWithoutANameAreErasedWithAMessageAndTheOthersCollectedInDrawingOrder)
{
    const cad::ObjectId first = addRoom(L"机房", 0, 0, 100, 100);
    const cad::ObjectId nameless = addRoom(L"", 200, 0, 300, 100);
    const cad::ObjectId second = addRoom(L"办公室", 400, 0, 500, 100);
    cad::ObjectIdArray rooms{first}; // appended to
    CEntitySpatialIndex index;
    EXPECT_TRUE(CSystemDrawingUtil::CollectRooms(rooms, index));
    EXPECT_EQ(rooms, (cad::ObjectIdArray{first, first, second}));
    EXPECT_TRUE(nameless.isErased());
    EXPECT_TRUE(printed(L"删除无几何信息的错误房间"));
}

TEST_F(CSystemDrawingUtilTest, ADeviceOrACabinetIsInTheRoomThatHoldsItsPointAnythingElseInNone)
{
    addRoom(L"机房", 0, 0, 100, 100);
    addRoom(L"办公室", 100, 0, 200, 100); // shares an edge with the first
    auto* cabinet = new OstrelRdJiGui(cad::Point3d(150, 50, 0), 20, 20, 20, L"机柜", cad::ObjectId(), 3.5, 0.7);
    struct Case {
        const char* what;
        cad::ObjectId id;
        const wchar_t* room;
    };
    for (const Case& c : {Case{"device inside", addKind({50, 50, 0}, L"摄像机", L"摄像机"), L"机房"},
                          Case{"device on the shared edge", addKind({100, 50, 0}, L"摄像机", L"摄像机"), L"机房"},
                          Case{"device in no room", addKind({500, 50, 0}, L"摄像机", L"摄像机"), L""},
                          Case{"cabinet by its middle", add(cabinet), L"办公室"},
                          Case{"a line inside", add(new cad::Line({40, 40, 0}, {60, 60, 0})), L""}})
        EXPECT_EQ(roomOf(c.id), c.room) << c.what;
}

TEST_F(CSystemDrawingUtilTest, OfNestedRoomsTheEarlierInTheArrayWinsWhateverTheIndexGives)
{
    const cad::ObjectId outer = addRoom(L"楼层", 0, 0, 1000, 1000);
    const cad::ObjectId inner = addRoom(L"机房", 400, 400, 600, 600);
    const cad::ObjectId device = addKind({500, 500, 0}, L"摄像机", L"摄像机");
    CEntitySpatialIndex index;
    cad::ObjectIdArray rooms;
    CSystemDrawingUtil::CollectRooms(rooms, index);
    EXPECT_EQ(CSystemDrawingUtil::GetRoomName(rooms, index, device), L"楼层");
    EXPECT_EQ(CSystemDrawingUtil::GetRoomName({inner, outer}, index, device), L"机房");
}

TEST_F(CSystemDrawingUtilTest, ARoomOnALockedLayerStillHoldsItsDevices)
{
    const cad::ObjectId room = addRoom(L"机房", 0, 0, 100, 100);
    CLayerUtil::Add(L"LOCKED", 1, db());
    {
        cad::ObjectGuard<cad::Entity> entity(room, cad::OpenMode::forWrite);
        entity->setLayer(L"LOCKED");
        cad::ObjectGuard<cad::LayerTableRecord> layer(entity->layerId(), cad::OpenMode::forWrite);
        layer->setIsLocked(true);
    }
    EXPECT_EQ(roomOf(addKind({50, 50, 0}, L"摄像机", L"摄像机")), L"机房");
}

TEST_F(CSystemDrawingUtilTest, ADrawingWithoutRoomsPutsEveryDeviceInNone)
{
    const cad::ObjectId device = addKind({500, 500, 0}, L"摄像机", L"摄像机");
    EXPECT_EQ(roomOf(device), L"");
}

} // namespace
