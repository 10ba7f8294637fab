// The system relation trees of the side panel and the system link list that
// takes the same walk.
#include "DeviceDrawingTestSupport.h"

#include "appcommon/CDeviceUtil.h"
#include "appcommon/CFasUtil.h"
#include "appcommon/OstrelTreeCtrl.h"
#include "common/drawing/CDwgDatabaseUtil.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// Devices labelled by their handles ("A" is A-1: no name, the handle as a
// custom number), built in memory.
class Devices {
public:
    // Appends a device that by default belongs to sub-system 1, so a root link is enough to put it
    // at the top of the FAS tree. The returned reference points into the list, and a later Add may
    // reallocate the vector and leave it dangling.
    CDevice& Add(const std::wstring& handle, int subSystem = 1, int type = 2)
    {
        CDevice device;
        device.number = CDeviceNumber(handle, -1, 0, L"");
        device.SubSystemID = subSystem;
        device.DeviceTypeID = type;
        device.identity = Id(handle);
        list.push_back(device);
        return list.back();
    }
    // The owner must have been added before, since Find throws otherwise. Loops keep the order of
    // these calls, and the outlines expect them in that order.
    void Loop(const std::wstring& owner, const std::wstring& name)
    {
        CDeviceLoop loop;
        loop.deviceIdentity = Id(owner);
        loop.name = name;
        Find(owner).subDevices.push_back(loop);
    }
    // A link of the child to the parent's loop ("" directly); a root link
    // without a parent.
    void Link(const std::wstring& child, const std::wstring& parent = L"", const std::wstring& loop = L"",
              int sequence = 0)
    {
        CDeviceLink link;
        link.childDeviceIdentity = Id(child);
        // For a root link the parent identity stays as the default constructor leaves it; that is
        // what sets it apart from a link to a real parent.
        if (!parent.empty())
            link.parentDeviceIdentity = Id(parent);
        link.parentSubDeviceName = loop;
        link.sequence = static_cast<std::int16_t>(sequence);
        // Only the child has to exist here. The parent is not looked up, so a test can name it in
        // another letter case or name a loop that the parent does not have.
        Find(child).deviceLinks.push_back(link);
    }
    // The second part of the identity is fixed at 1. Tests that need another device on the same
    // handle build the CDeviceIdentity themselves.
    static CDeviceIdentity Id(const std::wstring& handle) { return CDeviceIdentity(handle, 1); }

    // Positions follow the order of Add calls, and tests rely on that: after Add(A) and Add(B),
    // list[1] is B. It is public so that a test can also change a device in place.
    std::vector<CDevice> list;

private:
    // Throws on an unknown handle, so a slip in a test's setup ends that test instead of quietly
    // building a different device graph.
    CDevice& Find(const std::wstring& handle)
    {
        for (CDevice& device : list)
            if (device.identity == Id(handle))
                return device;
        throw std::logic_error("no such device");
    }
};

// The items below the item, one line each, indented by depth.
void AppendOutline(OstrelTreeCtrl& tree, cad::TreeItem item, int depth, std::wstring& out)
{
    // Writes the item before its children, two spaces per level. One string comparison therefore
    // checks labels, nesting and sibling order together.
    out += std::wstring(2 * depth, L' ') + tree.itemText(item) + L"\n";
    for (const cad::TreeItem child : tree.GetChildItems(item))
        AppendOutline(tree, child, depth + 1, out);
}

// The item itself stands at depth 0, so its own label opens the text without indentation.
std::wstring Outline(OstrelTreeCtrl& tree, cad::TreeItem item)
{
    std::wstring out;
    AppendOutline(tree, item, 0, out);
    return out;
}

// The FAS tree alone.
std::wstring FasOutline(const Devices& devices)
{
    OstrelTreeCtrl tree;
    std::vector<CDeviceLink> unused;
    CFasUtil::FillFasTree(&tree, devices.list, unused);
    EXPECT_TRUE(unused.empty()) << "a tree control takes the items, not the links";
    // Only one filler ran on this tree, so the first top-level item is the FAS root. at() throws
    // if the filler added nothing.
    return Outline(tree, tree.GetFirstLevelItems().at(0));
}

// Each link as "child<parent/loop", in list order.
std::vector<std::wstring> Describe(const std::vector<CDeviceLink>& links)
{
    // Leaves out the sequence and the second part of the identities, so links that differ only
    // there look the same in the result. Tests that care about them check those fields directly.
    std::vector<std::wstring> out;
    for (const CDeviceLink& link : links)
        out.push_back(link.childDeviceIdentity.GetEntityHandle() + L"<" + link.parentDeviceIdentity.GetEntityHandle() +
                      L"/" + link.parentSubDeviceName);
    return out;
}

// Both results of one collection as text, so that a test can compare each with a literal list. The
// same link may stand in both, as the module box test expects.
struct SystemLinks {
    std::vector<std::wstring> tree;
    std::vector<std::wstring> other;
};

SystemLinks Collect(const Devices& devices)
{
    // Each list starts with one blank link. The exact comparisons in the tests would show it as an
    // extra entry, so they also prove that CollectSystemLinks discards what its output lists held
    // before.
    std::vector<CDeviceLink> treeLinks{CDeviceLink()}, otherLinks{CDeviceLink()};
    CFasUtil::CollectSystemLinks(devices.list, treeLinks, otherLinks);
    return {Describe(treeLinks), Describe(otherLinks)};
}

using Texts = std::vector<std::wstring>;

} // namespace

TEST(CFasUtilTreesTest, NoDevicesGiveFourteenEmptySubSystems)
{
    OstrelTreeCtrl tree;
    std::vector<CDeviceLink> links;
    using Filler = void (*)(OstrelTreeCtrl*, const std::vector<CDevice>&, std::vector<CDeviceLink>&);
    // The fillers share one tree and each adds its own top-level item, so the order of this list
    // is the order of the labels and codes expected below.
    for (const Filler fill : {&CFasUtil::FillFasTree, &CFasUtil::FillBasTree, &CFasUtil::FillPdsTree,
                              &CFasUtil::FillBroadcastTree, &CFasUtil::FillVideoTree, &CFasUtil::FillDisplayTree,
                              &CFasUtil::FillTicketTree, &CFasUtil::FillOfficialPhoneTree, &CFasUtil::FillClockTree,
                              &CFasUtil::FillAccessControlTree, &CFasUtil::FillIntrusionAlarmTree,
                              &CFasUtil::FillInquiryTree, &CFasUtil::FillHelpTree, &CFasUtil::FillAfcTree})
        fill(&tree, {}, links);

    const Texts labels{L"FAS",  L"BAS",  L"PDS",  L"广播", L"视频监控", L"综合显示", L"票务",
                       L"公务专用电话", L"时钟", L"门禁", L"入侵报警", L"查询", L"求助", L"地铁AFC"};
    // The codes do not simply count up with the position: items 9 and 10 carry 12 and 13, while 10
    // and 11 belong to items 11 and 12. A change that derives the code from the position would
    // break this.
    const std::vector<std::uint64_t> codes{1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 13, 10, 11, 14};
    const std::vector<cad::TreeItem> items = tree.GetFirstLevelItems();
    // Must stop the test on a mismatch, because the loop indexes labels and codes by the number of
    // items.
    ASSERT_EQ(items.size(), labels.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(tree.itemText(items[i]), labels[i]);
        EXPECT_EQ(tree.GetItemRecord(items[i]).m_nValue, codes[i]);
        EXPECT_EQ(tree.GetItemRecord(items[i]).m_strText, L"");
        // Starting at -1 makes an image that is never set fail the comparison with 0 and 1.
        int image = -1, selected = -1;
        tree.itemImage(items[i], image, selected);
        EXPECT_EQ(std::make_pair(image, selected), std::make_pair(0, 1));
        EXPECT_FALSE(tree.hasChildren(items[i]));
    }
    const SystemLinks collected = Collect(Devices());
    EXPECT_TRUE(collected.tree.empty());
    EXPECT_TRUE(collected.other.empty());
}

TEST(CFasUtilTreesTest, LoopsInOrderThenDirectChildrenAndAFasHostBelowTheTopIsALeaf)
{
    Devices d;
    d.Add(L"H", 1, CFasUtil::kFasHostType);
    d.Loop(L"H", L"L1");
    d.Loop(L"H", L"L2");
    d.Link(L"H");
    d.Add(L"A");
    d.Link(L"A", L"H", L"L1", 2);
    d.Add(L"B");
    // Written as "l1" and with sequence 1. B still lands on loop L1, and before A, which was added
    // earlier but has sequence 2.
    d.Link(L"B", L"H", L"l1", 1);
    d.Add(L"C");
    d.Link(L"C", L"H", L"", 1);
    // A second host hung on the first one's loop L2. It shows up there as a leaf, so its loop M
    // and the device D below it stay out of the first outline.
    d.Add(L"G", 1, CFasUtil::kFasHostType);
    d.Loop(L"G", L"M");
    d.Link(L"G", L"H", L"L2", 1);
    d.Add(L"D", 2); // another sub-system below a FAS device
    d.Link(L"D", L"G", L"M", 1);
    // The sub-system is not checked below the top: E has 16 and is still shown under C, whereas a
    // device of sub-system 16 with a root link gets no place at the top of this tree.
    d.Add(L"E", 16);
    d.Link(L"E", L"C", L"", 3);

    EXPECT_EQ(FasOutline(d), L"FAS\n  H\n    L1\n      B\n      A\n    L2\n      G\n    C\n      E\n");
    // The links come in the order of the walk, loops first and then direct children, and each
    // keeps the loop name as the link spells it, hence "l1" for B.
    EXPECT_EQ(Collect(d).tree, (Texts{L"B<H/l1", L"A<H/L1", L"G<H/L2", L"C<H/", L"E<C/"}));
    EXPECT_EQ(Collect(d).other, (Texts{L"D<G/M"})) << "the walk never reaches the host below the top";

    // With a root link of its own the second host stands at the top too.
    d.Link(L"G");
    // G is now expanded at the top, which reaches D, but remains a leaf under H. With D's link
    // reached by the walk, nothing is left for the other list.
    EXPECT_EQ(FasOutline(d), L"FAS\n  H\n    L1\n      B\n      A\n    L2\n      G\n    C\n      E\n  G\n    M\n      D\n");
    EXPECT_TRUE(Collect(d).other.empty());
}

TEST(CFasUtilTreesTest, RootLinksAndSubSystemsDecideTheTop)
{
    Devices d;
    d.Add(L"T");
    d.Link(L"T");
    d.Link(L"T");
    // Sub-systems 15 and 16 have root links here but are absent from the expected FAS outline,
    // which holds T alone.
    d.Add(L"P", 15);
    d.Link(L"P");
    d.Add(L"Q", 16);
    d.Link(L"Q");
    d.Add(L"N"); // no root link: not at the top
    d.Add(L"K", 2);
    d.Link(L"K", L"N", L"", 1);
    EXPECT_EQ(FasOutline(d), L"FAS\n  T\n  T\n") << "two root links, twice at the top";
    const SystemLinks collected = Collect(d);
    EXPECT_TRUE(collected.tree.empty()) << "root links are never listed";
    EXPECT_EQ(collected.other, (Texts{L"K<N/"})) << "its parent stands in no tree";
}

TEST(CFasUtilTreesTest, AChildOnTwoLoopsOfOneParentStandsUnderBoth)
{
    Devices d;
    d.Add(L"H", 1, CFasUtil::kFasHostType);
    d.Loop(L"H", L"L1");
    d.Loop(L"H", L"L2");
    d.Link(L"H");
    d.Add(L"X");
    d.Link(L"X", L"H", L"L2", 1);
    d.Link(L"X", L"H", L"L1", 1);
    d.Link(L"X", L"H", L"L9", 1); // a loop the parent does not offer
    // The order of the host's loops decides, not that of the child's links: X was linked to L2
    // first but appears under L1 first. The link to L9 yields no item because H has no such loop.
    EXPECT_EQ(FasOutline(d), L"FAS\n  H\n    L1\n      X\n    L2\n      X\n");
    // Without a tree every link of the child to the parent goes in once per
    // visit; the one on the missing loop shares their key, so it is no
    // other link either.
    EXPECT_EQ(Collect(d).tree, (Texts{L"X<H/L2", L"X<H/L1", L"X<H/L9", L"X<H/L2", L"X<H/L1", L"X<H/L9"}));
    EXPECT_TRUE(Collect(d).other.empty());
}

TEST(CFasUtilTreesTest, EveryWalkEndsOnACycle)
{
    Devices d;
    d.Add(L"A");
    d.Loop(L"A", L"L");
    d.Link(L"A");
    d.Add(L"B");
    d.Loop(L"B", L"M");
    d.Link(L"B", L"A", L"L", 1);
    d.Link(L"A", L"B", L"M", 1); // A hangs below its own child
    d.Add(L"S");
    d.Loop(L"S", L"R");
    d.Link(L"S");
    d.Link(L"S", L"S", L"R", 1); // a device on its own loop
    // A device met again on its own path is still shown, but not expanded. From A the walk goes
    // through L to B, through M back to A, and stops there; S stops the same way under its loop R.
    EXPECT_EQ(FasOutline(d), L"FAS\n  A\n    L\n      B\n        M\n          A\n  S\n    R\n      S\n");
    // In contrast to the child on two loops, each link of a cycle is listed once, because the
    // repeated device is not entered again.
    EXPECT_EQ(Collect(d).tree, (Texts{L"B<A/L", L"A<B/M", L"S<S/R"}));

    // The step below one device alone ends too; a FAS host below the top is
    // not expanded at all.
    std::vector<CDeviceLink> links;
    // With a null tree the function gathers links instead of items. The walk starts at B, so it
    // takes A's link to B first and then B's link to A.
    CFasUtil::FillDeviceSubtree(nullptr, cad::TreeView::kRoot, d.list[1], d.list, 2, links);
    EXPECT_EQ(Describe(links), (Texts{L"A<B/M", L"B<A/L"}));
    d.list[1].DeviceTypeID = CFasUtil::kFasHostType;
    // Emptied so that the last check speaks only about the second call, made after B has become a
    // host.
    links.clear();
    CFasUtil::FillDeviceSubtree(nullptr, cad::TreeView::kRoot, d.list[1], d.list, 2, links);
    EXPECT_TRUE(links.empty());
}

TEST(CFasUtilTreesTest, ModuleBoxLinksFollowTheTrees)
{
    Devices d;
    d.Add(L"BOX", 1, CFasUtil::kFasModuleBoxType);
    d.Link(L"BOX");
    d.Add(L"Z", 2);
    // Neither BOX nor LONE has a loop, and LONE has no root link either. Their child links can
    // thus reach the tree list only through the separate pass over module boxes.
    d.Link(L"Z", L"BOX", L"b", 2);
    d.Add(L"Y", 2);
    d.Link(L"Y", L"BOX", L"A", 1);
    d.Add(L"LONE", 1, CFasUtil::kFasModuleBoxType);
    d.Add(L"W", 3);
    d.Link(L"W", L"LONE", L"", 1);
    const SystemLinks collected = Collect(d);
    // BOX offers no loops, so no tree reaches Z or Y; the boxes' links come
    // after the trees, sorted by loop name and sequence.
    EXPECT_EQ(collected.tree, (Texts{L"Y<BOX/A", L"Z<BOX/b", L"W<LONE/"}));
    // Being listed for a module box does not take a link out of the other list, which here keeps
    // the order of the devices: Z, Y, W.
    EXPECT_EQ(collected.other, (Texts{L"Z<BOX/b", L"Y<BOX/A", L"W<LONE/"}));

    d.Link(L"Z", L"BOX", L"", 1);
    // The direct link lets the walk reach Z, and that visit adds both of Z's links to BOX. The
    // module box pass then adds BOX's links sorted as "", A, b, and LONE's link comes last: 2 + 3
    // + 1 = 6 entries.
    EXPECT_EQ(Collect(d).tree, (Texts{L"Z<BOX/b", L"Z<BOX/", L"Z<BOX/", L"Y<BOX/A", L"Z<BOX/b", L"W<LONE/"}))
        << "a link below a module box that a tree reaches stands twice";
}

TEST(CFasUtilListsTest, LinksFoundAndSortedByLoopNameIgnoringCase)
{
    Devices d;
    d.Add(L"P");
    d.Add(L"C");
    d.Link(L"C", L"P", L"b", 2);
    d.Link(L"C", L"P", L"A", 1);
    d.Link(L"C", L"P", L"a", 3);
    // A copy, so that sorting does not disturb the device. The searches run before the sort,
    // because index 0 refers to the original order with loop b in front.
    std::vector<CDeviceLink> links = d.list[1].deviceLinks;
    EXPECT_EQ(CFasUtil::FindLinkIndex(links, Devices::Id(L"p"), L"B"), 0) << "handles and loops ignoring case";
    EXPECT_EQ(CFasUtil::FindLinkIndex(links, CDeviceIdentity(L"P", 2), L"b"), -1) << "another device of P";
    CFasUtil::SortLinks(links);
    // The loop name is compared before the sequence: A (1) and a (3) count as equal names and are
    // ordered by sequence, and both precede b although its sequence is 2.
    EXPECT_EQ(Describe(links), (Texts{L"C<P/A", L"C<P/a", L"C<P/b"}));
    EXPECT_EQ(links[1].sequence, 3);
}

TEST(CFasUtilListsTest, ChildrenOfAParentOverAList)
{
    Devices d;
    d.Add(L"P");
    d.Add(L"ON2");
    d.Link(L"ON2", L"P", L"L", 2);
    d.Add(L"DIRECT");
    d.Link(L"DIRECT", L"P", L"", 1);
    d.Add(L"ON1");
    d.Link(L"ON1", L"P", L"l", 1);
    d.Link(L"ON1", L"P", L"L", 7); // a second link: the first one counts
    d.Add(L"NEG");
    // A negative sequence keeps a device out of GetChildDevices, while GetAllChildLinks still
    // returns its link, ahead of the others on that loop.
    d.Link(L"NEG", L"P", L"L", -1);
    d.Link(L"P", L"P", L"L", 3); // itself on its own loop
    d.Link(L"P");

    // The blank device must be gone after the call. The second call reuses the filled vector, so
    // it too has to replace the content rather than append.
    std::vector<CDevice> children{CDevice()};
    CFasUtil::GetChildDevices(Devices::Id(L"P"), L"L", d.list, children);
    Texts names;
    for (const CDevice& child : children)
        names.push_back(child.identity.GetEntityHandle());
    // Ordered by the sequence of the first matching link: ON1 with 1, ON2 with 2, and P on its own
    // loop with 3. ON1's later link with 7 neither moves nor repeats it.
    EXPECT_EQ(names, (Texts{L"ON1", L"ON2", L"P"}));
    CFasUtil::GetChildDevices(Devices::Id(L"P"), L"", d.list, children);
    ASSERT_EQ(children.size(), 1u) << "only the devices hung on the parent directly";
    EXPECT_EQ(children[0].identity.GetEntityHandle(), L"DIRECT");

    std::vector<CDeviceLink> links{CDeviceLink()};
    CFasUtil::GetAllChildLinks(Devices::Id(L"P"), d.list, links);
    // The direct link comes first, then loop L in any case by sequence: -1, 1, 2, 7. P's link to
    // itself is left out here, although GetChildDevices does return P as its own child.
    EXPECT_EQ(Describe(links), (Texts{L"DIRECT<P/", L"NEG<P/L", L"ON1<P/l", L"ON2<P/L", L"ON1<P/L"}))
        << "every link of the other devices, by loop and sequence";

    std::map<std::wstring, std::vector<int>> byParent{{L"stale", {}}};
    CFasUtil::MapParentsToDevices(d.list, byParent);
    // The key is the text of the parent's identity and the values are positions in the device
    // list. ON1 (3) has two links but appears once, P (0) counts through the link to itself, and
    // the stale key must have been removed.
    EXPECT_EQ(byParent, (std::map<std::wstring, std::vector<int>>{{L"P-1", {0, 1, 2, 3, 4}}}))
        << "root links left out, each device once per parent";
}

// Handles are numbers written in hexadecimal: one handle whatever the case
// of its letters, another with a leading zero; other texts match ignoring case.
TEST(CFasUtilListsTest, ParentsAreFoundByTheirHandleAndPlace)
{
    Devices d;
    d.Add(L"1A");
    d.Add(L"01A");
    d.Add(L"Q9");
    d.Add(L"C1");
    // "1a" finds the device 1A but not 01A, which is a separate parent with its own child C2. Q9
    // is no hexadecimal number, so "q9" matches it as text, and Q09 finds nothing.
    d.Link(L"C1", L"1a", L"", 1);
    d.Add(L"C2");
    d.Link(L"C2", L"01A", L"", 1);
    d.Add(L"C3");
    d.Link(L"C3", L"q9", L"", 1);
    d.Add(L"C4");
    d.Link(L"C4", L"1A", L"", 2);
    // Link can only produce identities with 1 as the second part, so the parent is replaced
    // afterwards. C4 then hangs on another device of the same handle and must not appear among the
    // children of the first.
    d.list.back().deviceLinks.back().parentDeviceIdentity = CDeviceIdentity(L"1A", 2);
    struct Case {
        CDeviceIdentity parent;
        Texts children;
    };
    for (const Case& c : {Case{Devices::Id(L"1A"), {L"C1"}}, Case{Devices::Id(L"1a"), {L"C1"}},
                          Case{Devices::Id(L"01A"), {L"C2"}}, Case{Devices::Id(L"Q9"), {L"C3"}},
                          Case{CDeviceIdentity(L"1A", 2), {L"C4"}}, Case{Devices::Id(L"001A"), {}},
                          Case{Devices::Id(L"Q09"), {}}}) {
        std::vector<CDevice> children;
        CFasUtil::GetChildDevices(c.parent, L"", d.list, children);
        Texts names;
        for (const CDevice& child : children)
            names.push_back(child.identity.GetEntityHandle());
        EXPECT_EQ(names, c.children) << c.parent.ToString();
    }
}

TEST(CFasUtilTreesTest, OneWalkFillsTheFourteenTreesAsTheFourteenFillersDo)
{
    Devices d;
    d.Add(L"H", 1, CFasUtil::kFasHostType);
    d.Loop(L"H", L"L1");
    d.Link(L"H");
    d.Add(L"A");
    d.Link(L"A", L"H", L"L1", 1);
    d.Add(L"B2", 2);
    d.Link(L"B2");
    d.Add(L"B3", 2);
    d.Link(L"B3", L"B2", L"", 1);
    d.Add(L"V", 5);
    d.Link(L"V");
    d.Add(L"W", 14);
    d.Link(L"W");
    // A now hangs on both H and W, so it has to appear in two different system trees, although its
    // own sub-system is 1.
    d.Link(L"A", L"W", L"", 2);

    OstrelTreeCtrl byFillers;
    std::vector<CDeviceLink> unused;
    using Filler = void (*)(OstrelTreeCtrl*, const std::vector<CDevice>&, std::vector<CDeviceLink>&);
    for (const Filler fill : {&CFasUtil::FillFasTree, &CFasUtil::FillBasTree, &CFasUtil::FillPdsTree,
                              &CFasUtil::FillBroadcastTree, &CFasUtil::FillVideoTree, &CFasUtil::FillDisplayTree,
                              &CFasUtil::FillTicketTree, &CFasUtil::FillOfficialPhoneTree, &CFasUtil::FillClockTree,
                              &CFasUtil::FillAccessControlTree, &CFasUtil::FillIntrusionAlarmTree,
                              &CFasUtil::FillInquiryTree, &CFasUtil::FillHelpTree, &CFasUtil::FillAfcTree})
        fill(&byFillers, d.list, unused);
    OstrelTreeCtrl byOneWalk;
    CFasUtil::FillSystemTrees(&byOneWalk, d.list);

    const std::vector<cad::TreeItem> expected = byFillers.GetFirstLevelItems();
    const std::vector<cad::TreeItem> walked = byOneWalk.GetFirstLevelItems();
    // Checked before the loop, which indexes the items of both trees with the same counter.
    ASSERT_EQ(walked.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(Outline(byOneWalk, walked[i]), Outline(byFillers, expected[i]));
        EXPECT_EQ(byOneWalk.GetItemRecord(walked[i]).m_nValue, byFillers.GetItemRecord(expected[i]).m_nValue);
    }
    // Index 13 is the last of the fourteen items. The literal text guards against both ways of
    // filling agreeing on a wrong or empty tree.
    EXPECT_EQ(Outline(byOneWalk, walked[13]), L"地铁AFC\n  W\n    A\n");
}

// Needs devices stored in a drawing, because the item records hold object ids looked up from the
// handles; the in-memory devices of the other tests have no such objects.
class CFasUtilTreeItemsTest : public DeviceDrawingTest {};

TEST_F(CFasUtilTreeItemsTest, ItemsRecordTheHoldersOfTheirDevices)
{
    const CDeviceIdentity host = AddDevice(L"主机", 1, CFasUtil::kFasHostType);
    AddLoop(host, L"回路1");
    Link(host, CDeviceIdentity());
    const CDeviceIdentity child = AddDevice(L"感烟");
    Link(child, host, L"回路1", 1);
    // A copy of the stored device, so the new number takes effect only through Store, which has to
    // come before GetAllDevices reads the devices. Number 7 with width 3 then appears as "YG007"
    // in the label.
    CDevice numbered = Held(child);
    numbered.number = CDeviceNumber(L"YG", 7, 3, L"");
    Store(numbered);
    std::vector<CDevice> devices;
    CDeviceUtil::GetAllDevices(devices);

    OstrelTreeCtrl tree;
    std::vector<CDeviceLink> links;
    CFasUtil::FillFasTree(&tree, devices, links);
    // Steps down one level at a time: system, host, loop, child. The indexing is unchecked, so it
    // relies on the single chain built above.
    const cad::TreeItem hostItem = tree.GetChildItems(tree.GetFirstLevelItems()[0])[0];
    const cad::TreeItem loopItem = tree.GetChildItems(hostItem)[0];
    const cad::TreeItem childItem = tree.GetChildItems(loopItem)[0];
    struct Expected {
        cad::TreeItem item;
        std::wstring label;
        CDeviceIdentity identity;
        int image;
    };
    // A loop has no identity of its own: its item records the host's identity and id, and only the
    // label and the image (6 instead of 2) tell it from the host.
    for (const Expected& e : {Expected{hostItem, L"主机-(未编号" + host.ToString() + L")", host, 2},
                              Expected{loopItem, L"回路1", host, 6}, Expected{childItem, L"感烟-YG007", child, 2}}) {
        EXPECT_EQ(tree.itemText(e.item), e.label);
        const CTreeItemData record = tree.GetItemRecord(e.item);
        EXPECT_EQ(record.m_nValue, static_cast<std::uint64_t>(
                                       CDwgDatabaseUtil::HandleToOldId(e.identity.GetEntityHandle().c_str(), nullptr)));
        // If the handle could not be resolved, both sides of the comparison above might be 0 and
        // still agree; this rules that out.
        EXPECT_NE(record.m_nValue, 0u);
        EXPECT_EQ(record.m_strText, e.identity.ToString());
        int image = -1, selected = -1;
        tree.itemImage(e.item, image, selected);
        // The selected image follows the normal one directly: 2 and 3 for a device, 6 and 7 for a
        // loop.
        EXPECT_EQ(std::make_pair(image, selected), std::make_pair(e.image, e.image + 1));
    }
}
