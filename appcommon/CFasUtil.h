#pragma once

#include "appcommon/CDiDoCount.h"
#include "appcommon/projectdb/CDevice.h"
#include "host/base/ObjectId.h"
#include "host/geometry/Point3d.h"
#include "host/ui/TreeView.h"

#include <map>
#include <string>
#include <vector>

class CHeldDeviceLinks;
class OstrelTreeCtrl;

namespace cad {
class Entity;
}

// Device loops and links across a drawing, and the relation trees they make.
//
// A controller device offers loops (its subDevices); every other device
// keeps, in its own record, links to a loop of a parent, to a parent
// directly (no loop name) or to no parent at all (a root link, which puts it
// at the top of its sub-system's tree). A parent finds its children by
// scanning the devices; the devices on one loop form a chain in sequence
// order. Operations that read the drawing open the holder of the device
// (its identity's handle in the working drawing) for the length of one
// operation; the others work on the lists given. Nothing is cached.
//
// The trees: one per sub-system, its top devices those with a root link;
// below a device come its loops with their devices in sequence order, then
// the devices hung on it directly. The walk fills a tree control, or, with
// none, lists the links in the same order. It never expands a device that
// already stands on the path above it (a relation cycle), so every walk
// ends; such a device is shown there once more.
class CFasUtil {
public:
    static constexpr int kFasHostType = 1;      // "FAS主机"
    static constexpr int kFasModuleBoxType = 3; // "FAS模块箱"

    CFasUtil() = default;
    virtual ~CFasUtil();

    // Loops ------------------------------------------------------------------------
    static bool GetDeviceLoops(const CDeviceIdentity& device, std::vector<CDeviceLoop>& loops);
    // False when the device is not found or its holder cannot be written.
    static bool SetDeviceLoops(const CDeviceIdentity& device, const std::vector<CDeviceLoop>& loops);
    // The loops of the drawing's FAS hosts, each naming its host.
    static void GetAllLoops(std::vector<CDeviceLoop>& loops);
    static void RemoveLoopAt(std::vector<CDeviceLoop>& loops, int index);

    // Links of one device ----------------------------------------------------------
    // False, the list untouched, when the device is not in the drawing.
    static bool GetDeviceLinks(const CDeviceIdentity& device, std::vector<CDeviceLink>& links);
    // False when the device is not there or its holder cannot be written.
    static bool SetDeviceLinks(const CDeviceIdentity& device, const std::vector<CDeviceLink>& links);
    // On the link's child in the drawing; nothing for a child not there.
    static void AddLink(const CDeviceLink& link);
    // Drops every link of the child to the link's parent on its loop.
    static void RemoveLink(const CDeviceLink& link);
    static void RemoveLinkAt(std::vector<CDeviceLink>& links, int index);
    // The first link to the parent on the loop (ignoring case); -1 for none.
    static int FindLinkIndex(const std::vector<CDeviceLink>& links, const CDeviceIdentity& parent,
                             const std::wstring& loopName);
    // By loop name ignoring case, then by sequence.
    static void SortLinks(std::vector<CDeviceLink>& links);

    // Children of a device, over a list of devices ---------------------------------
    // The devices whose records link to the parent on the loop ("": directly),
    // by sequence.
    static void GetChildDevices(const CDeviceIdentity& parent, const std::wstring& loopName,
                                const std::vector<CDevice>& devices, std::vector<CDevice>& children);
    // The first link of each other device to the parent on the loop, read
    // from the drawing, sorted. Reads every holder of the list: a walk that
    // asks about many parents reads them once into a CHeldDeviceLinks.
    static void GetChildLinks(const CDeviceIdentity& parent, const std::wstring& loopName,
                              const std::vector<CDevice>& devices, std::vector<CDeviceLink>& links);
    // Every link of the other devices' records to the parent, sorted.
    static void GetAllChildLinks(const CDeviceIdentity& parent, const std::vector<CDevice>& devices,
                                 std::vector<CDeviceLink>& links);
    // The device the link's child is fed from along its loop: the sibling
    // with the highest sequence below its own, else the parent. The first
    // form reads every holder of the list; a walk over many links reads them
    // once and asks the second.
    static void GetPreviousDevice(const CDeviceLink& link, const std::vector<CDevice>& devices,
                                  CDeviceIdentity& previous);
    static void GetPreviousDevice(const CDeviceLink& link, const CHeldDeviceLinks& held, CDeviceIdentity& previous);
    // Parent identity text -> the indices of the devices linked to it (root
    // links left out), each device once per parent.
    static void MapParentsToDevices(const std::vector<CDevice>& devices,
                                    std::map<std::wstring, std::vector<int>>& devicesByParent);

    // Drawing-wide -------------------------------------------------------------
    // Removes the links whose parent is no longer in the drawing and no
    // undo can bring back, and prints how many were removed from holders
    // really written back.
    static void CleanInvalidLinks();

    // FAS module port configuration ("FAS模块端口配置.dat" beside the drawing)
    static void LoadFasMkDeviceDiDo(std::map<std::wstring, CDiDoCount>& counts);

    // Moves the entity so that the middle of its extents lies on the point.
    static void MoveEntityCenterTo(cad::ObjectId id, const cad::Point3d& point);
    static void MoveEntityCenterTo(cad::Entity* pEntity, const cad::Point3d& point);

    // Relation trees -------------------------------------------------------------
    // One sub-system's tree: with a tree control its items, else its links
    // appended to the list (never cleared).
    static void FillSubSystemTree(OstrelTreeCtrl* pTree, const std::vector<CDevice>& devices, int nSubSystemCode,
                                  const std::wstring& rootLabel, std::vector<CDeviceLink>& links);
    static void FillFasTree(OstrelTreeCtrl* pTree, const std::vector<CDevice>& devices, std::vector<CDeviceLink>& links);
    static void FillBasTree(OstrelTreeCtrl* pTree, const std::vector<CDevice>& devices, std::vector<CDeviceLink>& links);
    static void FillPdsTree(OstrelTreeCtrl* pTree, const std::vector<CDevice>& devices, std::vector<CDeviceLink>& links);
    static void FillBroadcastTree(OstrelTreeCtrl* pTree, const std::vector<CDevice>& devices,
                                  std::vector<CDeviceLink>& links);
    static void FillVideoTree(OstrelTreeCtrl* pTree, const std::vector<CDevice>& devices,
                              std::vector<CDeviceLink>& links);
    static void FillDisplayTree(OstrelTreeCtrl* pTree, const std::vector<CDevice>& devices,
                                std::vector<CDeviceLink>& links);
    static void FillTicketTree(OstrelTreeCtrl* pTree, const std::vector<CDevice>& devices,
                               std::vector<CDeviceLink>& links);
    static void FillOfficialPhoneTree(OstrelTreeCtrl* pTree, const std::vector<CDevice>& devices,
                                      std::vector<CDeviceLink>& links);
    static void FillClockTree(OstrelTreeCtrl* pTree, const std::vector<CDevice>& devices,
                              std::vector<CDeviceLink>& links);
    static void FillAccessControlTree(OstrelTreeCtrl* pTree, const std::vector<CDevice>& devices,
                                      std::vector<CDeviceLink>& links);
    static void FillIntrusionAlarmTree(OstrelTreeCtrl* pTree, const std::vector<CDevice>& devices,
                                       std::vector<CDeviceLink>& links);
    static void FillInquiryTree(OstrelTreeCtrl* pTree, const std::vector<CDevice>& devices,
                                std::vector<CDeviceLink>& links);
    static void FillHelpTree(OstrelTreeCtrl* pTree, const std::vector<CDevice>& devices, std::vector<CDeviceLink>& links);
    static void FillAfcTree(OstrelTreeCtrl* pTree, const std::vector<CDevice>& devices, std::vector<CDeviceLink>& links);
    // The fourteen trees, in the order of the side panel, into the tree
    // control: the items of the fourteen fillers above one after the other,
    // from one walk over the devices.
    static void FillSystemTrees(OstrelTreeCtrl* pTree, const std::vector<CDevice>& devices);
    // The step below one device item at a level (1 at the top of a tree).
    static void FillDeviceSubtree(OstrelTreeCtrl* pTree, cad::TreeItem deviceItem, const CDevice& device,
                                  const std::vector<CDevice>& devices, int nLevel, std::vector<CDeviceLink>& links);
    // The fourteen trees' links in tree order, then the links of the FAS
    // module boxes; the other links that are no root links go to otherLinks.
    static void CollectSystemLinks(const std::vector<CDevice>& devices, std::vector<CDeviceLink>& treeLinks,
                                   std::vector<CDeviceLink>& otherLinks);
};
