// Loops and links read and written in the device entities, the device a
// child is fed from, the sequences on a loop and the clean-up of links whose
// parent is gone.
#include "DeviceDrawingTestSupport.h"

#include "appcommon/CDeviceUtil.h"
#include "appcommon/CFasUtil.h"
#include "appcommon/CHeldDeviceLinks.h"
#include "host/database/UndoHistory.h"
#include "host/editor/DocumentManager.h"

#include <fstream>
#include <functional>

namespace {

// The clean-up reports its count even when it removed nothing, so tests that expect no removal
// compare with this whole line.
const std::wstring kNothingCleaned = L"\n系统自动清理了0条无效连接信息(一般是由于连接关系的设备实体被删除)!";

std::vector<CDevice> AllDevices()
{
    std::vector<CDevice> devices;
    CDeviceUtil::GetAllDevices(devices);
    return devices;
}

// The sequences of a device's links in stored order, over all parents and loops. Comparing with a
// list of one number therefore also proves that the device has exactly one link.
std::vector<int> LinkSequences(const CDevice& device)
{
    std::vector<int> sequences;
    for (const CDeviceLink& link : device.deviceLinks)
        sequences.push_back(link.sequence);
    return sequences;
}

} // namespace

// Every test starts with one host that has the loop L1. Counts over all devices in the drawing
// include this host.
class CFasUtilLinksTest : public DeviceDrawingTest {
protected:
    void SetUp() override
    {
        DeviceDrawingTest::SetUp();
        host_ = AddDevice(L"主机", 1, CFasUtil::kFasHostType);
        AddLoop(host_, L"L1");
    }

    CDeviceIdentity host_;
};

TEST_F(CFasUtilLinksTest, PreviousDeviceIsTheSiblingWithTheHighestSequenceBelow)
{
    const CDeviceIdentity first = AddDevice(L"一");
    const CDeviceIdentity second = AddDevice(L"二");
    const CDeviceIdentity fifth = AddDevice(L"五");
    Link(first, host_, L"L1", 1);
    Link(second, host_, L"l1", 2); // loop names match ignoring case
    Link(fifth, host_, L"L1", 5);
    const std::vector<CDevice> devices = AllDevices();

    struct Case {
        int sequence;
        CDeviceIdentity expected;
    };
    // With siblings at 1, 2 and 5, a link at 3 is fed by the one at 2, and a link at 6 by the one
    // at 5. Gaps do not matter. At 1 there is nothing before it on the loop, so the host feeds it.
    for (const Case& c : {Case{3, second}, Case{2, first}, Case{6, fifth}, Case{1, host_}}) {
        CDeviceIdentity previous;
        // The child in the link is not one of the added devices. The answer depends on the parent,
        // the loop and the sequence asked for.
        CFasUtil::GetPreviousDevice(MakeLink(CDeviceIdentity(L"FFFF", 1), host_, L"L1", c.sequence), devices, previous);
        EXPECT_EQ(previous, c.expected) << c.sequence;
    }
}

TEST_F(CFasUtilLinksTest, PreviousDeviceFallsBackToTheParentAndReadsTheDrawing)
{
    const CDeviceIdentity zero = AddDevice(L"零");
    const CDeviceIdentity fifth = AddDevice(L"五");
    Link(zero, host_, L"L1", 0);
    Link(fifth, host_, L"L1", 5);
    std::vector<CDevice> devices = AllDevices();

    CDeviceIdentity previous;
    CFasUtil::GetPreviousDevice(MakeLink(CDeviceIdentity(L"FFFF", 1), host_, L"L1", 1), devices, previous);
    EXPECT_EQ(previous, host_) << "sequence 1 is fed by the parent, even with a sibling at 0";

    // Only 0 and 5 below or above 3: the sibling at 0 feeds it.
    previous = CDeviceIdentity();
    CFasUtil::GetPreviousDevice(MakeLink(CDeviceIdentity(L"FFFF", 1), host_, L"L1", 3), devices, previous);
    EXPECT_EQ(previous, zero);

    // The siblings' links come from their holders, not from the records given.
    CDevice heldZero = Held(zero);
    heldZero.deviceLinks.clear();
    Store(heldZero);
    // Only the copy in the list is changed. If the records counted, this sibling at 2 would feed
    // the link at 3, and the expected host would not come out.
    for (CDevice& device : devices)
        if (device.identity == fifth)
            device.deviceLinks.front().sequence = 2;
    // Cleared first, so that a result left from the call before cannot pass for a new one.
    previous = CDeviceIdentity();
    CFasUtil::GetPreviousDevice(MakeLink(CDeviceIdentity(L"FFFF", 1), host_, L"L1", 3), devices, previous);
    EXPECT_EQ(previous, host_) << "the only sibling left in the drawing sits at 5";
}

TEST_F(CFasUtilLinksTest, AWalkReadsTheHoldersOnceForEveryLink)
{
    AddLoop(host_, L"L2");
    const CDeviceIdentity a = AddDevice(L"甲");
    const CDeviceIdentity b = AddDevice(L"乙");
    const CDeviceIdentity c = AddDevice(L"丙");
    const CDeviceIdentity d = AddDevice(L"丁");
    const CDeviceIdentity e = AddDevice(L"戊");
    const CDeviceIdentity f = AddDevice(L"己");
    Link(a, host_, L"L1", 1);
    Link(b, host_, L"L1", 2);
    Link(c, host_, L"L2", 1);
    Link(d, host_, L"l2", 4);
    Link(d, host_, L"L1", 3); // on both loops
    Link(e, host_, L"L1", 2); // as b, later in the list
    Link(f, host_, L"L2", -1); // no place on the loop
    // One object is built from all devices and then answers each case below, in place of the list
    // of devices used in the tests above.
    const CHeldDeviceLinks held(AllDevices());

    struct Case {
        CDeviceIdentity child;
        const wchar_t* loop;
        int sequence;
        CDeviceIdentity expected;
    };
    // On L1 two siblings share sequence 2, and a link at 3 is fed by the one that comes first in
    // the device list. On L2 a link at 4 skips the gap back to 1. The sibling at -1 feeds nothing,
    // so a link at 0 falls back to the host.
    for (const Case& k : {Case{a, L"L1", 1, host_}, Case{b, L"L1", 2, a}, Case{d, L"L1", 3, b}, Case{c, L"L2", 1, host_},
                          Case{d, L"L2", 4, c}, Case{b, L"L1", 9, d}, Case{c, L"L2", 0, host_}}) {
        CDeviceIdentity previous;
        CFasUtil::GetPreviousDevice(MakeLink(k.child, host_, k.loop, k.sequence), held, previous);
        EXPECT_EQ(previous, k.expected) << k.loop << " " << k.sequence;
    }
    std::vector<int> sequences;
    // The children of a loop come in ascending sequence, whatever the case of the loop name. In
    // device order the same links would read 1, 2, 3, 2.
    for (const CDeviceLink& link : held.ChildLinks(host_, L"l1"))
        sequences.push_back(link.sequence);
    EXPECT_EQ(sequences, (std::vector<int>{1, 2, 2, 3}));
}

TEST_F(CFasUtilLinksTest, LinksOfOneDeviceAreReadAndWrittenInItsHolder)
{
    const CDeviceIdentity child = AddDevice(L"子");
    const CDeviceIdentity other = AddDevice(L"其他");
    // AddLink does not look for an existing link, so the child ends up with two links to the same
    // parent and loop, at 1 and 4.
    CFasUtil::AddLink(MakeLink(child, host_, L"L1", 1));
    CFasUtil::AddLink(MakeLink(child, host_, L"l1", 4)); // a duplicate, on purpose
    CFasUtil::AddLink(MakeLink(child, other, L"", 1));
    CFasUtil::AddLink(MakeLink(child, host_, L"L2", 1));
    std::vector<CDeviceLink> links;
    ASSERT_TRUE(CFasUtil::GetDeviceLinks(child, links));
    EXPECT_EQ(links.size(), 4u);

    // Every duplicate goes, whatever its sequence; the other loops stay.
    CFasUtil::RemoveLink(MakeLink(child, host_, L"L1", 9));
    ASSERT_TRUE(CFasUtil::GetDeviceLinks(child, links));
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0].parentDeviceIdentity, other);
    EXPECT_EQ(links[1].parentSubDeviceName, L"L2");

    // A device that is not there: false, nothing touched, nothing stored.
    const CDeviceIdentity missing(child.GetEntityHandle(), 2);
    EXPECT_FALSE(CFasUtil::GetDeviceLinks(missing, links));
    // The list still has the two links of the last successful call, which shows that a failed read
    // does not clear its output.
    EXPECT_EQ(links.size(), 2u);
    EXPECT_FALSE(CFasUtil::SetDeviceLinks(missing, links));
    // Adding a link to a missing device must not create that device: the host, the child and the
    // other one remain the only three.
    CFasUtil::AddLink(MakeLink(missing, host_, L"L1", 1));
    EXPECT_EQ(AllDevices().size(), 3u);
}

TEST_F(CFasUtilLinksTest, HoldersOnLockedLayersAreReadButNotWritten)
{
    const CDeviceIdentity locked = AddDevice(L"锁定", 1, 2, {}, L"锁定层");
    // The link has to be stored before the layer is locked, because afterwards the holder refuses
    // to be written.
    Link(locked, host_, L"L1", 1);
    LockLayer(L"锁定层");
    std::vector<CDeviceLink> links;
    ASSERT_TRUE(CFasUtil::GetDeviceLinks(locked, links));
    // Writing an empty list would delete the link. The call reports failure, and the check at the
    // end finds the link still in place.
    EXPECT_FALSE(CFasUtil::SetDeviceLinks(locked, {}));
    std::vector<CDeviceLoop> loops;
    ASSERT_TRUE(CFasUtil::GetDeviceLoops(locked, loops));
    EXPECT_FALSE(CFasUtil::SetDeviceLoops(locked, {CDeviceLoop()}));
    EXPECT_EQ(Held(locked).deviceLinks.size(), 1u);
}

TEST_F(CFasUtilLinksTest, LoopsOfTheFasHostsAreListed)
{
    AddLoop(host_, L"L2");
    const CDeviceIdentity box = AddDevice(L"模块箱", 1, CFasUtil::kFasModuleBoxType);
    // A loop on a module box, which must not appear in the list although it is stored like the
    // host's loops.
    AddLoop(box, L"箱回路");
    std::vector<CDeviceLoop> loops;
    CFasUtil::GetAllLoops(loops);
    ASSERT_EQ(loops.size(), 2u) << "loops of devices that are no FAS hosts are left out";
    EXPECT_EQ(loops[0].deviceIdentity, host_);
    EXPECT_EQ(loops[0].name, L"L1");
    EXPECT_EQ(loops[1].name, L"L2");
    EXPECT_EQ(loops[1].type, L"");

    CDeviceLoop renamed = loops[1];
    renamed.name = L"L9";
    renamed.type = L"总线";
    // Setting loops replaces the whole list: the box's earlier loop is gone, and the renamed one
    // is the only one read back.
    ASSERT_TRUE(CFasUtil::SetDeviceLoops(box, {renamed}));
    ASSERT_TRUE(CFasUtil::GetDeviceLoops(box, loops));
    ASSERT_EQ(loops.size(), 1u);
    EXPECT_EQ(loops[0], renamed);
    // The box exists, but it holds no fifth device, so there is nothing to read loops from.
    EXPECT_FALSE(CFasUtil::GetDeviceLoops(CDeviceIdentity(box.GetEntityHandle(), 5), loops));
}

TEST_F(CFasUtilLinksTest, HighestSequenceOnALoop)
{
    const CDeviceIdentity a = AddDevice(L"a");
    const CDeviceIdentity b = AddDevice(L"b");
    const CDeviceIdentity c = AddDevice(L"c");
    Link(a, host_, L"L1", 1);
    // The two ways of counting part here. Read from the drawing, this device counts with its first
    // link at 1 and the maximum is 4; read from the records, its link at 9 counts as well.
    Link(a, host_, L"L1", 9); // a second link: only the first counts in the drawing
    Link(b, host_, L"l1", 4);
    Link(c, host_, L"L1", 2);
    EXPECT_EQ(CDeviceUtil::GetMaxChildOrder(host_.ToString(), L"L1"), 4);
    // A loop without children gives 0, so one more than the maximum is 1 for the first child.
    EXPECT_EQ(CDeviceUtil::GetMaxChildOrder(host_.ToString(), L"L2"), 0);
    EXPECT_EQ(CDeviceUtil::GetMaxChildOrderInList(host_, L"L1", AllDevices()), 9) << "every link of the records";
    EXPECT_EQ(CDeviceUtil::GetMaxChildOrderInList(host_, L"L2", AllDevices()), 0);
}

TEST_F(CFasUtilLinksTest, ReorderingByNumberPutsNumberedDevicesFirst)
{
    const CDeviceIdentity plainFirst = AddDevice(L"甲");
    const CDeviceIdentity plainSecond = AddDevice(L"乙");
    const CDeviceIdentity two = AddDevice(L"二");
    const CDeviceIdentity one = AddDevice(L"一");
    const CDeviceIdentity oneSuffixed = AddDevice(L"一b");
    const CDeviceIdentity custom = AddDevice(L"自定义");
    // Devices without a number are ordered by their identity text, so the expected order below
    // rests on this comparison.
    ASSERT_LT(plainFirst.ToString(), plainSecond.ToString()) << "handles of one length, made in order";
    // Sets a number by reading the device from the drawing, changing the copy and storing it
    // again; the copy alone would have no effect.
    const auto number = [&](const CDeviceIdentity& device, CDeviceNumber value) {
        CDevice held = Held(device);
        held.number = value;
        Store(held);
    };
    // Prefixes compare without regard to case. Otherwise "YG" 2 would come before "yg" 1. Where
    // the prefix and the number are equal, the suffix decides, so B comes before c.
    number(two, CDeviceNumber(L"YG", 2, 3, L""));
    number(one, CDeviceNumber(L"yg", 1, 3, L"c"));
    number(oneSuffixed, CDeviceNumber(L"YG", 1, 3, L"B"));
    CDeviceNumber text(L"A-12", 0, 0, L"");
    text.SetCustom();
    number(custom, text);
    // The sequences start at 20 and go down to 15, so none of them is already the value expected
    // after the reorder.
    int sequence = 20;
    for (const CDeviceIdentity& device : {plainSecond, plainFirst, two, one, oneSuffixed, custom})
        Link(device, host_, L"L1", sequence--);
    const CDeviceIdentity elsewhere = AddDevice(L"别处");
    Link(elsewhere, host_, L"L2", 7);

    // The loop is named in lower case and still finds the links stored under L1.
    CDeviceUtil::ReorderLoopByNumber(host_, L"l1");
    int expected = 1;
    // The new sequences run from 1 to 6 without gaps: the custom number first, then the numbered
    // devices, then those without a number.
    for (const CDeviceIdentity& device : {custom, oneSuffixed, one, two, plainFirst, plainSecond})
        EXPECT_EQ(LinkSequences(Held(device)), std::vector<int>{expected++}) << Held(device).Name;
    // The link on the other loop keeps its 7, as only the named loop is renumbered.
    EXPECT_EQ(LinkSequences(Held(elsewhere)), std::vector<int>{7});
}

TEST_F(CFasUtilLinksTest, CleanUpWithNothingInvalidRemovesNothing)
{
    const CDeviceIdentity child = AddDevice(L"子");
    // A link without a parent is a valid entry of its own and must not be taken for one whose
    // parent has vanished.
    Link(child, CDeviceIdentity());
    Link(child, host_, L"L1", 1);
    Link(child, host_, L"没有的回路", 2); // the parent is there: valid here
    // The capture has to exist before the clean-up runs, since it collects what is printed
    // meanwhile.
    const CommandLineCapture output;
    CFasUtil::CleanInvalidLinks();
    EXPECT_EQ(output.Text(), kNothingCleaned);
    EXPECT_EQ(Held(child).deviceLinks.size(), 3u);
}

TEST_F(CFasUtilLinksTest, CleanUpRemovesTheLinksOfAnErasedParent)
{
    const CDeviceIdentity parent = AddDevice(L"父");
    const CDeviceIdentity child = AddDevice(L"子");
    Link(child, CDeviceIdentity());
    Link(child, parent, L"", 1);
    Link(child, host_, L"L1", 1);
    // One entity that holds two devices. They share a handle and differ only in their index, 1 and
    // 2.
    const std::wstring room = AddRoom({L"室一", L"室二"});
    Link(CDeviceIdentity(room, 1), parent, L"L1", 1);
    Link(CDeviceIdentity(room, 2), parent, L"L1", 2);
    Link(CDeviceIdentity(room, 2), CDeviceIdentity(room, 1), L"", 1); // a sibling in the same holder
    Erase(parent);

    const CommandLineCapture output;
    CFasUtil::CleanInvalidLinks();
    // Three links pointed to the erased parent: one from the child and one from each of the two
    // devices in the room.
    EXPECT_EQ(output.Text(), L"\n系统自动清理了3条无效连接信息(一般是由于连接关系的设备实体被删除)!");
    const CDevice kept = Held(child);
    // The link without a parent and the link to the host survive in their old order.
    ASSERT_EQ(kept.deviceLinks.size(), 2u);
    EXPECT_TRUE(kept.deviceLinks[0].HasNoParent());
    EXPECT_EQ(kept.deviceLinks[1].parentDeviceIdentity, host_);
    EXPECT_TRUE(Held(CDeviceIdentity(room, 1)).deviceLinks.empty());
    // The link to the sibling in the same entity stays, since that parent still exists. Only the
    // other link of this device goes.
    EXPECT_EQ(Held(CDeviceIdentity(room, 2)).deviceLinks.size(), 1u);
}

TEST_F(CFasUtilLinksTest, CleanUpCountsOnlyLinksRemovedFromHoldersWrittenBack)
{
    const CDeviceIdentity parent = AddDevice(L"父");
    const CDeviceIdentity locked = AddDevice(L"锁定", 1, 2, {}, L"锁定层");
    const CDeviceIdentity open = AddDevice(L"开放");
    // Both links are stored while the layer is still open to writing. After the lock, only the
    // second device can lose its link.
    Link(locked, parent, L"", 1);
    Link(open, parent, L"", 1);
    LockLayer(L"锁定层");
    Erase(parent);

    const CommandLineCapture output;
    CFasUtil::CleanInvalidLinks();
    EXPECT_EQ(output.Text(), L"\n系统自动清理了1条无效连接信息(一般是由于连接关系的设备实体被删除)!")
        << "the locked holder keeps its link, is not counted and starts no further pass";
    EXPECT_EQ(Held(locked).deviceLinks.size(), 1u);
    EXPECT_TRUE(Held(open).deviceLinks.empty());
}

// A parent erased, or a device taken out of its cabinet, by a step the user
// can still undo keeps its children's links, so that undoing the step gives
// back the design as it was; once no undo can bring the parent back, the
// links go.
TEST_F(CFasUtilLinksTest, CleanUpLeavesTheLinksOfAParentThatUndoCanBringBack)
{
    const CDeviceIdentity parent = AddDevice(L"父");
    const CDeviceIdentity child = AddDevice(L"子");
    Link(child, parent, L"", 1);
    const std::wstring cabinet = AddRoom({L"录像机", L"配线架"});
    // The second device of the cabinet. It can disappear while the entity with its handle stays in
    // the drawing.
    const CDeviceIdentity taken(cabinet, 2);
    const CDeviceIdentity below = AddDevice(L"插座");
    Link(below, taken, L"L1", 1);
    const CDeviceIdentity lost = AddDevice(L"失去");
    const CDeviceIdentity orphan = AddDevice(L"孤儿");
    Link(orphan, lost, L"", 1);
    unlock(); // what was laid out is one step
    // Each step in a lock of its own, as the panel and the commands take it.
    const auto step = [&](const std::function<void()>& edit) {
        // A failed ASSERT returns from this lambda only, so the edit is skipped but the test body
        // goes on.
        ASSERT_EQ(cad::DocumentManager::instance().lockDocument(doc_), cad::Status::ok);
        edit();
        unlock();
    };
    // The erased parent and the change to the cabinet fall into one step, so a single undo must
    // bring back both of them.
    step([&] {
        Erase(parent);
        std::vector<CDevice> devices;
        ASSERT_TRUE(OstrelDeviceCollection::GetDevices(taken.GetObjectId(), devices));
        // Removes the last device from the cabinet's list, the one at index 2. The entity itself
        // is not erased.
        devices.pop_back();
        ASSERT_TRUE(OstrelDeviceCollection::SetDevices(taken.GetObjectId(), devices));
        // Erased where nothing records: no undo brings it back.
        db()->undoHistory().suspend();
        Erase(lost);
        // Recording must be on again before the next edits, or they could not be undone either.
        db()->undoHistory().resume();
    });
    // As the relation panel cleans up: in a lock, recording nothing.
    const auto cleanUp = [&] {
        const CommandLineCapture output;
        step([&] {
            // With recording suspended the clean-up leaves no step of its own. Otherwise the undo
            // further down would take back the clean-up instead of the erasing.
            db()->undoHistory().suspend();
            CFasUtil::CleanInvalidLinks();
            db()->undoHistory().resume();
        });
        return output.Text();
    };
    const auto history = [&](const std::function<void(cad::UndoHistory&)>& use) {
        doc_->pushLock(cad::DocLockMode::autoWrite); // as U holds the drawing
        use(db()->undoHistory());
        doc_->popLock();
    };

    EXPECT_EQ(cleanUp(), L"\n系统自动清理了1条无效连接信息(一般是由于连接关系的设备实体被删除)!")
        << "only the link of the parent no undo brings back";
    EXPECT_TRUE(Held(orphan).deviceLinks.empty());
    // A second run finds nothing more. The two links whose parents an undo can restore are kept,
    // and they are not counted.
    EXPECT_EQ(cleanUp(), kNothingCleaned);
    EXPECT_EQ(Held(child).deviceLinks.size(), 1u);
    EXPECT_EQ(Held(below).deviceLinks.size(), 1u);
    // One undo restores the parent entity and the device in the cabinet, and the links that were
    // kept point to them again at once.
    history([](cad::UndoHistory& undo) { EXPECT_TRUE(undo.undo()); });
    EXPECT_TRUE(parent.Exists());
    EXPECT_TRUE(taken.Exists());
    EXPECT_EQ(Held(child).deviceLinks.at(0).parentDeviceIdentity, parent);
    EXPECT_EQ(Held(below).deviceLinks.at(0).parentDeviceIdentity, taken);

    // The redo takes both parents away again, and clearing the history removes the last way to get
    // them back. The next clean-up therefore removes both links.
    history([](cad::UndoHistory& undo) {
        EXPECT_TRUE(undo.redo());
        undo.clear();
    });
    EXPECT_EQ(cleanUp(), L"\n系统自动清理了2条无效连接信息(一般是由于连接关系的设备实体被删除)!");
    EXPECT_TRUE(Held(child).deviceLinks.empty());
    EXPECT_TRUE(Held(below).deviceLinks.empty());
}

TEST_F(CFasUtilLinksTest, PortConfigurationBesideTheDrawing)
{
    // The process id in the folder name keeps test runs going on at the same time from sharing
    // files.
    const auto folder = std::filesystem::temp_directory_path() / ("fas-ports-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "FAS模块端口配置.dat", std::ios::binary)
        << "\xEF\xBB\xBF[FasMkDeviceDiDo]\r\n模块=2,1,0\r\n感烟探测器=2,1\r\n手报=2,,1\r\n声光=0,3,1,\r\n"
           "模块=9,9,9\r\n输入模块=x,4,5\r\n=1,2,3\r\n";
    // An entry from before the call must not survive. The map has to be emptied even if no
    // configuration is found.
    std::map<std::wstring, CDiDoCount> counts{{L"stale", CDiDoCount()}};

    doc_->setFileName(L"Drawing1.dwg", false);
    CFasUtil::LoadFasMkDeviceDiDo(counts);
    EXPECT_TRUE(counts.empty()) << "a drawing without a folder has no configuration";

    // The configuration is looked up in the folder of the drawing, so a full path is set in place
    // of the bare file name.
    doc_->setFileName(cad::fromUtf8((folder / "一层.dwg").string()), true);
    CFasUtil::LoadFasMkDeviceDiDo(counts);
    // The size is checked before the lookups below, because indexing a map adds a missing key.
    // Lines with only two values, with a gap in the middle or with an empty key yield no entry,
    // which leaves three.
    ASSERT_EQ(counts.size(), 3u);
    EXPECT_EQ(counts[L"模块"].m_nDI, 2) << "the first entry of a key wins";
    EXPECT_EQ(counts[L"模块"].m_nDO, 1);
    EXPECT_EQ(counts[L"模块"].m_nGround, 0);
    EXPECT_EQ(counts[L"声光"].m_nDO, 3) << "an empty last piece is dropped";
    EXPECT_EQ(counts[L"输入模块"].m_nDI, 0) << "no number reads 0";
    // The first value "x" reads as 0 without spoiling the line: the values after it still arrive
    // in their places.
    EXPECT_EQ(counts[L"输入模块"].m_nGround, 5);
    std::filesystem::remove_all(folder);
}

TEST_F(CFasUtilLinksTest, EntityCentreMovesOntoThePoint)
{
    const cad::ObjectId circle = add(new cad::Circle({5, 5, 0}, cad::Vector3d::kZAxis, 2.0));
    // The centre goes from (5, 5) to (-10, 20), a shift of (-15, 15). The point given is the
    // target, not the displacement.
    CFasUtil::MoveEntityCenterTo(circle, {-10, 20, 0});
    cad::ObjectGuard<cad::Circle> moved(circle, cad::OpenMode::forRead);
    EXPECT_TRUE(moved->center().isEqualTo({-10, 20, 0}));
}
