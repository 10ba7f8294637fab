// The system relation trees: one per sub-system, filled into a tree control
// or walked for the system link list.
#include "appcommon/CFasUtil.h"

#include "appcommon/CDeviceChildIndex.h"
#include "appcommon/OstrelTreeCtrl.h"

#include <algorithm>
#include <map>
#include <unordered_set>

namespace relation_trees {

// One tree of the panel. The code is matched against a device's SubSystemID to pick the tree's top
// devices and also becomes the data of the root item; the label is only that item's text.
struct SubSystemTree {
    int code;
    const wchar_t* label;
};

constexpr SubSystemTree kFasTree{1, L"FAS"};
constexpr SubSystemTree kBasTree{2, L"BAS"};
constexpr SubSystemTree kPdsTree{3, L"PDS"};
constexpr SubSystemTree kBroadcastTree{4, L"广播"};
constexpr SubSystemTree kVideoTree{5, L"视频监控"};
constexpr SubSystemTree kDisplayTree{6, L"综合显示"};
constexpr SubSystemTree kTicketTree{7, L"票务"};
constexpr SubSystemTree kOfficialPhoneTree{8, L"公务专用电话"};
constexpr SubSystemTree kClockTree{9, L"时钟"};
constexpr SubSystemTree kAccessControlTree{12, L"门禁"};
constexpr SubSystemTree kIntrusionAlarmTree{13, L"入侵报警"};
// Codes are keys, not positions: 10 and 11 stand after 12 and 13 here and in kTreeOrder alike. To
// move a tree, change the array; a changed code would gather the devices of another SubSystemID.
constexpr SubSystemTree kInquiryTree{10, L"查询"};
constexpr SubSystemTree kHelpTree{11, L"求助"};
constexpr SubSystemTree kAfcTree{14, L"地铁AFC"};

// The order of the side panel and of the system link list.
constexpr SubSystemTree kTreeOrder[] = {kFasTree,          kBasTree,          kPdsTree,     kBroadcastTree,
                                        kVideoTree,        kDisplayTree,      kTicketTree,  kOfficialPhoneTree,
                                        kClockTree,        kAccessControlTree, kIntrusionAlarmTree, kInquiryTree,
                                        kHelpTree,         kAfcTree};

// Images of the items: closed and selected.
constexpr int kSubSystemImage = 0;
// Each constant names the closed image, and the selected one is taken as the next number, so
// devices use 2 and 3 and loops 6 and 7. A new kind of item needs two adjacent images.
constexpr int kDeviceImage = 2;
constexpr int kLoopImage = 6;

// One walk over a list of devices: the items go into the tree, or, without
// one, the links into the list. The path holds the devices being expanded,
// so that none is expanded again below itself.
class RelationWalk {
public:
    // Keeps references to the devices, the index and the links, so all three must outlive the
    // walk. The index must be built from this same list, because the child numbers it returns are
    // used as positions in it.
    RelationWalk(OstrelTreeCtrl* pTree, const std::vector<CDevice>& devices, const CDeviceChildIndex& index,
                 std::vector<CDeviceLink>& links)
        : m_pTree(pTree), m_devices(devices), m_index(index), m_links(links)
    {
    }

    // The map is a temporary that lives until WalkTops returns, so the reference into it stays
    // valid. A code without top devices gets an empty list from operator[], which leaves a root
    // item with nothing below it.
    void WalkSubSystem(int nCode, const std::wstring& label) { WalkTops(nCode, label, TopsBySubSystem()[nCode]); }

    // The fourteen sub-systems in the order of the side panel, the devices
    // read once for the tops of all of them.
    void WalkAllSubSystems()
    {
        // Not const, because operator[] below inserts an empty list for a sub-system that has no
        // top devices.
        std::map<int, std::vector<const CDevice*>> tops = TopsBySubSystem();
        for (const SubSystemTree& tree : kTreeOrder)
            WalkTops(tree.code, tree.label, tops[tree.code]);
    }

    // Adds what lies below an item that already exists: first the device's loops in subDevices
    // order, then its direct children. It recurses through VisitChild, which adds each child's
    // item before expanding it. With no tree the item is only a placeholder.
    void Expand(cad::TreeItem item, const CDevice& device, int nLevel)
    {
        // A FAS host is expanded only at level 1; met under another device it stays a leaf. The
        // path check ends cycles: with A above B and A again below B, the second A gets its item,
        // but the path is then A, B, so it is not expanded.
        if ((device.DeviceTypeID == CFasUtil::kFasHostType && nLevel != 1) || IsOnPath(device.identity))
            return;
        // The path is a stack, not a set of everything visited: the matching pop_back lets a
        // device that hangs under two parents be expanded under both. Any new return between the
        // two must pop as well, or later branches would wrongly treat this device as a cycle.
        m_path.push_back(&device.identity);
        for (const CDeviceLoop& loop : device.subDevices) {
            // A loop item carries the id and identity text of the device that owns the loop. It is
            // added even when no device is on the loop, so empty loops show in the tree.
            const cad::TreeItem loopItem =
                m_pTree ? m_pTree->AddItemWithText(item, loop.name, OldId(device), device.identity.ToString(),
                                                   kLoopImage, kLoopImage + 1)
                        : cad::TreeView::kRoot;
            for (const int child : m_index.ChildrenOn(device.identity, loop.name))
                VisitChild(loopItem, device, m_devices[child], nLevel);
        }
        // An empty loop name asks for the devices linked to this one directly.
        for (const int child : m_index.ChildrenOn(device.identity, std::wstring()))
            VisitChild(item, device, m_devices[child], nLevel);
        m_path.pop_back();
    }

private:
    // The devices at the top of each sub-system's tree, once per root link,
    // in list order.
    std::map<int, std::vector<const CDevice*>> TopsBySubSystem() const
    {
        // Holds pointers into m_devices, so the list must not change during the walk. A device
        // whose SubSystemID matches no tree is stored under a key that is never asked for.
        std::map<int, std::vector<const CDevice*>> tops;
        for (const CDevice& device : m_devices)
            for (const CDeviceLink& link : device.deviceLinks)
                if (link.HasNoParent())
                    tops[device.SubSystemID].push_back(&device);
        return tops;
    }

    void WalkTops(int nCode, const std::wstring& label, const std::vector<const CDevice*>& tops)
    {
        const cad::TreeItem root =
            m_pTree ? m_pTree->AddItem(cad::TreeView::kRoot, label, static_cast<std::uint64_t>(nCode),
                                       kSubSystemImage, kSubSystemImage + 1)
                    : cad::TreeView::kRoot;
        // Top devices start at level 1, the one level at which a FAS host is expanded. Their root
        // links are not put into the list, since only VisitChild records links.
        for (const CDevice* pTop : tops)
            Expand(AddDeviceItem(root, *pTop), *pTop, 1);
    }

    static std::uint64_t OldId(const CDevice& device)
    {
        return static_cast<std::uint64_t>(device.identity.GetOldId());
    }

    cad::TreeItem AddDeviceItem(cad::TreeItem parent, const CDevice& device)
    {
        return m_pTree ? m_pTree->AddItemWithText(parent, device.GetNameAndNumber(), OldId(device),
                                                  device.identity.ToString(), kDeviceImage, kDeviceImage + 1)
                       : cad::TreeView::kRoot;
    }

    // A child's links are recorded before the child is expanded, so the list is in the same
    // top-down order as the items. A loop does not count as a level: a device on a loop of a top
    // device is at level 2, just like one hung on it directly.
    void VisitChild(cad::TreeItem parentItem, const CDevice& parent, const CDevice& child, int nLevel)
    {
        const cad::TreeItem childItem = AddDeviceItem(parentItem, child);
        if (!m_pTree) {
            const std::vector<CDeviceLink> toParent = child.GetLinksToParent(parent.identity);
            m_links.insert(m_links.end(), toParent.begin(), toParent.end());
        }
        Expand(childItem, child, nLevel + 1);
    }

    bool IsOnPath(const CDeviceIdentity& identity) const
    {
        // Compares identities by value, not by address, because the device handed to
        // FillDeviceSubtree may be a different object from its entry in the list.
        return std::any_of(m_path.begin(), m_path.end(),
                           [&](const CDeviceIdentity* pOnPath) { return *pOnPath == identity; });
    }

    // Null selects list mode: no items are made and the links go to m_links. Otherwise m_links is
    // left untouched.
    OstrelTreeCtrl* m_pTree;
    const std::vector<CDevice>& m_devices;
    const CDeviceChildIndex& m_index;
    std::vector<CDeviceLink>& m_links;
    // Devices from the start of the walk down to the one being expanded; empty again once the
    // outermost Expand returns.
    std::vector<const CDeviceIdentity*> m_path;
};

void FillTree(OstrelTreeCtrl* pTree, const std::vector<CDevice>& devices, const SubSystemTree& tree,
              std::vector<CDeviceLink>& links)
{
    CFasUtil::FillSubSystemTree(pTree, devices, tree.code, tree.label, links);
}

// Parent identity text and child identity text, no separator, no loop.
std::wstring TreeLinkKey(const CDeviceLink& link)
{
    // Links between the same parent and child share one key whatever their loops, so reaching one
    // of them counts for the others too.
    return link.parentDeviceIdentity.ToString() + link.childDeviceIdentity.ToString();
}

} // namespace relation_trees

void CFasUtil::FillSubSystemTree(OstrelTreeCtrl* pTree, const std::vector<CDevice>& devices, int nSubSystemCode,
                                 const std::wstring& rootLabel, std::vector<CDeviceLink>& links)
{
    // Built anew on each call, so changes to the devices are seen by the next fill.
    const CDeviceChildIndex index(devices);
    relation_trees::RelationWalk(pTree, devices, index, links).WalkSubSystem(nSubSystemCode, rootLabel);
}

void CFasUtil::FillSystemTrees(OstrelTreeCtrl* pTree, const std::vector<CDevice>& devices)
{
    const CDeviceChildIndex index(devices);
    // The walk needs a list to refer to, but adds nothing to it while there is a tree.
    std::vector<CDeviceLink> unused;
    relation_trees::RelationWalk(pTree, devices, index, unused).WalkAllSubSystems();
}

// This and the other single-tree fillers differ only in the code and label they pass on. Each call
// builds its own child index, so FillSystemTrees is the cheaper way to fill all the trees.
void CFasUtil::FillFasTree(OstrelTreeCtrl* pTree, const std::vector<CDevice>& devices, std::vector<CDeviceLink>& links)
{
    relation_trees::FillTree(pTree, devices, relation_trees::kFasTree, links);
}

void CFasUtil::FillBasTree(OstrelTreeCtrl* pTree, const std::vector<CDevice>& devices, std::vector<CDeviceLink>& links)
{
    relation_trees::FillTree(pTree, devices, relation_trees::kBasTree, links);
}

void CFasUtil::FillPdsTree(OstrelTreeCtrl* pTree, const std::vector<CDevice>& devices, std::vector<CDeviceLink>& links)
{
    relation_trees::FillTree(pTree, devices, relation_trees::kPdsTree, links);
}

void CFasUtil::FillBroadcastTree(OstrelTreeCtrl* pTree, const std::vector<CDevice>& devices,
                                 std::vector<CDeviceLink>& links)
{
    relation_trees::FillTree(pTree, devices, relation_trees::kBroadcastTree, links);
}

void CFasUtil::FillVideoTree(OstrelTreeCtrl* pTree, const std::vector<CDevice>& devices,
                             std::vector<CDeviceLink>& links)
{
    relation_trees::FillTree(pTree, devices, relation_trees::kVideoTree, links);
}

void CFasUtil::FillDisplayTree(OstrelTreeCtrl* pTree, const std::vector<CDevice>& devices,
                               std::vector<CDeviceLink>& links)
{
    relation_trees::FillTree(pTree, devices, relation_trees::kDisplayTree, links);
}

void CFasUtil::FillTicketTree(OstrelTreeCtrl* pTree, const std::vector<CDevice>& devices,
                              std::vector<CDeviceLink>& links)
{
    relation_trees::FillTree(pTree, devices, relation_trees::kTicketTree, links);
}

void CFasUtil::FillOfficialPhoneTree(OstrelTreeCtrl* pTree, const std::vector<CDevice>& devices,
                                     std::vector<CDeviceLink>& links)
{
    relation_trees::FillTree(pTree, devices, relation_trees::kOfficialPhoneTree, links);
}

void CFasUtil::FillClockTree(OstrelTreeCtrl* pTree, const std::vector<CDevice>& devices,
                             std::vector<CDeviceLink>& links)
{
    relation_trees::FillTree(pTree, devices, relation_trees::kClockTree, links);
}

void CFasUtil::FillAccessControlTree(OstrelTreeCtrl* pTree, const std::vector<CDevice>& devices,
                                     std::vector<CDeviceLink>& links)
{
    relation_trees::FillTree(pTree, devices, relation_trees::kAccessControlTree, links);
}

void CFasUtil::FillIntrusionAlarmTree(OstrelTreeCtrl* pTree, const std::vector<CDevice>& devices,
                                      std::vector<CDeviceLink>& links)
{
    relation_trees::FillTree(pTree, devices, relation_trees::kIntrusionAlarmTree, links);
}

void CFasUtil::FillInquiryTree(OstrelTreeCtrl* pTree, const std::vector<CDevice>& devices,
                               std::vector<CDeviceLink>& links)
{
    relation_trees::FillTree(pTree, devices, relation_trees::kInquiryTree, links);
}

void CFasUtil::FillHelpTree(OstrelTreeCtrl* pTree, const std::vector<CDevice>& devices, std::vector<CDeviceLink>& links)
{
    relation_trees::FillTree(pTree, devices, relation_trees::kHelpTree, links);
}

void CFasUtil::FillAfcTree(OstrelTreeCtrl* pTree, const std::vector<CDevice>& devices, std::vector<CDeviceLink>& links)
{
    relation_trees::FillTree(pTree, devices, relation_trees::kAfcTree, links);
}

// Items already below deviceItem are not removed. The level is used as given, so a FAS host passed
// with any level but 1 gets nothing added.
void CFasUtil::FillDeviceSubtree(OstrelTreeCtrl* pTree, cad::TreeItem deviceItem, const CDevice& device,
                                 const std::vector<CDevice>& devices, int nLevel, std::vector<CDeviceLink>& links)
{
    const CDeviceChildIndex index(devices);
    relation_trees::RelationWalk(pTree, devices, index, links).Expand(deviceItem, device, nLevel);
}

void CFasUtil::CollectSystemLinks(const std::vector<CDevice>& devices, std::vector<CDeviceLink>& treeLinks,
                                  std::vector<CDeviceLink>& otherLinks)
{
    // The walk only appends, so the results of an earlier call have to be cleared first.
    treeLinks.clear();
    otherLinks.clear();
    const CDeviceChildIndex index(devices);
    relation_trees::RelationWalk(nullptr, devices, index, treeLinks).WalkAllSubSystems();

    std::unordered_set<std::wstring> reached;
    for (const CDeviceLink& link : treeLinks)
        reached.insert(relation_trees::TreeLinkKey(link));
    // What remains are links the walk could not reach from a root link. If A and B are linked only
    // to each other, neither is a top device, and both links end up in otherLinks.
    for (const CDevice& device : devices)
        for (const CDeviceLink& link : device.deviceLinks)
            if (!link.HasNoParent() && !reached.count(relation_trees::TreeLinkKey(link)))
                otherLinks.push_back(link);

    for (const CDevice& device : devices) {
        if (device.DeviceTypeID != kFasModuleBoxType)
            continue;
        std::vector<CDeviceLink> boxLinks = index.LinksTo(device.identity);
        // Sorted box by box, so the links stay grouped by module box in device list order. Within
        // a box, links on loops "b" 1, "A" 2 and "a" 1 come out as "a" 1, "A" 2, "b" 1.
        SortLinks(boxLinks);
        treeLinks.insert(treeLinks.end(), boxLinks.begin(), boxLinks.end());
    }
}
