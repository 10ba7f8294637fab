/*
 * Covers the parts of the drawing utility that look at placed devices and draw their symbols:
 * finding the room a device stands in, picking devices from a list, and putting a symbol with its
 * number into a drawing. Room tests go through two steps, collecting the rooms into an array with
 * a spatial index and then asking for the room of one entity, and the array's order decides
 * between several hits. Symbol tests cover both a recording pen and entities posted to the
 * drawing, and compare extents to see on which side the number stands.
 */
#include "main/sysdwg/CSystemDrawingUtil.h"

#include "main/tables/PlacedDevicesTestSupport.h"

#include "main/sysdwg/CSysDwgLineLabel.h"

#include "appcommon/projectdb/CDeviceLink.h"
#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CLayerUtil.h"
#include "common/drawing/CRecordingPen.h"
#include "common/drawing/CTextUtil.h"
#include "common/geometry/CEntitySpatialIndex.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Text.h"
#include "entities/device/OstrelRdJiGui.h"
#include "host/database/LayerTableRecord.h"
#include "host/database/entities/Line.h"

#include <gtest/gtest.h>

namespace {

class CSystemDrawingUtilTest : public PlacedDevicesTest {
protected:
    // Collects the rooms afresh for each question, so rooms and index match the drawing as it is
    // now. EXPECT is used because ASSERT cannot return from a function with a result.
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
    // The first room is already in the array, and the call appends without looking for duplicates;
    // that is why it appears twice in the expected result.
    cad::ObjectIdArray rooms{first}; // appended to
    CEntitySpatialIndex index;
    EXPECT_TRUE(CSystemDrawingUtil::CollectRooms(rooms, index));
    EXPECT_EQ(rooms, (cad::ObjectIdArray{first, first, second}));
    // Collecting changes the drawing: a room without a name is erased and reported, not merely
    // skipped.
    EXPECT_TRUE(nameless.isErased());
    EXPECT_TRUE(printed(L"删除无几何信息的错误房间"));
}

TEST_F(CSystemDrawingUtilTest, ADeviceOrACabinetIsInTheRoomThatHoldsItsPointAnythingElseInNone)
{
    addRoom(L"机房", 0, 0, 100, 100);
    // A point at x = 100 lies on the border of both rooms, and the one drawn first, 机房, gets the
    // device.
    addRoom(L"办公室", 100, 0, 200, 100); // shares an edge with the first
    // At x = 150 with a side of 20 the cabinet lies well inside the second room, 100 to 200.
    auto* cabinet = new OstrelRdJiGui(cad::Point3d(150, 50, 0), 20, 20, 20, L"机柜", cad::ObjectId(), 3.5, 0.7);
    struct Case {
        const char* what;
        cad::ObjectId id;
        const wchar_t* room;
    };
    // The line lies fully inside 机房 and still gets no room, since entities other than devices and
    // cabinets are not placed in one.
    for (const Case& c : {Case{"device inside", addKind({50, 50, 0}, L"摄像机", L"摄像机"), L"机房"},
                          Case{"device on the shared edge", addKind({100, 50, 0}, L"摄像机", L"摄像机"), L"机房"},
                          Case{"device in no room", addKind({500, 50, 0}, L"摄像机", L"摄像机"), L""},
                          Case{"cabinet by its middle", add(cabinet), L"办公室"},
                          Case{"a line inside", add(new cad::Line({40, 40, 0}, {60, 60, 0})), L""}})
        EXPECT_EQ(roomOf(c.id), c.room) << c.what;
}

TEST_F(CSystemDrawingUtilTest, OfNestedRoomsTheEarlierInTheArrayWinsWhateverTheIndexGives)
{
    // The outer room is drawn first and so comes first in the collected array; the device at (500,
    // 500) is inside both.
    const cad::ObjectId outer = addRoom(L"楼层", 0, 0, 1000, 1000);
    const cad::ObjectId inner = addRoom(L"机房", 400, 400, 600, 600);
    const cad::ObjectId device = addKind({500, 500, 0}, L"摄像机", L"摄像机");
    CEntitySpatialIndex index;
    cad::ObjectIdArray rooms;
    CSystemDrawingUtil::CollectRooms(rooms, index);
    EXPECT_EQ(CSystemDrawingUtil::GetRoomName(rooms, index, device), L"楼层");
    // The index is unchanged and the array reversed, and the answer changes with it. The index
    // supplies candidates; the position in the array picks among them.
    EXPECT_EQ(CSystemDrawingUtil::GetRoomName({inner, outer}, index, device), L"机房");
}

TEST_F(CSystemDrawingUtilTest, ARoomOnALockedLayerStillHoldsItsDevices)
{
    const cad::ObjectId room = addRoom(L"机房", 0, 0, 100, 100);
    // The layer has to exist before the room can be put on it, and the room is moved there before
    // the layer is locked.
    CLayerUtil::Add(L"LOCKED", 1, db());
    {
        cad::ObjectGuard<cad::Entity> entity(room, cad::OpenMode::forWrite);
        entity->setLayer(L"LOCKED");
        cad::ObjectGuard<cad::LayerTableRecord> layer(entity->layerId(), cad::OpenMode::forWrite);
        layer->setIsLocked(true);
    }
    // By now the inner scope has ended both write guards, so the room is read from a drawing no
    // longer being edited. Collecting must succeed on a locked layer too.
    EXPECT_EQ(roomOf(addKind({50, 50, 0}, L"摄像机", L"摄像机")), L"机房");
}

// Makes a device with one link per flag; a true flag gives the link a parent, a false one leaves
// the parent identity at its default.
CDevice DeviceOf(const wchar_t* name, int type, std::vector<bool> linksWithParent)
{
    CDevice device;
    device.Name = name;
    device.DeviceTypeID = type;
    // Integer division derives the sub-system from the type: 6501 / 500 + 1 = 14 and 7001 / 500 +
    // 1 = 15.
    device.SubSystemID = type / 500 + 1;
    for (bool withParent : linksWithParent) {
        CDeviceLink link;
        if (withParent)
            link.parentDeviceIdentity = CDeviceIdentity(L"1A", 1);
        device.deviceLinks.push_back(link);
    }
    return device;
}

std::vector<std::wstring> NamesOf(const std::vector<CDevice>& devices)
{
    std::vector<std::wstring> names;
    for (const CDevice& d : devices)
        names.push_back(d.Name);
    return names;
}

TEST_F(CSystemDrawingUtilTest, DevicesArePickedByTypeSubSystemAndLinksInListOrder)
{
    // The flags cover the cases that matter: a link without a parent, one with a parent, no links,
    // and both kinds on one device.
    const std::vector<CDevice> devices{DeviceOf(L"根交换机", 6501, {false}), DeviceOf(L"子交换机", 6501, {true}),
                                       DeviceOf(L"无链接交换机", 6501, {}), DeviceOf(L"终端", 6502, {true, false}),
                                       DeviceOf(L"配电箱", 7001, {})};
    using Names = std::vector<std::wstring>;
    EXPECT_EQ(NamesOf(CSystemDrawingUtil::GetDevicesOfType(devices, 6501)),
              (Names{L"根交换机", L"子交换机", L"无链接交换机"}));
    // With true, the switch whose link has no parent passes, but the one without links does not: a
    // link must be there to qualify. With false, the terminal passes, though just one of its two
    // links has a parent.
    EXPECT_EQ(NamesOf(CSystemDrawingUtil::FilterDevicesOfType(devices, 6501, true)), (Names{L"根交换机"}));
    EXPECT_EQ(NamesOf(CSystemDrawingUtil::FilterDevicesOfType(devices, 6502, false)), (Names{L"终端"}));
    // Here a device without links does count as a root. The terminal is left out because one link
    // with a parent is enough to exclude it.
    EXPECT_EQ(NamesOf(CSystemDrawingUtil::GetRootDevices(devices)),
              (Names{L"根交换机", L"无链接交换机", L"配电箱"}));
    std::vector<CDevice> ofSubSystem{devices[0]};
    // The list starts with a switch of sub-system 14, which must be gone afterwards: the output is
    // replaced, not extended.
    CSystemDrawingUtil::GetDevicesOfSubSystem(devices, 15, ofSubSystem);
    EXPECT_EQ(NamesOf(ofSubSystem), (Names{L"配电箱"}));
}

TEST_F(CSystemDrawingUtilTest, ADeviceSymbolIsCentredOnThePointWithItsNumberBesideIt)
{
    const cad::ObjectId entity = addKind({0, 0, 0}, L"交换机", L"交换机");
    // The identity refers to the placed entity by its handle text, so the entity must be in the
    // drawing before the symbol is asked for.
    CDeviceIdentity identity(entity.handle().toString(), 1);
    const CSysDwgLineLabel label(100.0, 0.7, cad::ObjectId(), L"0", 256);
    struct Case {
        int position;
        // A plain function pointer is enough, because the lambdas below capture nothing. It
        // compares the extents of text and symbol, with y growing upwards.
        bool (*placed)(const cad::Extents3d& text, const cad::Extents3d& block);
    };
    for (const Case& c :
         {Case{CSystemDrawingUtil::kNumberAbove, [](auto& t, auto& b) { return t.minPoint().y > b.maxPoint().y; }},
          Case{CSystemDrawingUtil::kNumberBelow, [](auto& t, auto& b) { return t.maxPoint().y < b.minPoint().y; }},
          Case{CSystemDrawingUtil::kNumberLeft, [](auto& t, auto& b) { return t.maxPoint().x < b.minPoint().x; }},
          Case{CSystemDrawingUtil::kNumberRight, [](auto& t, auto& b) { return t.minPoint().x > b.maxPoint().x; }}}) {
        CRecordingPen pen;
        const cad::BlockReference* block =
            CSystemDrawingUtil::DrawDeviceWithNumber(pen, {1000, 1000, 0}, identity, L"AFC", 3, label, c.position);
        ASSERT_TRUE(block) << c.position;
        cad::Extents3d blockBox, textBox;
        ASSERT_EQ(block->getGeomExtents(blockBox), cad::Status::ok);
        // The middle of the extents is the lower corner plus half the diagonal. It is checked in
        // place of the insertion point, which need not be the symbol's centre.
        EXPECT_EQ(blockBox.minPoint() + (blockBox.maxPoint() - blockBox.minPoint()) / 2.0,
                  cad::Point3d(1000, 1000, 0));
        // The number is recorded after the symbol, so the last stroke is the text.
        const auto* text = dynamic_cast<const cad::Text*>(pen.Strokes().back().entity.get());
        ASSERT_TRUE(text) << c.position;
        // A device that has not been numbered shows this placeholder with its identity in it, so
        // the text is not empty and does get drawn.
        EXPECT_EQ(text->textString(), L"(未编号" + identity.ToString() + L")");
        ASSERT_EQ(text->getGeomExtents(textBox), cad::Status::ok);
        EXPECT_TRUE(c.placed(textBox, blockBox)) << c.position;
    }
}

// The posted forms. The symbol is a circle of radius 50 centred on
// (1000, 1000): extents 100 x 100. The number stands 0.2 label text heights
// (20) from them, centred along the side it is on.
TEST_F(CSystemDrawingUtilTest, APostedNumberStandsOnTheCodedSideOfItsPostedSymbol)
{
    const cad::ObjectId entity = addKind({0, 0, 0}, L"交换机", L"交换机");
    const CDeviceIdentity identity(entity.handle().toString(), 1);
    // The label places its text on this layer, so the layer is added before anything is posted.
    CLayerUtil::Add(L"编号", 1, db());
    const CSysDwgLineLabel label(100.0, 0.7, cad::ObjectId(), L"编号", 3);
    const cad::ObjectId reference = CSystemDrawingUtil::InsertDeviceWithNumber(
        {1000, 1000, 0}, identity, L"AFC", 2, label, CSystemDrawingUtil::kNumberBelow);
    const std::wstring number = L"(未编号" + identity.ToString() + L")";
    // Measured with the label's own height (100) and width factor (0.7), so that the expected
    // corners below follow from the same size as the posted text.
    double w = 0.0, h = 0.0;
    CTextUtil::GetTextHeightAndWidth(number.c_str(), 100.0, 0.7, cad::ObjectId(), w, h);
    const auto expectText = [&](const cad::ObjectId& textId, const cad::Point3d& at, const char* what) {
        cad::ObjectGuard<cad::Text> text(textId, cad::OpenMode::forRead);
        ASSERT_TRUE(text) << what;
        EXPECT_EQ(text->textString(), number) << what;
        EXPECT_NEAR(text->position().x, at.x, 1e-6) << what;
        EXPECT_NEAR(text->position().y, at.y, 1e-6) << what;
        EXPECT_EQ(text->layer(), L"编号") << what;
        EXPECT_EQ(text->colorIndex(), 3) << what;
    };
    {
        cad::ObjectGuard<cad::BlockReference> symbol(reference, cad::OpenMode::forRead);
        ASSERT_TRUE(symbol);
        EXPECT_EQ(symbol->position(), cad::Point3d(1000, 1000, 0));
    }
    // The insert call returns the symbol's reference, not the text's id, so the text is looked up
    // by type. This has to happen before the loop posts further texts.
    const std::vector<cad::ObjectId> inserted = idsOf<cad::Text>();
    ASSERT_EQ(inserted.size(), 1u);
    // The text's position is its lower left corner. The symbol ends at y = 1000 - 50 = 950; the
    // gap of 20 and the text height h come off that, and half the width is taken from x to centre
    // it.
    expectText(inserted[0], {1000 - w / 2, 950 - 20 - h, 0}, "inserted below");

    struct Case {
        int position;
        cad::Point3d at;
        const char* what;
    };
    // Above, the text starts at 1050 + 20 = 1070. On the left the whole width is taken off, 950 -
    // 20 - w, so that the text ends 20 before the symbol; on the right it starts at 1070.
    for (const Case& c : {Case{CSystemDrawingUtil::kNumberAbove, {1000 - w / 2, 1050 + 20, 0}, "above"},
                          Case{CSystemDrawingUtil::kNumberLeft, {950 - 20 - w, 1000 - h / 2, 0}, "left"},
                          Case{CSystemDrawingUtil::kNumberRight, {1050 + 20, 1000 - h / 2, 0}, "right"}})
        expectText(CSystemDrawingUtil::AddIdentityNumberText(identity, reference, label, c.position), c.at, c.what);
}

TEST_F(CSystemDrawingUtilTest, NoNumberIsPostedForAnEmptyNumberOrBesideNoSymbol)
{
    const cad::ObjectId entity = addKind({0, 0, 0}, L"交换机", L"交换机");
    const CDeviceIdentity identity(entity.handle().toString(), 1);
    const CSysDwgLineLabel label(100.0, 0.7, cad::ObjectId(), L"0", 256);
    const cad::ObjectId reference =
        CSystemDrawingUtil::InsertDeviceBlock({0, 0, 0}, identity, L"0", 256, label);
    // The number is emptied on a local device, which is passed in directly; the identity still
    // yields the numbered text for the two calls further down.
    CDevice emptyNumber = identity.GetDevice();
    emptyNumber.number = CDeviceNumber(L"", 0, 1, L"");
    emptyNumber.number.SetCustom();
    // Without this the null result below would prove nothing, because an unnumbered device
    // normally reads as a placeholder text.
    ASSERT_TRUE(emptyNumber.GetNumber().empty());
    EXPECT_TRUE(CSystemDrawingUtil::AddDeviceNumberText(emptyNumber, reference, label, 0).isNull());
    // A reference that cannot be read has no extents to stand beside.
    EXPECT_TRUE(CSystemDrawingUtil::AddDeviceNumberText(identity.GetDevice(), cad::ObjectId(), label, 0).isNull());
    // This id can be read but belongs to the device itself, not to a block reference, so it does
    // not count as a symbol either.
    EXPECT_TRUE(CSystemDrawingUtil::AddDeviceNumberText(identity.GetDevice(), entity, label, 0).isNull());
    // Null ids alone could hide a text that was posted and not reported; the drawing must hold
    // none.
    EXPECT_TRUE(idsOf<cad::Text>().empty());
}

TEST_F(CSystemDrawingUtilTest, ADeviceWithoutASymbolGetsABoxWithItsName)
{
    const cad::ObjectId entity = addKind({0, 0, 0}, L"控制器", L"控制器");
    {
        // Setting a null block id takes the symbol away from the device, which sends the insertion
        // down the path that builds a box. The scope ends the write access before the device is
        // read again.
        cad::ObjectGuard<OstrelRDDevice> device(entity, cad::OpenMode::forWrite);
        device->Set(cad::ObjectId(), {0, 0, 0}, cad::Scale3d(1.0), 0.0);
    }
    const CSysDwgLineLabel label(100.0, 0.7, cad::ObjectId(), L"0", 256);
    const cad::ObjectId box = CSystemDrawingUtil::InsertDeviceBlock({500, 500, 0}, CDeviceIdentity(
        entity.handle().toString(), 1), L"AFC", 1, label);
    // The substitute is announced by a printed message that names the device.
    EXPECT_TRUE(printed(L"不存在[控制器]的图块,暂时自建图块代替"));
    cad::ObjectGuard<cad::BlockReference> ref(box, cad::OpenMode::forRead);
    ASSERT_TRUE(ref);
    cad::Extents3d extents;
    CBlockUtil::GetBlkRefExtent(box, extents);
    // The box is as tall as the text and centred on the point.
    EXPECT_NEAR(extents.maxPoint().y - extents.minPoint().y, 100.0, 5.0);
    // The horizontal centre is exact to 1e-6, while the height and the vertical centre are allowed
    // to be 5 off for a text height of 100.
    EXPECT_NEAR((extents.minPoint().x + extents.maxPoint().x) / 2, 500.0, 1e-6);
    EXPECT_NEAR((extents.minPoint().y + extents.maxPoint().y) / 2, 500.0, 5.0);
    EXPECT_EQ(ref->colorIndex(), 1);
}

// Having no rooms is not an error: collecting still returns true, as roomOf expects, and the
// lookup in the empty array gives an empty name.
TEST_F(CSystemDrawingUtilTest, ADrawingWithoutRoomsPutsEveryDeviceInNone)
{
    const cad::ObjectId device = addKind({500, 500, 0}, L"摄像机", L"摄像机");
    EXPECT_EQ(roomOf(device), L"");
}

} // namespace
