/*
 * Builds device trees from parent links and checks their order, sizes, attached nodes and handling
 * of cycles. Each test fills the device list, adds links to the child devices and calls the tree
 * helper, which starts from a bare root node and lets BuildDeviceTree fill in the rest. Layout
 * sizes are a separate step applied to the finished tree. No database or drawn symbols are set up
 * here; the devices exist only in memory.
 */
#include "main/sysdwg/CSysDwgTreeNode.h"

#include "main/sysdwg/CSystemDrawingUtil.h"
#include "main/sysdwg/SysDwgTestSupport.h"

#include "appcommon/projectdb/CDevice.h"

#include <gtest/gtest.h>

namespace {

constexpr int kSwitchType = 6501;
constexpr int kPowerType = 7001;

// Devices by handle text with links "parent/loop/order" to their parents.
class CSysDwgTreeNodeTest : public SysDwgTest {
protected:
    // Returns a reference into the vector, which a later push_back may invalidate by reallocating.
    // Tests therefore reserve room for 8 devices first; a test that adds more must raise that
    // number.
    CDevice& device(const wchar_t* handle, int type = kSwitchType)
    {
        CDevice d;
        d.identity = CDeviceIdentity(handle, 1);
        d.DeviceTypeID = type;
        d.number.prefix = handle;
        d.number.SetCustom();
        devices_.push_back(d);
        return devices_.back();
    }
    // The link is stored on the child and names its parent, so a device gets several parents by
    // calling this repeatedly.
    static void link(CDevice& child, const wchar_t* parent, const wchar_t* loop = L"", int order = 1)
    {
        CDeviceLink l;
        l.childDeviceIdentity = child.identity;
        l.parentDeviceIdentity = CDeviceIdentity(parent, 1);
        l.parentSubDeviceName = loop;
        l.sequence = static_cast<std::int16_t>(order);
        child.deviceLinks.push_back(l);
    }
    CSysDwgTreeNode tree(const wchar_t* head, int attachedType = kPowerType)
    {
        CSysDwgTreeNode root(CDeviceIdentity(head, 1));
        CSystemDrawingUtil::BuildDeviceTree(devices_, root, attachedType);
        return root;
    }
    static std::vector<std::wstring> handles(const std::vector<CSysDwgTreeNode>& nodes)
    {
        std::vector<std::wstring> found;
        for (const CSysDwgTreeNode& n : nodes)
            found.push_back(n.m_identity.GetEntityHandle());
        return found;
    }
    std::vector<CDevice> devices_;
};

using Handles = std::vector<std::wstring>;

TEST_F(CSysDwgTreeNodeTest, ChildrenComeByLoopNameThenOrderAndATwiceLinkedDeviceTwice)
{
    devices_.reserve(8);
    device(L"A0");
    link(device(L"B1"), L"A0", L"回路2", 1);
    link(device(L"B2"), L"A0", L"回路1", 2);
    CDevice& b3 = device(L"B3");
    link(b3, L"A0", L"回路1", 1);
    link(b3, L"A0", L"回路2", 2);
    link(device(L"C1"), L"B2");
    link(device(L"C2"), L"B2");
    const CSysDwgTreeNode root = tree(L"A0");
    // Loop 回路1 sorts before 回路2 although B1 was added first. Within 回路1, B3 has order 1 and B2
    // order 2; within 回路2, B1 has 1 and B3 has 2.
    EXPECT_EQ(handles(root.m_children), (Handles{L"B3", L"B2", L"B1", L"B3"}));
    // Leaves come depth first: B2 is replaced in place by its children C1 and C2. B3 counts twice,
    // which makes 5.
    EXPECT_EQ(handles(root.GetLeafNodes()), (Handles{L"B3", L"C1", L"C2", L"B1", L"B3"}));
    EXPECT_EQ(root.GetLeafCount(), 5);
    // Depth counts links, not nodes: A0 to B2 to C1 is 2.
    EXPECT_EQ(root.GetDepth(), 2);
    EXPECT_EQ(root.m_children[1].m_link.parentSubDeviceName, L"回路1");
}

TEST_F(CSysDwgTreeNodeTest, BandsAreTheLeavesHeightsWithTheGapsBetween)
{
    devices_.reserve(8);
    device(L"A0");
    device(L"H0");
    for (const wchar_t* leaf : {L"B1", L"B2", L"B3"})
        link(device(leaf), L"A0");
    CSysDwgTreeNode root = tree(L"A0");
    root.SetLayoutSizes(400, 250, 100, 50);
    // Three leaves of 250 and two gaps of 50: 750 + 100 = 850.
    EXPECT_EQ(root.GetTotalHeight(), 850.0);
    EXPECT_EQ(root.GetTotalWidth(), 1400.0);
    // No layout sizes are set on this tree, so the 250 below is the leaf height a node starts
    // with.
    const CSysDwgTreeNode head = tree(L"H0");
    EXPECT_TRUE(head.IsLeaf());
    EXPECT_EQ(head.GetTotalHeight(), 250.0);
    EXPECT_EQ(head.GetDepth(), 0);
}

TEST_F(CSysDwgTreeNodeTest, AChildIsAttachedToItsFirstParentOfTheTypeWhichKeepsItsOwnSizes)
{
    devices_.reserve(8);
    device(L"A0");
    device(L"P1", kPowerType);
    device(L"P2", kPowerType);
    CDevice& b1 = device(L"B1");
    link(b1, L"A0");
    // P2 is linked before P1 but stands after it in the device list, so the check for P2 shows
    // that the child's link order decides.
    link(b1, L"P2");
    link(b1, L"P1");
    link(device(L"B2"), L"A0");
    CSysDwgTreeNode root = tree(L"A0");
    ASSERT_EQ(root.m_children.size(), 2u);
    ASSERT_TRUE(root.m_children[0].HasAttachedNodes());
    EXPECT_EQ(root.m_children[0].GetFirstAttachedNode().m_identity.GetEntityHandle(), L"P2");
    EXPECT_EQ(root.m_children[0].m_attachedNodes.size(), 1u);
    EXPECT_FALSE(root.m_children[1].HasAttachedNodes());
    root.SetLayoutSizes(400, 300, 100, 50);
    EXPECT_EQ(root.m_children[0].m_dLeafHeight, 300.0);
    // SetLayoutSizes gives the child 300 but does not reach its attached node, which keeps its
    // initial 250 and a gap of 0.
    EXPECT_EQ(root.m_children[0].m_attachedNodes[0].m_dLeafHeight, 250.0);
    EXPECT_EQ(root.m_children[0].m_attachedNodes[0].m_dVerticalGap, 0.0);
}

TEST_F(CSysDwgTreeNodeTest, ALinkBackToADeviceOnThePathIsLeftOutWithANotice)
{
    devices_.reserve(8);
    CDevice& a = device(L"A0");
    link(device(L"B1"), L"A0");
    link(device(L"C1"), L"B1");
    // The reference to A0 is used here after two more devices were added, which works only because
    // of the reserve above.
    link(a, L"C1"); // closes the cycle A0 -> B1 -> C1 -> A0
    link(device(L"D1"), L"C1");
    const CSysDwgTreeNode root = tree(L"A0");
    // Only the closing link is dropped. C1 keeps its other child D1, so the path A0, B1, C1, D1
    // remains with depth 3.
    EXPECT_EQ(handles(root.GetLeafNodes()), (Handles{L"D1"}));
    EXPECT_EQ(root.GetDepth(), 3);
    EXPECT_TRUE(printed(L"连接关系存在循环:\"C1"));
    EXPECT_TRUE(printed(L"\"到\"A0"));
    EXPECT_TRUE(printed(L"\",已忽略."));
}

} // namespace
