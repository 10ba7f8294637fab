// The relation panel's device index: one read of the drawing, then every
// holder changed read again, so that it always lists what a read of the
// whole drawing lists.

#include "appcommon/DeviceDrawingTestSupport.h"

#include "plan/wiring/CRelationDeviceIndex.h"

#include "appcommon/CDeviceUtil.h"
#include "common/drawing/CBlockUtil.h"

#include <functional>
#include <memory>

namespace {

// Identity, label, links and loops of every device, in order.
std::vector<std::wstring> Summary(const std::vector<CDevice>& devices)
{
    std::vector<std::wstring> rows;
    for (const CDevice& device : devices)
        rows.push_back(device.identity.ToString() + L"|" + device.GetNameAndNumber() + L"|" +
                       std::to_wstring(device.deviceLinks.size()) + L"|" + std::to_wstring(device.subDevices.size()));
    return rows;
}

std::vector<std::wstring> DrawingSummary()
{
    std::vector<CDevice> devices;
    CDeviceUtil::GetAllDevices(devices);
    return Summary(devices);
}

class CRelationDeviceIndexTest : public DeviceDrawingTest {};

} // namespace

TEST_F(CRelationDeviceIndexTest, ListsWhatTheDrawingHoldsAfterEveryChange)
{
    const CDeviceIdentity host = AddDevice(L"主机", 1, 300);
    const CDeviceIdentity detector = AddDevice(L"探测器");
    const std::wstring room = AddRoom({L"交换机", L"配线架"});
    CRelationDeviceIndex index;
    index.Read(db());
    ASSERT_EQ(Summary(index.Devices()), DrawingSummary());
    ASSERT_EQ(index.Devices().size(), 4u);

    CDeviceIdentity added;
    struct Change {
        const char* what;
        std::function<void()> apply;
        // Whether a device with a link, before or after, changed.
        bool linksChanged;
    };
    const Change changes[] = {
        {"an unlinked device numbered",
         [&] {
             CDevice d = Held(detector);
             d.number = CDeviceNumber(L"S", 1, 0, L"");
             Store(d);
         },
         false},
        {"a device linked at the top", [&] { Link(host, CDeviceIdentity()); }, true},
        {"a device linked below it", [&] { Link(detector, host); }, true},
        {"a linked device numbered",
         [&] {
             CDevice d = Held(detector);
             d.number = CDeviceNumber(L"S", 2, 0, L"");
             Store(d);
         },
         true},
        {"a device added", [&] { added = AddDevice(L"手报"); }, false},
        {"a room given a third device",
         [&] {
             CDevice third = Held(CDeviceIdentity(room, 1));
             third.identity.SetRoomDeviceSequence(3);
             cad::ObjectGuard<OstrelRDRoom> entity(CDeviceIdentity(room, 1).GetObjectId(), cad::OpenMode::forWrite);
             std::vector<CDevice> devices;
             entity->GetDevices(devices);
             devices.push_back(third);
             entity->SetDevices(devices);
         },
         false},
        {"a device in a block definition, which is no part of the drawing",
         [&] {
             auto* entity = new OstrelRDDevice();
             entity->SetDevices(std::vector<CDevice>{Held(added)});
             CBlockUtil::AddBlockDef(L"带设备的块", {entity}, db());
         },
         false},
        {"an unlinked device erased", [&] { Erase(added); }, false},
        {"a linked device erased", [&] { Erase(detector); }, true},
        {"the room erased", [&] { Erase(CDeviceIdentity(room, 1)); }, false},
    };
    for (const Change& change : changes) {
        change.apply();
        EXPECT_EQ(!index.ApplyChanges().empty(), change.linksChanged) << change.what;
        EXPECT_FALSE(index.HasPendingChanges()) << change.what;
        EXPECT_EQ(Summary(index.Devices()), DrawingSummary()) << change.what;
    }
}

TEST_F(CRelationDeviceIndexTest, ForgetsADrawingThatGoes)
{
    CRelationDeviceIndex index;
    {
        cad::Database scratch;
        index.Read(&scratch);
        EXPECT_EQ(index.GetDatabase(), &scratch);
    }
    EXPECT_EQ(index.GetDatabase(), nullptr);
    EXPECT_TRUE(index.Devices().empty());
    // The drawing it follows now is the only one whose changes it notes.
    index.Read(db());
    AddDevice(L"探测器");
    EXPECT_TRUE(index.HasPendingChanges());
    index.ApplyChanges();
    EXPECT_EQ(Summary(index.Devices()), DrawingSummary());
}

// The children on a loop: loop names ignoring case, each device by its
// first link there, none with a negative order, by order and equal orders
// in the order the devices were added; the tops once per root link; the
// answers follow a change.
TEST_F(CRelationDeviceIndexTest, FindsChildrenOnALoopAndTheTopsOfASubSystem)
{
    const CDeviceIdentity host = AddDevice(L"主机", 1, 300);
    Link(host, CDeviceIdentity());
    Link(host, CDeviceIdentity()); // at the top twice
    const CDeviceIdentity a = AddDevice(L"A");
    const CDeviceIdentity b = AddDevice(L"B");
    const CDeviceIdentity c = AddDevice(L"C");
    const CDeviceIdentity d = AddDevice(L"D");
    const CDeviceIdentity e = AddDevice(L"E");
    Link(a, host, L"L1", 2);
    Link(b, host, L"l1", 1);
    Link(b, host, L"L1", 5); // a second link of B on L1 is not its first
    Link(c, host, L"L1", 2); // the order of A, added after A
    Link(d, host, L"L1", -1); // no place on the loop
    Link(e, host);            // directly
    CRelationDeviceIndex index;
    index.Read(db());
    const auto names = [](const std::vector<const CDevice*>& devices) {
        std::wstring text;
        for (const CDevice* pDevice : devices)
            text += pDevice->Name;
        return text;
    };
    EXPECT_EQ(names(index.ChildrenOn(host, L"L1")), L"BAC");
    EXPECT_EQ(names(index.ChildrenOn(host, L"")), L"E");
    EXPECT_EQ(names(index.ChildrenOn(a, L"L1")), L"");
    EXPECT_EQ(names(index.TopsOf(1)), L"主机主机");
    EXPECT_EQ(index.LinkedOn(host, L"l1").size(), 4u) << "D too: its order is no place but a link";
    ASSERT_NE(index.Find(CDeviceIdentity(c.ToString())), nullptr);
    EXPECT_EQ(index.Find(CDeviceIdentity(c.ToString()))->Name, L"C");

    CDevice moved = Held(a);
    moved.deviceLinks.front().parentSubDeviceName = L"L2";
    Store(moved);
    Erase(c);
    index.ApplyChanges();
    EXPECT_EQ(names(index.ChildrenOn(host, L"L1")), L"B");
    EXPECT_EQ(names(index.ChildrenOn(host, L"L2")), L"A");
    EXPECT_EQ(index.Find(c), nullptr);
}

// A device linked at the top of its sub-system takes the order after the
// highest of the tops of every sub-system, the order the panel has always
// given: the tops of the other sub-systems count too.
TEST_F(CRelationDeviceIndexTest, TheTopsOfEverySubSystemAreLinkedWithNoParent)
{
    const CDeviceIdentity fire = AddDevice(L"火灾主机", 1, 300);
    const CDeviceIdentity video = AddDevice(L"视频主机", 2, 300);
    const CDeviceIdentity child = AddDevice(L"探测器");
    Link(fire, CDeviceIdentity(), L"", 3);
    Link(video, CDeviceIdentity(), L"", 5);
    Link(child, fire, L"", 7);
    CRelationDeviceIndex index;
    index.Read(db());
    std::vector<CDevice> everyDevice;
    CDeviceUtil::GetAllDevices(everyDevice);
    const std::vector<CDevice> tops = index.LinkedOn(CDeviceIdentity(), L"");
    EXPECT_EQ(tops.size(), 2u);
    EXPECT_EQ(CDeviceUtil::GetMaxChildOrderInList(CDeviceIdentity(), L"", tops),
              CDeviceUtil::GetMaxChildOrderInList(CDeviceIdentity(), L"", everyDevice));
    EXPECT_EQ(CDeviceUtil::GetMaxChildOrderInList(CDeviceIdentity(), L"", tops), 5);
}
