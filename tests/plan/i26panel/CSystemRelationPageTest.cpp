// The system relation page: the tree it builds from the device records, the
// branches it keeps open, the link checks and its commands.

#include "PanelTestSupport.h"

#include "appcommon/CDeviceUtil.h"
#include "appcommon/CFasUtil.h"
#include "entities/device/OstrelDeviceCollection.h"
#include "entities/device/OstrelRdJiGui.h"
#include "host/editor/CommandLine.h"
#include "host/database/UndoHistory.h"
#include "host/platform/Refusals.h"
#include "host/ui/Keys.h"

#include <algorithm>
#include <functional>
#include <optional>

namespace {

// The tests act on the page mostly through scripts on control 578, its tree, and read the outcome
// from three places: the rows shown, the device records held by the drawing and the command line
// transcript. A row is addressed by the texts on its path, so a changed name or number changes the
// path too.
class CSystemRelationPageTest : public PanelTest {
protected:
    // A FAS host at the top with loops L1 and L2: B (order 1) and A (order 2)
    // on L1, C hung on it directly; a BAS device at the top of BAS; D linked
    // nowhere.
    void LayOutFasTree()
    {
        // The host is linked with an empty parent, which places it at the top of its sub-system.
        // Without that link neither it nor anything below it would be shown.
        host_ = AddDevice(L"主机", 1, CFasUtil::kFasHostType);
        Link(host_, CDeviceIdentity());
        AddLoop(host_, L"L1");
        AddLoop(host_, L"L2");
        a_ = AddDevice(L"A");
        b_ = AddDevice(L"B");
        c_ = AddDevice(L"C");
        Link(a_, host_, L"L1", 2);
        // The loop is written l1 here but L1 on the host, so the tests that list B below L1 also
        // cover matching without case. Order 1 puts B before A, although A was added first.
        Link(b_, host_, L"l1", 1);
        Link(c_, host_);
        bas_ = AddDevice(L"DDC", 2, 502);
        Link(bas_, CDeviceIdentity());
        // Its identity is not kept, because only its absence from the row count matters.
        AddDevice(L"D");
    }
    std::wstring HostPath() const { return L"FAS/" + Label(L"主机", host_); }

    CDeviceIdentity host_, a_, b_, c_, bas_;
};

} // namespace

TEST_F(CSystemRelationPageTest, ShowsTheFourteenSubSystemsWithTopDevicesLoopsAndChildren)
{
    // Passing false leaves the tree unbuilt. Tests that need rows at once call OpenPage without an
    // argument.
    OpenPage(false);
    EXPECT_EQ(Tree().count(), 0) << "built when first shown, not when made";
    sheet_.Page().paint(canvas_);
    EXPECT_EQ(ChildrenOf(L""), (std::vector<std::wstring>{L"FAS", L"BAS", L"PDS", L"广播", L"视频监控", L"综合显示", L"票务",
                                                          L"公务专用电话", L"时钟", L"门禁", L"入侵报警", L"查询", L"求助",
                                                          L"地铁AFC"}));
    EXPECT_EQ(Tree().count(), 14) << "a drawing without devices";

    // The devices are added behind a tree already built, so the rows checked below can only come
    // from the second build.
    LayOutFasTree();
    sheet_.RefreshSystemRelationPage();
    EXPECT_EQ(Tree().count(), 0) << "a drawing activated: built again when next used";
    sheet_.Page().paint(canvas_);
    EXPECT_EQ(ChildrenOf(HostPath()), (std::vector<std::wstring>{L"L1", L"L2", Label(L"C", c_)}));
    EXPECT_EQ(ChildrenOf(HostPath() + L"/L1"), (std::vector<std::wstring>{Label(L"B", b_), Label(L"A", a_)}));
    EXPECT_EQ(ChildrenOf(L"BAS"), (std::vector<std::wstring>{Label(L"DDC", bas_)}));
    // The seven are the host, L1, L2, C, B, A and DDC; the fourteen are the sub-system rows, there
    // with or without devices.
    EXPECT_EQ(Tree().count(), 14 + 7) << "D, linked nowhere, is not shown";

    struct Case {
        std::wstring path;
        int image;
        std::uint64_t value;
        std::wstring record;
    };
    // A device row carries the old id as its value and the identity as its text. A loop row
    // carries those of its owner, so only the image, 6 against 2, tells the two kinds apart in
    // this table. A sub-system row has its number and no text.
    const auto oldId = [](const CDeviceIdentity& d) { return static_cast<std::uint64_t>(d.GetOldId()); };
    for (const Case& c : {Case{L"FAS", 0, 1, L""}, Case{L"BAS", 0, 2, L""},
                          Case{HostPath(), 2, oldId(host_), host_.ToString()},
                          Case{HostPath() + L"/L1", 6, oldId(host_), host_.ToString()},
                          Case{HostPath() + L"/L1/" + Label(L"A", a_), 2, oldId(a_), a_.ToString()}}) {
        const cad::TreeItem item = Tree().findPath(c.path);
        ASSERT_NE(item, 0u) << c.path;
        int image = -1, selected = -1;
        Tree().itemImage(item, image, selected);
        EXPECT_EQ(image, c.image) << c.path;
        // The selected image is the one after the normal image: 2 gives 3 for a device and 6 gives
        // 7 for a loop.
        EXPECT_EQ(selected, c.image + 1) << c.path;
        EXPECT_EQ(Tree().GetItemRecord(item).m_nValue, c.value) << c.path;
        EXPECT_EQ(Tree().GetItemRecord(item).m_strText, c.record) << c.path;
    }
}

// The panel is shown from the module's start in a host without windows, so
// its tree is built when first used: drawn, or its tree focused by a
// script's first action on it. Changes before that build nothing; a drawing
// activated empties it again until the next use, which opens the branches
// that were open.
TEST_F(CSystemRelationPageTest, AWaitingTreeIsBuiltByItsFirstUseOnly)
{
    LayOutFasTree();
    CSystemRelationPage& page = OpenPage(false);
    // Both update calls must leave an unbuilt tree alone; if either built it, the count of 0 below
    // would fail.
    page.UpdateTree(); // as a command that changed devices asks
    const CDeviceIdentity e = AddDevice(L"E");
    Link(e, host_, L"L2", 1);
    page.UpdateIfStale(); // as the end of a command asks
    EXPECT_EQ(Tree().count(), 0);
    // The path can be found only once the tree has rows, so this action has to build it first. E,
    // linked after the page was made, is included because the build reads the drawing as it is
    // now.
    RunSheetBlock(L"tree 578 expand " + HostPath() + L"\n");
    EXPECT_EQ(ChildrenOf(HostPath() + L"/L2"), std::vector<std::wstring>{Label(L"E", e)});

    sheet_.RefreshSystemRelationPage();
    EXPECT_EQ(Tree().count(), 0);
    RunSheetBlock(L"tree 578 select " + HostPath() + L"/L2/" + Label(L"E", e) + L"\n");
    EXPECT_TRUE(Tree().isExpanded(Tree().findPath(HostPath())));
    // A script action that cannot be done is counted rather than ending the test, so the count has
    // to be checked at the end.
    EXPECT_EQ(cad::UiDriver::current().failures(), 0);
}

TEST_F(CSystemRelationPageTest, RebuildsReopenTheBranchesThatWereOpen)
{
    // The key takes the low 32 bits of the value as a signed number, then the text: 0x100000005
    // becomes 5 and 0xFFFFFFFF becomes -1. Values that differ only above those bits share a key
    // when their texts are equal.
    EXPECT_EQ(CSystemRelationPage::ExpansionKey(0x100000005ull, L"L1"), L"5-L1");
    EXPECT_EQ(CSystemRelationPage::ExpansionKey(0xFFFFFFFFull, L"FAS"), L"-1-FAS");

    LayOutFasTree();
    CSystemRelationPage& page = OpenPage();
    for (const std::wstring& path : {std::wstring(L"FAS"), HostPath(), HostPath() + L"/L1"})
        Tree().expand(Tree().findPath(path));
    page.RefreshTree();
    // The sub-system row has value 1 and text FAS, hence 1-FAS. One key for each branch opened
    // above makes three.
    EXPECT_TRUE(page.ExpandedKeys().count(L"1-FAS"));
    EXPECT_EQ(page.ExpandedKeys().size(), 3u);
    for (const std::wstring& path : {std::wstring(L"FAS"), HostPath(), HostPath() + L"/L1"})
        EXPECT_TRUE(Tree().isExpanded(Tree().findPath(path))) << path;
    // A branch never opened stays closed, so the rebuild does not simply open everything.
    EXPECT_FALSE(Tree().isExpanded(Tree().findPath(L"BAS")));

    // A loop renamed comes back closed; the other branches stay open.
    RunSheetBlock(L"tree 578 rclick " + HostPath() + L"/L1 -> 修改回路\n[dialog 295]\nset 434 = 新回路\npress ok\n[end]\n");
    // The row text is part of the key, so the new loop name matches no remembered key, while the
    // host keeps its own.
    EXPECT_FALSE(Tree().isExpanded(Tree().findPath(HostPath() + L"/新回路")));
    EXPECT_TRUE(Tree().isExpanded(Tree().findPath(HostPath())));
    // The rename reaches the links as well as the loop: both children are still listed in order, B
    // included, whose link was written l1.
    EXPECT_EQ(ChildrenOf(HostPath() + L"/新回路"), (std::vector<std::wstring>{Label(L"B", b_), Label(L"A", a_)}));
    EXPECT_EQ(cad::UiDriver::current().failures(), 0);
}

TEST_F(CSystemRelationPageTest, LinkCheckRefusesTheParentItselfAnExistingLinkAndCycles)
{
    // With E hung on A the chain is host, A, E, which gives the cycle cases one ancestor directly
    // above the parent and one two levels up.
    LayOutFasTree();
    const CDeviceIdentity d = AddDevice(L"E");
    Link(d, a_);
    std::vector<CDevice> devices;
    CDeviceUtil::GetAllDevices(devices);
    // Returns a pointer into devices, so that list must not change while the check runs. An
    // identity not in the list, such as the empty parent, gives null.
    const auto find = [&](const CDeviceIdentity& identity) -> const CDevice* {
        const auto found = std::find_if(devices.begin(), devices.end(),
                                        [&](const CDevice& device) { return device.identity == identity; });
        return found == devices.end() ? nullptr : &*found;
    };
    struct Case {
        CDeviceIdentity parent, child;
        bool allowed;
        const wchar_t* message;
    };
    // The last two cases show what stays allowed: B may hang below C although it is on L1, because
    // its link there has another parent, and A may be put at the top because it has no link
    // without a parent yet.
    const Case cases[] = {
        {a_, a_, false, L"不能和父设备为同一设备."},
        {host_, b_, false, L"和父设备已经存在连接关系."},      // on L1 already, asked for another loop
        {CDeviceIdentity(), host_, false, L"和父设备已经存在连接关系."}, // at the top twice
        {d, host_, false, L"连接关系不能成环"},                 // the host above A above E
        {a_, host_, false, L"连接关系不能成环"},
        {c_, b_, true, L""},
        {CDeviceIdentity(), a_, true, L""},
    };
    for (const Case& c : cases) {
        // Cleared for each case; otherwise a message printed by an earlier one would satisfy this
        // one.
        cad::CommandLine::instance().clearTranscript();
        EXPECT_EQ(CSystemRelationPage::CanLinkDevice(c.parent, CSystemRelationPage::AncestorsOf(c.parent, find),
                                                     Held(c.child)),
                  c.allowed)
            << c.parent.ToString() << " " << c.child.ToString();
        if (*c.message) {
            EXPECT_TRUE(printed(std::wstring(L"选择的设备(") + c.child.ToString() + L")")) << c.message;
        }
        // Checked in both directions: a refusal names the child, and an allowed link prints no
        // such line.
        EXPECT_EQ(transcript().find(L"选择的设备") != std::wstring::npos, *c.message != 0) << c.message;
        EXPECT_TRUE(printed(c.message)) << c.message;
    }
}

TEST_F(CSystemRelationPageTest, LinksPickedAndWindowSelectedDevicesInOrder)
{
    LayOutFasTree();
    // E, F, G and the camera lie between x 100 and 120 at y 0, all inside the window from 95,-5 to
    // 125,5 used below. What is left out is therefore left out for other reasons than its
    // position.
    const CDeviceIdentity e = AddDevice(L"E", 1, 2, {100, 0, 0});
    const CDeviceIdentity f = AddDevice(L"F", 1, 2, {110, 0, 0});
    const CDeviceIdentity video = AddDevice(L"摄像机", 5, 2005, {120, 0, 0});
    const CDeviceIdentity pair = AddDevice(L"G", 1, 2, {115, 0, 0});
    std::vector<CDevice> held;
    ASSERT_TRUE(OstrelDeviceCollection::GetDevices(pair.GetObjectId(), held));
    // The entity now holds two devices, G and H, so a selection of it does not say which one is
    // meant.
    held.push_back(held.front());
    held.back().Name = L"H";
    ASSERT_TRUE(OstrelDeviceCollection::SetDevices(pair.GetObjectId(), held));
    OpenPage();
    unlock(); // the page locks the drawing itself
    // Picking: A is on L1 already (refused), then E and F after the highest order.
    RunSheetBlock(L"tree 578 rclick " + HostPath() + L"/L1 -> 添加设备\nP\n#" + a_.GetEntityHandle() + L"\n#" +
                  e.GetEntityHandle() + L"\n#" + f.GetEntityHandle() + L"\n\n[resume]\n");
    EXPECT_EQ(ChildrenOf(HostPath() + L"/L1"),
              (std::vector<std::wstring>{Label(L"B", b_), Label(L"A", a_), Label(L"E", e), Label(L"F", f)}));
    // A holds the highest order on L1, which is 2, so E takes 3 and F takes 4. The refused pick of
    // A uses up no order.
    EXPECT_EQ(Held(f).deviceLinks.back().sequence, 4);
    EXPECT_TRUE(printed(L"和父设备已经存在连接关系."));

    // A window on the sub-system: the camera is of another sub-system, left
    // out by the window; the entity of two devices is refused.
    cad::Refusals::reset();
    RunSheetBlock(L"tree 578 rclick FAS -> 连接子设备\nS\nw 95,-5 125,5\n\n[resume]\n");
    // E and F are on L1 already and are still accepted here: a link at the top has no parent and
    // so is no repeat of the link to the host.
    EXPECT_EQ(ChildrenOf(L"FAS"),
              (std::vector<std::wstring>{Label(L"主机", host_), Label(L"E", e), Label(L"F", f)}));
    EXPECT_TRUE(printed(L"设备\"(未编号" + video.ToString() + L")\"与父设备子系统不同, 不会被添加连接关系."));
    EXPECT_TRUE(printed(L"设备自定义实体(" + pair.GetEntityHandle() + L")包含了多个设备("));
    // Only the entity of two devices counts as a refusal; the camera gets a message but no count.
    EXPECT_EQ(cad::Refusals::count(), 1);
    cad::Refusals::reset();
    EXPECT_EQ(cad::UiDriver::current().failures(), 0);
}

TEST_F(CSystemRelationPageTest, DeletesLoopsLinksAndSortsChildren)
{
    LayOutFasTree();
    OpenPage();
    unlock();
    // Answering no must leave the loop, so that the same command can be run again below with yes.
    RunSheetBlock(L"tree 578 rclick " + HostPath() + L"/L1 -> 删除回路\n[message] press no\n");
    EXPECT_TRUE(Shows(HostPath() + L"/L1"));
    RunSheetBlock(L"tree 578 rclick " + HostPath() + L"/L1 -> 删除回路\n[message] press yes\n");
    EXPECT_EQ(ChildrenOf(HostPath()), (std::vector<std::wstring>{L"L2", Label(L"C", c_)}));
    // Deleting the loop also removes the links of the devices on it. A had no other link, so its
    // list is empty, and the host goes from two loops to one.
    EXPECT_TRUE(Held(a_).deviceLinks.empty());
    EXPECT_EQ(Held(host_).subDevices.size(), 1u);

    // The Delete key on a top device removes its root link.
    RunSheetBlock(L"tree 578 select BAS/" + Label(L"DDC", bas_) + L"\nkey 578 Delete\n[message] press yes\n");
    EXPECT_TRUE(ChildrenOf(L"BAS").empty());
    EXPECT_FALSE(Held(bas_).HasLinkWithoutParent());

    // Children ordered by number: C2 before C10.
    cad::DocumentManager::instance().lockDocument(doc_);
    CDevice c = Held(c_);
    c.number = CDeviceNumber(L"C", 10, 0, L"");
    Store(c);
    const CDeviceIdentity g = AddDevice(L"G");
    CDevice gDevice = Held(g);
    gDevice.number = CDeviceNumber(L"C", 2, 0, L"");
    // Order 5 starts G behind C, so the sort has to move it for the check to pass.
    gDevice.deviceLinks.push_back(MakeLink(g, host_, L"", 5));
    Store(gDevice);
    unlock();
    RunSheetBlock(L"tree 578 rclick " + HostPath() + L" -> 子设备按编号排序\n");
    // The numbers are compared by value: as plain text C10 would come before C2. The loop row
    // keeps its place above the devices.
    EXPECT_EQ(ChildrenOf(HostPath()), (std::vector<std::wstring>{L"L2", L"G-C2", L"C-C10"}));
    // The sort writes new orders into the links, counted from 1, so the 5 given above becomes 1.
    EXPECT_EQ(Held(g).deviceLinks[0].sequence, 1);
    EXPECT_EQ(cad::UiDriver::current().failures(), 0);
}

TEST_F(CSystemRelationPageTest, RenumberIsGrayedAndTheSheetHandsEscapeAndReturnToTheCommandLine)
{
    OpenPage();
    RunSheetBlock(L"tree 578 rclick FAS -> 重新编号\n");
    EXPECT_EQ(cad::UiDriver::current().failures(), 1) << "a grayed item chooses nothing";

    cad::CommandLine& line = cad::CommandLine::instance();
    // Without a control number the key goes to the sheet; with 578, as below, it goes to the tree.
    // Both ways have to reach the command line.
    RunSheetBlock(L"key Escape\n");
    EXPECT_TRUE(sheet_.isOpen()) << "Escape never closes the sheet";
    EXPECT_TRUE(line.userBreak()) << "between commands Escape is a user break";
    RunSheetBlock(L"key 578 Return\n");
    EXPECT_TRUE(line.hasTypedText()) << "Return reaches the command line from the tree too";
    // The command line is one shared instance, so text left typed would still be there for
    // whatever uses it next.
    line.clearTypedText();
}

TEST_F(CSystemRelationPageTest, APickedCabinetLinksTheDeviceChosenInTheCabinetEditor)
{
    // The cabinet editor's dialog beside the panel's own.
    const char* source = std::getenv("WCS_SOURCE_DIR");
    // When WCS_SOURCE_DIR is not set the resources are looked for below the current directory, so
    // the test then has to run from the source root.
    const std::filesystem::path parts =
        std::filesystem::path(source ? source : ".") / "resources/OstrelWeakCurrentPlane_x64";
    // The script opens dialog 302 as well as the panel's own, so the resources of both are loaded
    // before the page is opened.
    ASSERT_TRUE(cad::Resources::instance().loadFiles(
        cad::thisModuleResources(), {parts / "OstrelWeakCurrentPlane_x64.i26panel.rc.json",
                                     parts / "OstrelWeakCurrentPlane_x64.i26cab.rc.json"}));
    LayOutFasTree();
    const cad::ObjectId cabinet =
        add(new OstrelRdJiGui(cad::Point3d(200, 0, 0), 6, 6, 20, L"机柜", cad::ObjectId(), 3.5, 0.7));
    // The mounted devices share the cabinet's handle and differ only by their sequence, 1 and 2.
    // Picking the cabinet therefore cannot tell which is meant, and the editor has to ask.
    std::vector<CDevice> mounted(2);
    for (int i = 0; i < 2; ++i) {
        mounted[i].Name = i == 0 ? L"配线架" : L"交换机";
        mounted[i].SubSystemID = 1;
        mounted[i].identity = CDeviceIdentity(cabinet.handle().toString(), i + 1);
        mounted[i].identity.SetRoomDeviceSequence(i + 1);
    }
    {
        // The write guard lives only in this block, so it is gone before the page works on the
        // cabinet.
        cad::ObjectGuard<OstrelRdJiGui> entity(cabinet, cad::OpenMode::forWrite);
        entity->SetDevices(mounted);
    }
    OpenPage();
    unlock();
    // Cancelled first: nothing linked and the picking goes on.
    RunSheetBlock(L"tree 578 rclick " + HostPath() + L"/L2 -> 添加设备\nP\n#" + cabinet.handle().toString() +
                  L"\n[dialog 302]\nclick cancel\n[end]\n#" + cabinet.handle().toString() +
                  L"\n[dialog 302]\ngrid 600 select 2,1\nclick ok\n[end]\n\n[resume]\n");
    // The second pick selects row 2 of the grid, which is mounted[1]. One row below L2 also shows
    // that the cancelled pick left nothing behind.
    EXPECT_EQ(ChildrenOf(HostPath() + L"/L2"), std::vector<std::wstring>{Label(L"交换机", mounted[1].identity)});
    EXPECT_TRUE(Held(mounted[0].identity).deviceLinks.empty());
    EXPECT_EQ(cad::UiDriver::current().failures(), 0);
}

namespace {

// Every row, each before its children: depth, text, images, record and
// whether it is open.
std::vector<std::wstring> Rows(const OstrelTreeCtrl& tree, cad::TreeItem parent = cad::TreeView::kRoot, int depth = 0)
{
    // An open FAS row reads 0|FAS|0/1|1||open: depth, text, the two images, value, an empty record
    // text and the open mark. Item handles are left out, so the rows of two different builds can
    // be compared.
    std::vector<std::wstring> rows;
    for (cad::TreeItem item : tree.children(parent)) {
        int image = -1, selected = -1;
        tree.itemImage(item, image, selected);
        const CTreeItemData record = tree.GetItemRecord(item);
        rows.push_back(std::to_wstring(depth) + L"|" + tree.itemText(item) + L"|" + std::to_wstring(image) + L"/" +
                       std::to_wstring(selected) + L"|" + std::to_wstring(record.m_nValue) + L"|" + record.m_strText +
                       (tree.isExpanded(item) ? L"|open" : L""));
        const std::vector<std::wstring> below = Rows(tree, item, depth + 1);
        rows.insert(rows.end(), below.begin(), below.end());
    }
    return rows;
}

} // namespace

// After each change the rows updated in place are those a whole rebuild
// makes (texts, images, records, open branches); rows the change does not
// touch stay the same items.
TEST_F(CSystemRelationPageTest, UpdatedRowsAreThoseARebuildMakes)
{
    LayOutFasTree();
    const CDeviceIdentity d = AddDevice(L"E");
    // P, linked nowhere, with Q linked to it; a second FAS host with R on its loop M1.
    const CDeviceIdentity p = AddDevice(L"P");
    const CDeviceIdentity q = AddDevice(L"Q");
    // Q already has its parent but is not shown, because P is linked nowhere. Putting P at the top
    // later has to bring in both rows, though Q itself does not change then.
    Link(q, p);
    const CDeviceIdentity host2 = AddDevice(L"主机2", 1, CFasUtil::kFasHostType);
    AddLoop(host2, L"M1");
    Link(AddDevice(L"R"), host2, L"M1", 1);
    CSystemRelationPage& page = OpenPage();
    for (const std::wstring& path : {std::wstring(L"FAS"), HostPath(), HostPath() + L"/L1", std::wstring(L"BAS")})
        Tree().expand(Tree().findPath(path));
    // The first update then starts from rebuilt rows with the open branches remembered, as each
    // later one does.
    page.RefreshTree();

    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // The changes build on each other, so their order matters. For example, the second host is
    // hung below A while A shows below both L1 and the BAS device, and A is moved off L1 only
    // after that.
    const Change changes[] = {
        {"a device linked at the end of a loop", [&] { Link(d, host_, L"L2", 1); }},
        {"a number in the middle of a loop",
         [&] {
             CDevice a = Held(a_);
             a.number = CDeviceNumber(L"A", 7, 0, L"");
             Store(a);
         }},
        {"the first link of a loop removed",
         [&] {
             CDevice b = Held(b_);
             b.deviceLinks.clear();
             Store(b);
         }},
        {"a loop added", [&] { AddLoop(host_, L"L3"); }},
        {"a device hung below a second parent", [&] { Link(a_, bas_); }},
        {"a device whose child is linked already put at the top", [&] { Link(p, CDeviceIdentity()); }},
        {"a FAS host hung below a device, not opened there", [&] { Link(host2, a_); }},
        {"the same FAS host put at the top, opened there", [&] { Link(host2, CDeviceIdentity()); }},
        {"a device moved to another loop",
         [&] {
             CDevice a = Held(a_);
             // By now A has two links, one to the host and one to the BAS device. Only the first
             // is moved, so A must stay where it is below the other.
             for (CDeviceLink& link : a.deviceLinks)
                 if (link.parentDeviceIdentity == host_)
                     link.parentSubDeviceName = L"L2";
             Store(a);
         }},
        {"a top device moved to another sub-system",
         [&] {
             CDevice top = Held(bas_);
             // Sub-system 5 is the fifth top row, 视频监控. The device moves there with what hangs
             // below it, while the BAS row itself stays, now empty.
             top.SubSystemID = 5;
             Store(top);
         }},
        {"a loop renamed on its owner only",
         [&] {
             CDevice owner = Held(host_);
             // The name is written on the owner alone, whereas the page's own rename command
             // carries the links on the loop along.
             owner.subDevices.front().name = L"L1新";
             Store(owner);
         }},
        {"a device erased", [&] { Erase(c_); }},
        {"a device erased with its children", [&] { Erase(host_); }},
    };
    for (const Change& change : changes) {
        change.apply();
        // Taken anew on every pass, because the rebuild at the end of the previous pass may have
        // replaced the items.
        const cad::TreeItem bas = Tree().findPath(L"BAS");
        // The page is not told what changed; it has to find that out from the drawing.
        page.UpdateTree();
        const std::vector<std::wstring> updated = Rows(Tree());
        EXPECT_EQ(Tree().findPath(L"BAS"), bas) << change.what << ": a row before the change stays";
        page.RefreshTree();
        // The rebuild serves as the expected result, so no rows are written out by hand for each
        // change. It also sets the starting point of the next one.
        EXPECT_EQ(updated, Rows(Tree())) << change.what;
    }
}

// Each edit of the page is one undo step, named after what it did; one
// that changes nothing leaves no step.
TEST_F(CSystemRelationPageTest, EachEditIsOneUndoStepNamedAfterIt)
{
    LayOutFasTree();
    const CDeviceIdentity e = AddDevice(L"E", 1, 2, {100, 0, 0});
    const CDeviceIdentity f = AddDevice(L"F", 1, 2, {110, 0, 0});
    OpenPage();
    unlock();
    cad::UndoHistory& history = db()->undoHistory();
    // Laying out the devices may already have left undo steps, so the steps are counted from here.
    const std::size_t before = history.undoCount();
    RunSheetBlock(L"tree 578 rclick " + HostPath() + L"/L2 -> 添加设备\nP\n#" + e.GetEntityHandle() + L"\n#" +
                  f.GetEntityHandle() + L"\n\n[resume]\n");
    EXPECT_EQ(ChildrenOf(HostPath() + L"/L2"), (std::vector<std::wstring>{Label(L"E", e), Label(L"F", f)}));
    RunSheetBlock(L"tree 578 rclick " + HostPath() + L"/L2 -> 删除回路\n[message] press no\n");
    EXPECT_EQ(history.undoCount(), before + 1) << "two devices linked in one step, a refusal in none";
    RunSheetBlock(L"tree 578 rclick " + HostPath() + L" -> 子设备按编号排序\n");
    doc_->pushLock(cad::DocLockMode::autoWrite); // as U holds the drawing
    // Undo goes backwards and returns the name of the step it took back: the sort first, then the
    // linking.
    EXPECT_EQ(history.undo(), std::optional<std::wstring>(L"子设备按编号排序"));
    EXPECT_EQ(history.undo(), std::optional<std::wstring>(L"添加设备"));
    doc_->popLock();
    // A single undo step cleared the links of both devices, so the two picks were stored together.
    EXPECT_TRUE(Held(e).deviceLinks.empty());
    EXPECT_TRUE(Held(f).deviceLinks.empty());
    EXPECT_EQ(cad::UiDriver::current().failures(), 0);
}

// 定位到 on a row whose entity is gone says so.
TEST_F(CSystemRelationPageTest, LocatingADeviceThatIsGoneSaysSo)
{
    LayOutFasTree();
    OpenPage();
    RunSheetBlock(L"tree 578 select FAS\n"); // in use: the row stays until the rows are next updated
    // The entity goes without the page being told, so its row still stands and can be
    // right-clicked. The drawing is still locked by the test for this and is released afterwards.
    Erase(c_);
    unlock();
    cad::CommandLine::instance().clearTranscript();
    RunSheetBlock(L"tree 578 rclick " + HostPath() + L"/" + Label(L"C", c_) + L" -> 定位到\n");
    EXPECT_TRUE(printed(L"\"" + Label(L"C", c_) + L"\"的设备实体已不在图中(已删除或已撤销), 无法定位."));
    // The missing entity is reported by a message alone: the menu item could still be chosen, so
    // the script counts no failure.
    EXPECT_EQ(cad::UiDriver::current().failures(), 0);
}
