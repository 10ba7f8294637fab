// Storing and finding devices in their holders, by member and by identity,
// and the device list the holders print.
#include "DeviceTestSupport.h"

#include "host/database/BlockTableRecord.h"
#include "host/database/Database.h"
#include "host/database/IdMapping.h"
#include "host/database/entities/Line.h"

#include <functional>

namespace {

// Builds a small record that tests can tell apart by its sequence and name. It sets no entity
// handle, so a test that goes through the static lookups has to add one.
CDevice NamedDevice(int sequence, const wchar_t* name)
{
    CDevice device;
    device.identity.SetRoomDeviceSequence(sequence);
    device.Name = name;
    return device;
}

// Keeps the holder's order and its repeated entries, so a comparison with this list also checks
// the position of each device.
std::vector<std::wstring> HeldNames(const OstrelDeviceCollection& holder)
{
    std::vector<CDevice> devices;
    holder.GetDevices(devices);
    std::vector<std::wstring> names;
    for (const CDevice& device : devices)
        names.push_back(device.Name);
    return names;
}

// A device with a loop of its own, a root link and a link below a parent.
CDevice LinkedDevice(const std::wstring& holderHandle)
{
    // Takes the handle of the entity that will hold the device, since the loop and both links
    // refer to the device by it. A copy that kept these links would still name the original as the
    // child.
    CDevice device = NamedDevice(1, L"摄像机");
    device.identity.SetEntityHandle(holderHandle);
    CDeviceLoop loop;
    loop.deviceIdentity = device.identity;
    loop.name = L"回路1";
    device.subDevices = {loop};
    CDeviceLink root;
    root.childDeviceIdentity = device.identity;
    // Copied from root, so both links have the same child. Root names no parent and stands at the
    // top, while this one hangs below device 2A-1.
    CDeviceLink below = root;
    below.parentDeviceIdentity = CDeviceIdentity(L"2A", 1);
    below.sequence = 3;
    device.deviceLinks = {root, below};
    return device;
}

// Uses EXPECT because ASSERT cannot be used in a function that returns a value: on a failed lookup
// the test notes it and goes on with an empty record.
CDevice FirstHeld(const cad::ObjectId& id)
{
    CDevice device;
    EXPECT_TRUE(OstrelDeviceCollection::GetFirstDevice(id, device));
    return device;
}

} // namespace

// A copy within the drawing (what COPY and MIRROR make) starts without the
// original's links, which name the original as the child: it never takes
// the original's place below a parent, nor stands at the top of a
// sub-system beside it. Its loops and the rest of its record come along,
// and the original keeps its links. A copy into another drawing keeps them.
TEST_F(DeviceEntityTest, ACopyWithinTheDrawingStartsWithoutTheOriginalsLinks)
{
    // The rule has to hold for each of these holders, so the same steps run for all three; the
    // trace names the one that failed.
    const std::vector<std::pair<const char*, std::function<OstrelDeviceCollection*()>>> kinds = {
        {"block device", [] { return new OstrelRDDevice(); }},
        {"room", [] { return new OstrelRDRoom(); }},
        {"cabinet", [] { return new OstrelRdJiGui(); }},
    };
    for (const auto& [kind, make] : kinds) {
        SCOPED_TRACE(kind);
        // Added before it gets its device, because the links need a handle and an entity has one
        // only once it is in a drawing.
        const cad::ObjectId original = add(make());
        const std::wstring handle = original.handle().toString();
        {
            // The inner block closes the write access before the holder is cloned below.
            cad::ObjectGuard<OstrelDeviceCollection> holder(original, cad::OpenMode::forWrite);
            holder->SetDevices(std::vector<CDevice>{LinkedDevice(handle)});
        }

        cad::IdMapping mapping;
        ASSERT_EQ(db()->deepCloneObjects({original}, db()->modelSpaceId(), mapping), cad::Status::ok);
        const cad::ObjectId copy = mapping.lookup(original);
        ASSERT_FALSE(copy.isNull());
        const CDevice copied = FirstHeld(copy);
        EXPECT_EQ(copied.Name, L"摄像机");
        // The copy's device is given the copy's own handle, so lookups by identity reach the copy
        // and not the original.
        EXPECT_EQ(copied.identity.GetEntityHandle(), copy.handle().toString());
        ASSERT_EQ(copied.subDevices.size(), 1u);
        EXPECT_EQ(copied.subDevices[0].name, L"回路1");
        EXPECT_TRUE(copied.deviceLinks.empty());
        EXPECT_EQ(FirstHeld(original).deviceLinks.size(), 2u) << "the original keeps its links";

        cad::Database* pWritten = nullptr;
        ASSERT_EQ(db()->wblock(pWritten, {original}, cad::Point3d()), cad::Status::ok);
        // wblock hands over a new drawing that the caller must delete. It is declared before the
        // guard on its model space, so the guard is closed first when the scope ends.
        const std::unique_ptr<cad::Database> written(pWritten);
        cad::ObjectGuard<cad::BlockTableRecord> space(written->modelSpaceId(), cad::OpenMode::forRead);
        const cad::ObjectIdArray there = space->entityIds();
        // Only one entity was written out, so the first id there is the copy.
        ASSERT_EQ(there.size(), 1u);
        std::vector<CDevice> elsewhere;
        ASSERT_TRUE(OstrelDeviceCollection::GetDevices(there[0], elsewhere));
        ASSERT_EQ(elsewhere.size(), 1u);
        EXPECT_EQ(elsewhere[0].deviceLinks.size(), 2u) << "another drawing keeps the links";
    }
}

TEST_F(DeviceEntityTest, StoringOneDeviceReplacesEveryDeviceOfItsSequence)
{
    OstrelRdJiGui holder;
    EXPECT_TRUE(holder.SetDevices(NamedDevice(1, L"first"))) << "an empty holder takes the device";
    // Storing a single device replaces an entry of the same sequence; only an empty holder takes a
    // sequence it does not have. The result tells whether it was stored.
    EXPECT_FALSE(holder.SetDevices(NamedDevice(2, L"other"))) << "a holder with devices takes no new sequence";
    EXPECT_EQ(HeldNames(holder), std::vector<std::wstring>{L"first"});

    // The list form replaces the whole content and accepts repeated sequences: here 3 stands
    // twice, and the next call has to change both and leave b between them.
    holder.SetDevices(std::vector<CDevice>{NamedDevice(3, L"a"), NamedDevice(4, L"b"), NamedDevice(3, L"c")});
    EXPECT_TRUE(holder.SetDevices(NamedDevice(3, L"new")));
    EXPECT_EQ(HeldNames(holder), (std::vector<std::wstring>{L"new", L"b", L"new"}));
    // Stored again because both entries of sequence 3 now read "new"; with a and c apart, the
    // lookup below shows which one it finds.
    holder.SetDevices(std::vector<CDevice>{NamedDevice(3, L"a"), NamedDevice(4, L"b"), NamedDevice(3, L"c")});
    CDevice found;
    ASSERT_TRUE(holder.GetDeviceByIdentity(3, found));
    EXPECT_EQ(found.Name, L"a") << "the first of that sequence";
    EXPECT_FALSE(holder.GetDeviceByIdentity(5, found));
    EXPECT_TRUE(holder.HasRoomDeviceSequence(4));
    EXPECT_FALSE(holder.HasRoomDeviceSequence(5));
}

// A holder without devices answers a new record, whose coverage and number
// tests then find nothing.
TEST_F(DeviceEntityTest, TheFirstDeviceOfAnEmptyHolderIsANewRecord)
{
    OstrelRDDevice empty;
    const CDevice first = empty.GetFirstDevice();
    EXPECT_EQ(first.Name, L"");
    EXPECT_TRUE(first.properties.empty());
    // A new record already carries sequence 1, so an empty holder answers with a number that looks
    // like a stored device's.
    EXPECT_EQ(first.identity.GetRoomDeviceSequence(), 1);
    const cad::ObjectId id = add(new OstrelRDDevice());
    // Filled beforehand to show that the call overwrites it. An empty holder counts as success and
    // answers a new record, so true does not mean that a device was stored.
    CDevice out = NamedDevice(9, L"kept");
    ASSERT_TRUE(OstrelDeviceCollection::GetFirstDevice(id, out));
    EXPECT_EQ(out.Name, L"");
}

TEST_F(DeviceEntityTest, StaticOperationsFindTheHolderByItsIdentity)
{
    auto* holder = new OstrelRDDevice();
    holder->SetDevices(std::vector<CDevice>{NamedDevice(1, L"one"), NamedDevice(2, L"two")});
    const cad::ObjectId id = add(holder);
    const std::wstring handle = id.handle().toString();

    CDevice changed = NamedDevice(2, L"changed");
    // The static call gets no object id: the handle in the device's identity leads to the holder
    // and the sequence to the entry in it.
    changed.identity.SetEntityHandle(handle);
    EXPECT_TRUE(OstrelDeviceCollection::SetDevice(changed));
    CDevice strange = NamedDevice(7, L"strange");
    strange.identity.SetEntityHandle(handle);
    EXPECT_FALSE(OstrelDeviceCollection::SetDevice(strange)) << "not stored: the holder has no device 7";

    std::vector<CDevice> devices;
    ASSERT_TRUE(OstrelDeviceCollection::GetDevices(id, devices));
    ASSERT_EQ(devices.size(), 2u);
    // The changed device takes the place of the old one; the order and the number of devices stay.
    EXPECT_EQ(devices[1].Name, L"changed");
    EXPECT_EQ(devices[1].identity.GetEntityHandle(), handle);

    CDevice found;
    EXPECT_TRUE(OstrelDeviceCollection::GetDeviceByIdentity(CDeviceIdentity(handle, 2), found));
    EXPECT_EQ(found.Name, L"changed");
    EXPECT_TRUE(OstrelDeviceCollection::IsDeviceInEnt(CDeviceIdentity(handle, 1)));
    EXPECT_FALSE(OstrelDeviceCollection::IsDeviceInEnt(CDeviceIdentity(handle, 3)));

    // A line is no holder; an erased holder is gone.
    const std::wstring line = add(new cad::Line({0, 0, 0}, {1, 1, 0})).handle().toString();
    EXPECT_FALSE(OstrelDeviceCollection::IsDeviceInEnt(CDeviceIdentity(line, 1)));
    EXPECT_FALSE(OstrelDeviceCollection::GetDevices(CDeviceIdentity(line, 1).GetObjectId(), devices));
    EXPECT_FALSE(OstrelDeviceCollection::SetDevices(CDeviceIdentity(line, 1).GetObjectId(), devices));
    // The temporary guard closes at the end of this statement, so the checks below meet an entity
    // that is erased and no longer open.
    ASSERT_EQ(cad::ObjectGuard<cad::Entity>(id, cad::OpenMode::forWrite)->erase(), cad::Status::ok);
    // The handle is still the right one, but an erased holder counts as not there, for reading and
    // for storing alike.
    EXPECT_FALSE(OstrelDeviceCollection::IsDeviceInEnt(CDeviceIdentity(handle, 1)));
    EXPECT_FALSE(OstrelDeviceCollection::SetDevice(changed));
}

TEST_F(DeviceEntityTest, DefaultLabelHeightFollowsTheLabelScale)
{
    const cad::ObjectId id = add(new OstrelRdJiGui());
    OstrelDeviceCollection::SetDefaultTextHeight(id, 2.0);
    // The default height of 3.5 times the label scale: 3.5 * 2 = 7.
    EXPECT_EQ(cad::ObjectGuard<OstrelRdJiGui>(id, cad::OpenMode::forRead)->GetTextHeight(), 7.0);
    OstrelDeviceCollection::SetDefaultTextHeight(cad::ObjectId(), 2.0); // does nothing
}

TEST_F(DeviceEntityTest, TheDeviceListShowsEveryDevice)
{
    const cad::ObjectId empty = add(new OstrelRdJiGui());
    // Without devices the listing goes from the count and the separator straight to the room
    // lines.
    EXPECT_EQ(Listing(empty), L"\n设备数量:0"
                              L"\n--------------------------------------"
                              L"\n房间信息"
                              L"\n\t名称:, 字高:3.50, 字体样式:, 文字宽高比:0.70"); // no style of its own

    auto* holder = new OstrelRdJiGui();
    CDevice device = FullDevice(1);
    // Covers the fallbacks: without a number the list shows a substitute made of the holder's
    // handle and the sequence, such as -2 at its end, and a device type that is not known gets a
    // fixed text.
    CDevice unnumbered = NamedDevice(2, L"");
    unnumbered.SubSystemID = 99;
    unnumbered.DeviceTypeID = 99999;
    holder->SetDevices(std::vector<CDevice>{device, unnumbered});
    const cad::ObjectId id = add(holder);
    // Both devices print the handle of the holder they lie in, while the identities inside loops
    // and links are printed as stored, for example 2AF-1.
    const std::wstring h = id.handle().toString();
    const std::wstring listing = Listing(id);
    // The bracketed names are taken from the records' own lookups, so the test checks where they
    // are printed and not how they are worded.
    const std::wstring expected =
        L"\n设备数量:2"
        L"\n--------------------------------------"
        L"\n第1个设备的信息."
        L"\n设备所在实体句柄:" + h +
        L"\nRoomDeviceSequence:1"
        L"\n编号:YG007a"
        L"\n工程名称:点型感烟火灾探测器"
        L"\n规格:JTY-GD-G3"
        L"\n单位:只"
        L"\n公式:N*1"
        L"\n备注:吸顶"
        L"\n子系统ID:1(" + device.GetSubSystem().m_strName + L")"
        L"\n设备类型ID:12(" + device.GetDeviceTypeName() + L")"
        L"\nsubDevices个数:1"
        L"\n(0)deviceIdentity:2AF-1, name:回路1, type:总线"
        L"\ndeviceLinks个数:1"
        L"\n(0)childDeviceIdentity:2AF-1, parentDeviceIdentity:1C-4, parentSubDeviceName:回路1, sequence:-12, "
        L"cables:RVS,2x1.5,2;SYV,75-5,1"
        L"\n--------------------------------------"
        L"\n第2个设备的信息."
        L"\n设备所在实体句柄:" + h +
        L"\nRoomDeviceSequence:2"
        L"\n编号:(未编号" + h + L"-2)"
        L"\n工程名称:"
        L"\n规格:"
        L"\n单位:"
        L"\n公式:"
        L"\n备注:"
        L"\n子系统ID:99(" + unnumbered.GetSubSystem().m_strName + L")"
        L"\n设备类型ID:99999(未知设备类型)"
        L"\nsubDevices个数:0"
        L"\ndeviceLinks个数:0"
        L"\n--------------------------------------";
    // Only the start is compared: it ends with the separator after the last device, and what the
    // listing prints after that is left open.
    EXPECT_EQ(listing.substr(0, expected.size()), expected);
}
