// Loops and links of devices in the drawing, the devices on a loop, the
// clean-up of links whose parent is gone, the FAS module port configuration.
#include "appcommon/CFasUtil.h"

#include "appcommon/CAppDirectoryUtility.h"
#include "appcommon/CDeviceChildIndex.h"
#include "appcommon/CDeviceHolder.h"
#include "appcommon/CDeviceUtil.h"
#include "appcommon/CHeldDeviceLinks.h"
#include "common/base/CConvertUtil.h"
#include "common/base/CFileUtil.h"
#include "common/base/CIniFile.h"
#include "common/base/CStringUtil.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CEntityUtil.h"
#include "host/database/Database.h"
#include "host/database/UndoHistory.h"
#include "host/platform/CommandLineOutput.h"
#include "host/platform/TextCase.h"

#include <algorithm>

namespace device_links {

// Bounds the loop in CleanInvalidLinks, so that it ends even if every pass keeps dropping links.
constexpr int kMaxCleanPasses = 10000;
constexpr const wchar_t* kPortConfigSection = L"FasMkDeviceDiDo";
constexpr int kPortConfigBufferSize = 4096;

// Changes the held device of the identity in its holder, opened for write;
// false when it is not there or cannot be written.
template <class Change> bool ChangeHeldDevice(const CDeviceIdentity& device, Change change)
{
    // One holder stays open for write from the lookup to SetDevice, so the change is based on the
    // device as it is now. FindDevice gives read access only, hence the change goes into a copy
    // that is then put back whole.
    const CDeviceHolder holder(device, cad::OpenMode::forWrite);
    const CDevice* pHeld = holder.FindDevice(device.GetRoomDeviceSequence());
    if (!pHeld)
        return false;
    CDevice changed = *pHeld;
    change(changed);
    return holder.SetDevice(changed);
}

// A parent that undo can still give back (its holder erased, or the device
// taken out of it, by a step the user can undo) is not gone: undoing that
// step must find its children linked as they were.
bool IsGoneForGood(const CDeviceIdentity& parent, const cad::BringBackIndex& broughtBack)
{
    return !parent.Exists() && !broughtBack.canBringBack(parent.GetObjectId());
}

// Keeps the links that are root links or whose parent is in the drawing or
// can come back; the number dropped.
int DropLinksWithoutParent(std::vector<CDevice>& devices, const cad::BringBackIndex& broughtBack)
{
    int removed = 0;
    for (CDevice& device : devices) {
        // remove_if moves the kept links to the front in their old order, and the tail after its
        // result is what goes. The tail must be counted before the erase: with five links and two
        // to drop, the result points at position 3 and 2 is added.
        const auto gone = std::remove_if(device.deviceLinks.begin(), device.deviceLinks.end(), [&](const CDeviceLink& link) {
            return !link.HasNoParent() && IsGoneForGood(link.parentDeviceIdentity, broughtBack);
        });
        removed += static_cast<int>(device.deviceLinks.end() - gone);
        device.deviceLinks.erase(gone, device.deviceLinks.end());
    }
    return removed;
}

// One pass of the clean-up over the holders among the ids: the links
// removed from holders written back. A holder that loses no link is not
// written (the drawing stays unmodified); one that cannot be written keeps
// its links and counts nothing.
int CleanPass(const cad::ObjectIdArray& ids, const cad::BringBackIndex& broughtBack)
{
    int removed = 0;
    std::vector<CDevice> devices;
    for (const cad::ObjectId& id : ids) {
        {
            // The inner block ends the life of the read holder before the same id is opened for
            // write further down. The devices are copied out so that they outlast it.
            const CDeviceHolder holder(id, cad::OpenMode::forRead);
            if (!holder)
                continue;
            holder.GetDevices(devices);
        }
        const int dropped = DropLinksWithoutParent(devices, broughtBack);
        if (dropped == 0)
            continue;
        // If this open fails, the links are gone only from the local copy. Not counting them
        // matters to CleanInvalidLinks, which takes a count above 0 as progress and would run
        // another pass for them.
        const CDeviceHolder holder(id, cad::OpenMode::forWrite);
        if (!holder)
            continue;
        holder.SetDevices(devices);
        removed += dropped;
    }
    return removed;
}

} // namespace device_links

CFasUtil::~CFasUtil() = default;

// Loops ---------------------------------------------------------------------------

bool CFasUtil::GetDeviceLoops(const CDeviceIdentity& device, std::vector<CDeviceLoop>& loops)
{
    // The loops are copied while the holder is still alive, as pHeld comes from it. On false the
    // caller's vector keeps what it held.
    const CDeviceHolder holder(device, cad::OpenMode::forRead);
    const CDevice* pHeld = holder.FindDevice(device.GetRoomDeviceSequence());
    if (!pHeld)
        return false;
    loops = pHeld->subDevices;
    return true;
}

bool CFasUtil::SetDeviceLoops(const CDeviceIdentity& device, const std::vector<CDeviceLoop>& loops)
{
    return device_links::ChangeHeldDevice(device, [&](CDevice& held) { held.subDevices = loops; });
}

void CFasUtil::GetAllLoops(std::vector<CDeviceLoop>& loops)
{
    loops.clear();
    std::vector<CDevice> devices;
    CDeviceUtil::GetAllDevices(devices);
    std::vector<CDeviceLoop> held;
    for (const CDevice& device : devices) {
        // The type is tested first, so only devices of the host type have their holder opened
        // again to read the loops.
        if (device.DeviceTypeID != kFasHostType || !GetDeviceLoops(device.identity, held))
            continue;
        for (const CDeviceLoop& loop : held) {
            // Only the owning device and the loop's name are filled in; the other fields keep
            // their defaults. Use GetDeviceLoops to get a loop as it is stored.
            CDeviceLoop named;
            named.deviceIdentity = device.identity;
            named.name = loop.name;
            loops.push_back(named);
        }
    }
}

void CFasUtil::RemoveLoopAt(std::vector<CDeviceLoop>& loops, int index)
{
    // The index must lie between 0 and size - 1; it is not checked here. Later loops move down by
    // one, so positions remembered from before the call no longer fit.
    loops.erase(loops.begin() + index);
}

// Links of one device ---------------------------------------------------------------

bool CFasUtil::GetDeviceLinks(const CDeviceIdentity& device, std::vector<CDeviceLink>& links)
{
    const CDeviceHolder holder(device, cad::OpenMode::forRead);
    const CDevice* pHeld = holder.FindDevice(device.GetRoomDeviceSequence());
    if (!pHeld)
        return false;
    links = pHeld->deviceLinks;
    return true;
}

bool CFasUtil::SetDeviceLinks(const CDeviceIdentity& device, const std::vector<CDeviceLink>& links)
{
    return device_links::ChangeHeldDevice(device, [&](CDevice& held) { held.deviceLinks = links; });
}

void CFasUtil::AddLink(const CDeviceLink& link)
{
    std::vector<CDeviceLink> links;
    // A link is stored with its child, not its parent, so the child's list is read, extended and
    // written back whole. If the child is not found, nothing is stored. An equal link already in
    // the list does not stop the append.
    if (!GetDeviceLinks(link.childDeviceIdentity, links))
        return;
    links.push_back(link);
    SetDeviceLinks(link.childDeviceIdentity, links);
}

void CFasUtil::RemoveLink(const CDeviceLink& link)
{
    std::vector<CDeviceLink> links;
    if (!GetDeviceLinks(link.childDeviceIdentity, links))
        return;
    // The sequence is not compared, so every link of this child to that loop of the parent goes.
    // The links left keep their sequence numbers, and the list is written back even when nothing
    // matched.
    std::erase_if(links, [&](const CDeviceLink& held) {
        return held.parentDeviceIdentity == link.parentDeviceIdentity &&
               cad::equalsNoCase(held.parentSubDeviceName, link.parentSubDeviceName);
    });
    SetDeviceLinks(link.childDeviceIdentity, links);
}

void CFasUtil::RemoveLinkAt(std::vector<CDeviceLink>& links, int index)
{
    // As with RemoveLoopAt, the index must be valid: the -1 that FindLinkIndex returns for no
    // match must not be passed on.
    links.erase(links.begin() + index);
}

int CFasUtil::FindLinkIndex(const std::vector<CDeviceLink>& links, const CDeviceIdentity& parent,
                            const std::wstring& loopName)
{
    // The parent and the loop name must both match, the name ignoring case. With several matches
    // the lowest position is returned.
    const auto found = std::find_if(links.begin(), links.end(), [&](const CDeviceLink& link) {
        return link.parentDeviceIdentity == parent && cad::equalsNoCase(link.parentSubDeviceName, loopName);
    });
    return found == links.end() ? -1 : static_cast<int>(found - links.begin());
}

// Orders by loop name ignoring case, then by sequence; links equal in both keep their relative
// order. For example L2/1, l1/2, L1/1 becomes L1/1, l1/2, L2/1.
void CFasUtil::SortLinks(std::vector<CDeviceLink>& links)
{
    // Each loop name folded once, not once per comparison.
    std::vector<std::pair<std::wstring, std::size_t>> keys;
    keys.reserve(links.size());
    for (std::size_t i = 0; i < links.size(); ++i)
        keys.emplace_back(cad::foldCase(links[i].parentSubDeviceName), i);
    // The comparison reads the sequence from links by original position, so links must stay
    // unchanged until the sort is done. That is why only the keys are sorted here.
    std::stable_sort(keys.begin(), keys.end(), [&](const auto& a, const auto& b) {
        if (a.first != b.first)
            return a.first < b.first;
        return links[a.second].sequence < links[b.second].sequence;
    });
    // Each original position occurs once in the keys, so each link is moved from exactly once.
    std::vector<CDeviceLink> sorted;
    sorted.reserve(links.size());
    for (const auto& key : keys)
        sorted.push_back(std::move(links[key.second]));
    links = std::move(sorted);
}

// Children of a device ---------------------------------------------------------------

void CFasUtil::GetChildDevices(const CDeviceIdentity& parent, const std::wstring& loopName,
                               const std::vector<CDevice>& devices, std::vector<CDevice>& children)
{
    // The children are cleared before the devices are read, so the two must be different vectors.
    // The index is built anew on each call; for many parents over the same devices, build one
    // CDeviceChildIndex and ask it directly.
    children.clear();
    for (const int i : CDeviceChildIndex(devices).ChildrenOn(parent, loopName))
        children.push_back(devices[i]);
}

void CFasUtil::GetChildLinks(const CDeviceIdentity& parent, const std::wstring& loopName,
                             const std::vector<CDevice>& devices, std::vector<CDeviceLink>& links)
{
    links = CHeldDeviceLinks(devices).ChildLinks(parent, loopName);
}

void CFasUtil::GetAllChildLinks(const CDeviceIdentity& parent, const std::vector<CDevice>& devices,
                                std::vector<CDeviceLink>& links)
{
    // Links from all loops of the parent come mixed; the sort groups them by loop and puts each
    // group in sequence order.
    links = CDeviceChildIndex(devices).LinksTo(parent);
    SortLinks(links);
}

void CFasUtil::GetPreviousDevice(const CDeviceLink& link, const std::vector<CDevice>& devices,
                                 CDeviceIdentity& previous)
{
    // Builds the lookup for this one question. A caller that walks many links should build
    // CHeldDeviceLinks once and use the other overload.
    GetPreviousDevice(link, CHeldDeviceLinks(devices), previous);
}

void CFasUtil::GetPreviousDevice(const CDeviceLink& link, const CHeldDeviceLinks& held, CDeviceIdentity& previous)
{
    // Sequence 1 is the start of a loop, so no sibling is looked up and the parent itself is the
    // previous device. The parent also stands in when no sibling is found or the sibling's child
    // identity is empty. With A at 1 and B at 2 under host H, A gets H, and B gets A if
    // PreviousLink finds A's link.
    const CDeviceLink* pSibling = link.sequence != 1 ? held.PreviousLink(link) : nullptr;
    previous = pSibling ? pSibling->childDeviceIdentity : CDeviceIdentity();
    if (previous.IsEmpty())
        previous = link.parentDeviceIdentity;
}

void CFasUtil::MapParentsToDevices(const std::vector<CDevice>& devices,
                                   std::map<std::wstring, std::vector<int>>& devicesByParent)
{
    // The numbers stored are positions in devices, so the map holds only as long as that vector is
    // neither reordered nor shortened.
    devicesByParent.clear();
    for (int i = 0; i < static_cast<int>(devices.size()); ++i) {
        for (const CDeviceLink& link : devices[i].deviceLinks) {
            if (link.HasNoParent())
                continue;
            // Devices are visited in ascending order, so if i is already in this list it is the
            // last entry, and checking the back is enough to avoid duplicates. Device 3 linked to
            // two loops of one parent is listed there once.
            std::vector<int>& linked = devicesByParent[link.parentDeviceIdentity.ToString()];
            if (linked.empty() || linked.back() != i)
                linked.push_back(i);
        }
    }
}

// Drawing-wide ---------------------------------------------------------------------

void CFasUtil::CleanInvalidLinks()
{
    cad::Database* pDb = cad::workingDatabase();
    // The ids are collected once and serve every pass; CleanPass skips those that do not open as
    // device holders.
    const cad::ObjectIdArray ids = CDwgDatabaseUtil::GetAllEntityIds(nullptr, pDb);
    // Parents are looked up in the working drawing; what its undo can bring
    // back is taken once, not scanned for every link of an erased parent.
    const cad::BringBackIndex broughtBack = pDb ? pDb->undoHistory().bringBackIndex() : cad::BringBackIndex({});
    int total = 0;
    int passes = 0;
    int removed = 0;
    // Repeats until a pass drops nothing, so a clean-up that finds work normally takes one pass
    // more than it needed: 5 links dropped in the first pass and 0 in the second give total 5 and
    // passes 2.
    do {
        removed = device_links::CleanPass(ids, broughtBack);
        total += removed;
        ++passes;
    } while (removed > 0 && passes < device_links::kMaxCleanPasses);
    cad::print(L"\n系统自动清理了%d条无效连接信息(一般是由于连接关系的设备实体被删除)!", total);
    if (passes == device_links::kMaxCleanPasses)
        cad::print(L"\n请联系软件开发者:清理工程中循环查找次数太多,请检查是否父子设备相同!");
}

// FAS module port configuration ---------------------------------------------------------

void CFasUtil::LoadFasMkDeviceDiDo(std::map<std::wstring, CDiDoCount>& counts)
{
    // Cleared before the early return, so a missing path or file leaves an empty map rather than
    // the counts of an earlier load.
    counts.clear();
    std::wstring path;
    if (!CAppDirectoryUtility::GetFasMkPortConfigPath(path) || !CFileUtil::Exist(path))
        return;
    std::vector<CIniFileItem> items;
    CIniFile(path).GetSectionValues(device_links::kPortConfigSection, device_links::kPortConfigBufferSize, items);
    std::vector<std::wstring> pieces;
    for (const CIniFileItem& item : items) {
        CStringUtil::Split(item.m_strValue, L",", pieces, false);
        if (pieces.size() != 3)
            continue;
        // emplace does not overwrite, so the first of two items with the same key wins. A value of
        // 4,2,1 gives the counts 4, 2 and 1 in that order; a value with two or four pieces was
        // skipped above.
        counts.emplace(item.m_strKey, CDiDoCount(CConvertUtil::ToLong(pieces[0]), CConvertUtil::ToLong(pieces[1]),
                                                 CConvertUtil::ToLong(pieces[2])));
    }
}

// Geometry ------------------------------------------------------------------------------

void CFasUtil::MoveEntityCenterTo(cad::ObjectId id, const cad::Point3d& point)
{
    // The guard keeps the entity open for write while the pointer overload measures and moves it.
    const cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forWrite);
    if (entity)
        MoveEntityCenterTo(entity.object(), point);
}

void CFasUtil::MoveEntityCenterTo(cad::Entity* pEntity, const cad::Point3d& point)
{
    cad::Extents3d extents;
    if (!pEntity || pEntity->getGeomExtents(extents) != cad::Status::ok)
        return;
    // The centre is that of the bounding box, not an insertion point, and z is centred too. A box
    // from (0,0,0) to (4,2,0) has its centre at (2,1,0), so moving it to (10,10,0) shifts the
    // entity by (8,9,0).
    const cad::Point3d center((extents.minPoint().x + extents.maxPoint().x) * 0.5,
                              (extents.minPoint().y + extents.maxPoint().y) * 0.5,
                              (extents.minPoint().z + extents.maxPoint().z) * 0.5);
    CEntityUtil::Move(pEntity, center, point);
}
