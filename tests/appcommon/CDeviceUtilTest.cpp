// The devices of a drawing as drawing objects: lists, positions, device XData
// on block references, the number text, overlapping devices, and the device
// an identity names.
#include "DeviceDrawingTestSupport.h"

#include "appcommon/CDeviceUtil.h"
#include "common/drawing/CDwgScaleUtil.h"
#include "common/drawing/CXDataUtil.h"
#include "common/geometry/CEntitySpatialIndex.h"
#include "host/base/DxfCode.h"
#include "host/base/ResBuf.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/Text.h"
#include "host/platform/TextCase.h"

#include <algorithm>

namespace {

// Every catalog field away from its default, and a running number above
// 16 bits.
CDevice CatalogDevice()
{
    CDevice device = FullDevice(1);
    // 40000 lies above 32767, the largest value a signed 16-bit 1070 item can hold, so the round
    // trip only works if the running number travels in a 32-bit 1071 item. The digit count 5
    // matches the number's own length, which is why the text later reads YG40000a.
    device.number = CDeviceNumber(L"YG", 40000, 5, L"a");
    return device;
}

// Reduces a list to its group codes, so that a test can compare the whole layout, order and length
// included, apart from the values.
std::vector<int> Codes(const cad::ResBuf& list)
{
    std::vector<int> codes;
    for (std::size_t i = 0; i < list.size(); ++i)
        codes.push_back(list[i].code());
    return codes;
}

// Sorting makes the comparison independent of the order in which the ids were found. Repeated ids
// are kept, so a device listed twice in one group would still fail the comparison.
std::vector<std::wstring> Handles(const cad::ObjectIdArray& ids)
{
    std::vector<std::wstring> handles;
    for (const cad::ObjectId& id : ids)
        handles.push_back(id.handle().toString());
    std::sort(handles.begin(), handles.end());
    return handles;
}

} // namespace

// Adds direct access to stored XData to the drawing fixture. Tests can check item by item what
// CDeviceUtil wrote, and can hand its readers lists built by hand, such as another layout version
// or one with items left out.
class CDeviceUtilTest : public DeviceDrawingTest {
protected:
    // Each call adds a new reference that carries no device XData, so it also serves as the
    // "nothing stored" case.
    cad::ObjectId AddReference()
    {
        return add(new cad::BlockReference({10, 20, 0}, symbol_));
    }

    // The entity's XData of the application as the host keeps it.
    static cad::ResBuf XDataOf(cad::ObjectId id, const wchar_t* app)
    {
        // The guard holds the entity open only inside this helper; the list is returned by value
        // and outlives it.
        cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forRead);
        return entity->xData(app);
    }
    static void SetXData(cad::ObjectId id, const cad::ResBuf& list)
    {
        // The list must start with its 1001 item, since the application name is taken from there.
        // The name is registered before the XData is set, because XData belongs to a registered
        // application.
        CXDataUtil::RegApp(cad::workingDatabase(), list[0].asText().c_str());
        cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forWrite);
        // A failing ASSERT leaves only this helper; the calling test is marked failed but runs on.
        ASSERT_EQ(entity->setXData(list), cad::Status::ok);
    }
    static cad::ObjectId Id(const CDeviceIdentity& identity) { return identity.GetObjectId(); }
};

// Checks the order of the device list and how the map treats two records of one identity.
TEST_F(CDeviceUtilTest, DeviceListsFollowModelSpaceAndHolderOrder)
{
    // Both containers start with a stale entry, so the empty results below show that the functions
    // clear their output even when the drawing holds no device.
    std::vector<CDevice> devices{CDevice()};
    std::map<std::wstring, CDevice> byIdentity{{L"stale", CDevice()}};
    CDeviceUtil::GetAllDevices(devices);
    CDeviceUtil::GetDeviceMap(byIdentity);
    EXPECT_TRUE(devices.empty());
    EXPECT_TRUE(byIdentity.empty());

    // The plain line stands between the two holders in model space and must add nothing to the
    // lists.
    const CDeviceIdentity first = AddDevice(L"甲");
    add(new cad::Line({0, 0, 0}, {1, 1, 0}));
    const std::wstring room = AddRoom({L"一", L"二", L"三"});
    // The twin is a copy that keeps the identity and changes only the name, so one holder ends up
    // with two records of the same identity text.
    CDevice twin = Held(first);
    twin.Name = L"甲的重号";
    CDevice held = Held(first);
    ASSERT_TRUE(OstrelDeviceCollection::SetDevices(Id(first), {held, twin}));

    CDeviceUtil::GetAllDevices(devices);
    std::vector<std::wstring> listed;
    for (const CDevice& device : devices)
        listed.push_back(device.identity.ToString() + L" " + device.Name);
    // Holders come in the order they were added, and the devices of a holder in their stored
    // order: two records of the first block, then the three of the room.
    EXPECT_EQ(listed, (std::vector<std::wstring>{first.ToString() + L" 甲", first.ToString() + L" 甲的重号",
                                                 room + L"-1 一", room + L"-2 二", room + L"-3 三"}));
    CDeviceUtil::GetDeviceMap(byIdentity);
    // Five records give four keys, because the twin shares its key with the first device.
    ASSERT_EQ(byIdentity.size(), 4u);
    EXPECT_EQ(byIdentity[first.ToString()].Name, L"甲") << "of one identity text the first stays";
}

// A block device takes x and y from its insertion point and z from its elevation; a room device
// takes the middle of its room; other entities have no position.
TEST_F(CDeviceUtilTest, PositionsOfBlockDevicesRoomsAndOthers)
{
    // The insertion z of 99 is there to be ignored: no expected position below contains it.
    const CDeviceIdentity device = AddDevice(L"甲", 1, 2, {12, 34, 99});
    CDevice held = Held(device);
    held.Elevation = 3.0;
    Store(held);
    const std::wstring room = AddRoom({L"一"}, {0, 0}, {40, 20});
    const cad::ObjectId line = add(new cad::Line({0, 0, 0}, {1, 1, 0}));

    struct Case {
        int infoScale; // 0: no scale record
        double z;
    };
    // Elevation 3.0 is multiplied by 1000 and divided by the info scale: 3000 without a record,
    // 3000 / 100 = 30 with scale 100. The case without a record has to come first, since a scale
    // once set stays in the drawing for the following steps.
    for (const Case& c : {Case{0, 3000.0}, Case{100, 30.0}}) {
        if (c.infoScale)
            CDwgScaleUtil::SetScale(c.infoScale, 100, db());
        cad::Point3d position;
        ASSERT_TRUE(CDeviceUtil::GetDevicePositionById(Id(device), position));
        EXPECT_TRUE(position.isEqualTo({12, 34, c.z})) << c.infoScale;
    }
    CDwgScaleUtil::SetScale(0, 100, db());
    cad::Point3d position;
    ASSERT_TRUE(CDeviceUtil::GetDevicePositionById(Id(device), position));
    EXPECT_DOUBLE_EQ(position.z, 3000.0) << "a stored 0 counts as 1";

    // The room spans 0 to 40 and 0 to 20, so its middle is 20,10.
    ASSERT_TRUE(CDeviceUtil::GetDevicePositionById(CDeviceIdentity(room, 1).GetObjectId(), position));
    EXPECT_TRUE(position.isEqualTo({20, 10, 0}));
    // The preset 7,7,7 must survive both failing calls, the one for a line and the one for a null
    // id: the output is written only on success.
    position = {7, 7, 7};
    EXPECT_FALSE(CDeviceUtil::GetDevicePositionById(line, position));
    EXPECT_FALSE(CDeviceUtil::GetDevicePositionById(cad::ObjectId(), position));
    EXPECT_TRUE(position.isEqualTo({7, 7, 7}));
}

// Pins the stored layout first and reads it back second, so that a change made to writer and
// reader alike is still noticed.
TEST_F(CDeviceUtilTest, DeviceXDataOnABlockReferenceRoundTrips)
{
    const cad::ObjectId reference = AddReference();
    CDeviceUtil::SetDeviceXDataById(reference, CatalogDevice());

    const cad::ResBuf list = XDataOf(reference, CDeviceUtil::kDeviceAppName);
    // After the application name and the layout version come three texts, the elevation as a 1040,
    // and four texts ending with the number's prefix. Then follow the running number, the digit
    // count, the suffix and two 1071 integers. Drawings already saved depend on this order.
    EXPECT_EQ(Codes(list), (std::vector<int>{1001, 1070, 1000, 1000, 1000, 1040, 1000, 1000, 1000, 1000, 1071, 1070,
                                             1000, 1071, 1071}));
    EXPECT_EQ(list[0].asText(), L"RD_Device_App");
    EXPECT_EQ(list[1].asInt(), 2);
    EXPECT_EQ(list[10].asInt(), 40000);
    EXPECT_EQ(list[13].asInt(), 12);
    EXPECT_EQ(list[14].asInt(), 1);

    CDevice read;
    // 7 and 3 differ from the trailing integers 12 and 1 checked above, so a reader that took
    // those two items into the record would show up here.
    read.DeviceTypeID = 7;
    read.SubSystemID = 3;
    ASSERT_TRUE(CDeviceUtil::GetDeviceXDataById(reference, read));
    const CDevice written = CatalogDevice();
    EXPECT_EQ(read.DeviceCatalog, written.DeviceCatalog);
    EXPECT_EQ(read.Name, written.Name);
    EXPECT_EQ(read.MaterialName, written.MaterialName);
    EXPECT_DOUBLE_EQ(read.Elevation, written.Elevation);
    EXPECT_EQ(read.Spec, written.Spec);
    EXPECT_EQ(read.Unit, written.Unit);
    EXPECT_EQ(read.Remark, written.Remark);
    EXPECT_EQ(read.number.ToString(), L"YG40000a");
    EXPECT_EQ(read.number.digitCount, 5);
    EXPECT_EQ(read.DeviceTypeID, 7) << "type and sub-system are not read back";
    EXPECT_EQ(read.SubSystemID, 3);

    // An entity without the XData: false, the record as it was.
    CDevice untouched = written;
    EXPECT_FALSE(CDeviceUtil::GetDeviceXDataById(AddReference(), untouched));
    EXPECT_EQ(untouched.Name, written.Name);
}

// Reads lists built by hand: the older layout 1, a layout 2 list with items left out, and a
// version the reader does not know.
TEST_F(CDeviceUtilTest, DeviceXDataOfOtherLayoutsAndMissingItems)
{
    const cad::ObjectId reference = AddReference();
    // These helpers build the 1000 and 1070 items; layout 1 holds its running number in a 1070
    // item, where layout 2 uses a 1071.
    const auto text = [](const wchar_t* value) { return cad::TypedValue(1000, value); };
    const auto int16 = [](int value) { return cad::TypedValue(1070, value); };
    SetXData(reference, {cad::TypedValue(1001, L"RD_Device_App"), int16(1), text(L"目录"), text(L"旧名"),
                         cad::TypedValue(1040, 1.5), text(L"规格"), text(L"个"), text(L"备注"), text(L"SB"), int16(12),
                         int16(2), text(L"x"), text(L"X")});
    CDevice read;
    ASSERT_TRUE(CDeviceUtil::GetDeviceXDataById(reference, read));
    // The list carries two candidates, 旧名 ahead of the elevation and X at the very end, and the
    // one at the end wins.
    EXPECT_EQ(read.Name, L"X") << "the last text of layout 1 is the name";
    EXPECT_EQ(read.number.ToString(), L"SB12x");
    EXPECT_DOUBLE_EQ(read.Elevation, 1.5);

    // Items of another code are not consumed: the field keeps its value,
    // the running number and digit count become 0.
    SetXData(reference, {cad::TypedValue(1001, L"RD_Device_App"), int16(2), text(L"目录"), cad::TypedValue(1040, 9.0),
                         text(L"材料"), cad::TypedValue(1040, 4.0), text(L"规格")});
    // Starting from a filled record tells "kept" apart from "set to empty". The name expects a
    // text but meets the 1040, which stays in place for a later field, so name and material keep
    // their values. The prefix also stays YG, while the running number falls from 40000 to 0.
    read = CatalogDevice();
    ASSERT_TRUE(CDeviceUtil::GetDeviceXDataById(reference, read));
    EXPECT_EQ(read.Name, L"感烟探测器");
    EXPECT_EQ(read.MaterialName, L"点型感烟火灾探测器");
    EXPECT_EQ(read.DeviceCatalog, L"目录");
    EXPECT_EQ(read.number.number, 0);
    EXPECT_EQ(read.number.digitCount, 0);
    EXPECT_EQ(read.number.prefix, L"YG");

    // The return value says that the application's XData is present, not that any field was
    // filled. With version 3 the result is true and the record keeps all it had, so a caller can't
    // take true as proof of fresh values.
    SetXData(reference, {cad::TypedValue(1001, L"RD_Device_App"), int16(3), text(L"目录")});
    read = CatalogDevice();
    EXPECT_TRUE(CDeviceUtil::GetDeviceXDataById(reference, read)) << "another version reads nothing";
    EXPECT_EQ(read.DeviceCatalog, L"火灾报警");
    EXPECT_EQ(read.number.number, 40000);
}

// The link from a device to its number text is a handle stored as XData on the device. The test
// writes it, reads it from a locked layer, and sets the text through it.
TEST_F(CDeviceUtilTest, NumberTextHandleIsReadOnLockedLayersAndSetsTheText)
{
    CLayerUtil::Add(L"锁定层", 1, db());
    auto* reference = new cad::BlockReference({0, 0, 0}, symbol_);
    // The layer is added first, so that it exists when the reference is put on it.
    reference->setLayer(L"锁定层");
    const cad::ObjectId device = add(reference);
    const cad::ObjectId text = add(new cad::Text({0, 0, 0}, L"旧号", cad::ObjectId(), 2.5, 0.0));
    CDeviceUtil::SetNumberTextHandleById(device, text.handle());
    const cad::ResBuf list = XDataOf(device, CDeviceUtil::kNumberTextAppName);
    // The stored link is the application name, a version of 1 in a 1071 item, and the text's
    // handle written as a string.
    EXPECT_EQ(Codes(list), (std::vector<int>{1001, 1071, 1000}));
    EXPECT_EQ(list[0].asText(), L"ZoreRorizuvIzoz");
    EXPECT_EQ(list[1].asInt(), 1);
    EXPECT_EQ(list[2].asText(), text.handle().toString());

    // The lock comes after the link is written, so only the reading and the setting of the text
    // run against a locked device.
    LockLayer(L"锁定层");
    cad::Handle found;
    ASSERT_TRUE(CDeviceUtil::GetNumberTextHandleById(device, found));
    EXPECT_EQ(found, text.handle());
    {
        // The device is open for read only: SetNumberText follows the handle and changes the text
        // entity, not the device. The block closes the device again before the text is checked.
        cad::ObjectGuard<cad::Entity> entity(device, cad::OpenMode::forRead);
        CDeviceUtil::SetNumberText(entity.object(), L"YG001");
    }
    EXPECT_EQ(cad::ObjectGuard<cad::Text>(text, cad::OpenMode::forRead)->textString(), L"YG001");

    // Without a version item the handle is read all the same; another
    // version gives true and no handle.
    const cad::ObjectId other = AddReference();
    SetXData(other, {cad::TypedValue(1001, L"ZoreRorizuvIzoz"), cad::TypedValue(1000, L"1A")});
    // Clearing the handle makes sure that the value compared next comes from this read and not
    // from the one above.
    found = cad::Handle();
    ASSERT_TRUE(CDeviceUtil::GetNumberTextHandleById(other, found));
    // Handle text is hexadecimal: 1A is 26.
    EXPECT_EQ(found, cad::Handle(0x1A));
    SetXData(other, {cad::TypedValue(1001, L"ZoreRorizuvIzoz"), cad::TypedValue(1071, 2), cad::TypedValue(1000, L"1B")});
    // The handle is deliberately not cleared here: it still being 1A, not the stored 1B, shows
    // that version 2 leaves the output alone.
    ASSERT_TRUE(CDeviceUtil::GetNumberTextHandleById(other, found));
    EXPECT_EQ(found, cad::Handle(0x1A));
    EXPECT_FALSE(CDeviceUtil::GetNumberTextHandleById(AddReference(), found));
}

// Covers the grouping of a whole selection, then the neighbour search around a single device.
TEST_F(CDeviceUtilTest, OverlappingDevicesGroupAroundTheFirstUngrouped)
{
    // With the limit of 10 used below, a and b (5 apart), p and q (8) and q and r (8) are close,
    // while p and r (16) are not.
    const cad::ObjectId a = Id(AddDevice(L"a", 1, 2, {0, 0, 0}));
    const cad::ObjectId b = Id(AddDevice(L"b", 1, 2, {5, 0, 0}));
    const cad::ObjectId lone = Id(AddDevice(L"lone", 1, 2, {100, 100, 0}));
    const cad::ObjectId p = Id(AddDevice(L"p", 1, 2, {0, 50, 0}));
    const cad::ObjectId q = Id(AddDevice(L"q", 1, 2, {8, 50, 0}));
    const cad::ObjectId r = Id(AddDevice(L"r", 1, 2, {16, 50, 0}));
    // Not a block device: neither grouped nor anybody's neighbour (its
    // position is no insertion point).
    const cad::ObjectId line = add(new cad::Line({0, 1, 0}, {3, 1, 0}));

    std::vector<COverlapBlock> groups{COverlapBlock()};
    // Taken in order, a collects b, lone finds nobody and forms no group, and p collects q. Being
    // grouped already, b and q start no group of their own. r is still free, so it starts one and
    // takes q a second time: a device can belong to two groups, and their sizes can't be summed to
    // count devices.
    CDeviceUtil::FindOverlappingDevices({line, a, b, lone, p, q, r}, 10.0, groups);
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(Handles(groups[0].m_ids), Handles({a, b}));
    EXPECT_DOUBLE_EQ(groups[0].m_dMinDistance, 5.0);
    // A group sits at the device it was built around, here a; the last group sits at r for the
    // same reason.
    EXPECT_TRUE(groups[0].m_ptPosition.isEqualTo({0, 0, 0}));
    EXPECT_EQ(Handles(groups[1].m_ids), Handles({p, q})) << "three in a row 8 apart: around the first";
    EXPECT_EQ(Handles(groups[2].m_ids), Handles({q, r})) << "and around the third";
    EXPECT_DOUBLE_EQ(groups[2].m_dMinDistance, 8.0);
    EXPECT_TRUE(groups[2].m_ptPosition.isEqualTo({16, 50, 0}));

    CEntitySpatialIndex index;
    ASSERT_TRUE(index.CreateByBlockCount(cad::ObjectIdArray{a, b, lone}, 10));
    // The line placed in the output beforehand must be gone after the call, even when no neighbour
    // is found.
    cad::ObjectIdArray nearby{line};
    cad::ObjectGuard<cad::Entity> device(lone, cad::OpenMode::forRead);
    CDeviceUtil::GetNearbyDevices(10.0, device.object(), index, nearby);
    EXPECT_TRUE(nearby.empty()) << "itself alone";
    device.open(b, cad::OpenMode::forRead);
    // At 5.5 the result holds the neighbour and the device itself. With no neighbour it is empty
    // rather than the device alone, so a result that isn't empty means a real overlap.
    CDeviceUtil::GetNearbyDevices(5.5, device.object(), index, nearby);
    EXPECT_EQ(Handles(nearby), Handles({a, b}));
    // a and b are exactly 5 apart, so a distance of 5 finds nothing.
    CDeviceUtil::GetNearbyDevices(5.0, device.object(), index, nearby);
    EXPECT_TRUE(nearby.empty()) << "closer than the distance, strictly";
}

// An identity is only a handle and a place; Exists and GetDevice look up the drawing as it is at
// the moment of the call.
TEST_F(CDeviceUtilTest, AnIdentityFindsItsDeviceInTheDrawing)
{
    const CDeviceIdentity device = AddDevice(L"甲");
    // The handle is valid and names an existing entity, but one that holds no devices.
    const CDeviceIdentity line(add(new cad::Line({0, 0, 0}, {1, 1, 0})).handle().toString(), 1);
    EXPECT_TRUE(device.Exists());
    EXPECT_EQ(device.GetDevice().Name, L"甲");
    const CDeviceIdentity lowerCase(cad::toLower(device.GetEntityHandle()), 1);
    EXPECT_TRUE(lowerCase.Exists());
    // Three ways to miss: a place beyond the holder's only device, an entity that is no holder,
    // and an empty identity. Each gives a device with an empty name instead of an error, so
    // callers that must tell the difference ask Exists first.
    for (const CDeviceIdentity& absent : {CDeviceIdentity(device.GetEntityHandle(), 2), line, CDeviceIdentity()}) {
        EXPECT_FALSE(absent.Exists()) << absent.ToString();
        EXPECT_EQ(absent.GetDevice().Name, L"") << absent.ToString();
    }
    // The same identity object that was found above now misses, which shows that no earlier answer
    // is kept in it.
    Erase(device);
    EXPECT_FALSE(device.Exists()) << "an erased holder holds nothing";
}
