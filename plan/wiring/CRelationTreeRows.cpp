/*
 * Turns a list of device changes into edits of the shown tree: Apply gathers the sub-systems,
 * devices and loops the changes touch and refreshes the rows found for them. Each refresh asks the
 * device index for the wanted child rows and hands them to Merge, which keeps the equal leading
 * rows and fills new branches in place of the others. The index and the leaving callback are held
 * only while Apply runs, so the private steps work only inside it. The map from identity to tree
 * item follows the rows as they are added and removed, and is built from the tree when Apply finds
 * it not yet indexed.
 */
#include "plan/wiring/CRelationTreeRows.h"

#include "plan/wiring/CSystemRelationPage.h"

#include "appcommon/CFasUtil.h"
#include "appcommon/OstrelTreeCtrl.h"
#include "host/platform/TextCase.h"

#include <algorithm>
#include <utility>

namespace {

// Every device row has the image of a bus parent, as a whole build gives.
constexpr int kRelationDeviceImage = CSystemRelationPage::kBusParentImage;

// Map and sets are keyed by this folded text, so a lookup with an unfolded identity would miss
// rows that differ in case only.
std::wstring RelationIdentityKey(const std::wstring& identityText)
{
    return cad::foldCase(identityText);
}

} // namespace

// A row as it should be shown, compared with the tree before anything is added. The pointers lead
// into the index's devices, so a row must not outlive the next change applied to the index.
struct CRelationTreeRows::Row {
    std::wstring text;
    std::uint64_t value = 0;
    std::wstring record;
    int image = -1;
    // The device of a device row; the loop and its owner of a loop row.
    const CDevice* device = nullptr;
    const CDeviceLoop* loop = nullptr;
    const CDevice* owner = nullptr;

    static Row OfDevice(const CDevice& device)
    {
        return {device.GetNameAndNumber(), static_cast<std::uint64_t>(device.identity.GetOldId()),
                device.identity.ToString(), kRelationDeviceImage, &device, nullptr, nullptr};
    }
    static Row OfLoop(const CDevice& owner, const CDeviceLoop& loop)
    {
        // A loop row carries the value and record of its owner; only text and image tell it from
        // the owner's own row.
        return {loop.name, static_cast<std::uint64_t>(owner.identity.GetOldId()), owner.identity.ToString(),
                CSystemRelationPage::kLoopImage, nullptr, &loop, &owner};
    }
};

namespace {

// The image is what tells the kind of a row: sub-system, loop or device.
int RelationRowImage(const OstrelTreeCtrl& tree, cad::TreeItem item)
{
    int image = -1, selectedImage = -1;
    tree.itemImage(item, image, selectedImage);
    return image;
}

// A FAS host below the top level and a device met again below itself are
// not opened.
bool IsRelationRowOpened(const CDevice& device, int nLevel, const std::vector<CDeviceIdentity>& path)
{
    // With A over B over A, the second A is tested against the path A, B and stays closed; this
    // ends the recursion of FillBelow on a ring of links.
    return !(device.DeviceTypeID == CFasUtil::kFasHostType && nLevel != 1) &&
           std::find(path.begin(), path.end(), device.identity) == path.end();
}

} // namespace

void CRelationTreeRows::IndexRows()
{
    m_rowsByIdentity.clear();
    m_bIndexed = true;
    // Loop rows have to be passed over: their record is the owner's identity, and they would be
    // taken for rows of that device.
    for (cad::TreeItem item : m_tree.GetAllItems())
        if (RelationRowImage(m_tree, item) == kRelationDeviceImage)
            m_rowsByIdentity.emplace(RelationIdentityKey(m_tree.GetItemRecord(item).m_strText), item);
}

// The index must already hold the state after the changes, since the wanted rows are read from it.
std::vector<cad::TreeItem> CRelationTreeRows::Apply(const CRelationDeviceIndex& index,
                                                    const std::vector<CRelationDeviceIndex::Change>& changes,
                                                    const std::function<void(cad::TreeItem)>& leaving)
{
    // Done before any edit, because AddRow and Forget keep the map right only from a full start.
    if (!m_bIndexed)
        IndexRows();
    m_pIndex = &index;
    m_pLeaving = &leaving;
    m_added.clear();
    const Touched touched = TouchedBy(changes);
    for (int nCode : touched.topCodes)
        RefreshTops(nCode);
    // One device can have several rows, and refreshing one may delete another from the list just
    // taken, so each is checked before use.
    for (const std::wstring& key : touched.deviceKeys)
        for (cad::TreeItem item : RowsOf(key))
            if (m_tree.exists(item))
                RefreshDeviceRow(item);
    // The loop rows are looked up below the owner's rows as they are now, after the device refresh
    // may have replaced them.
    for (const auto& [key, loopName] : touched.loopKeys)
        for (cad::TreeItem item : RowsOf(key))
            if (m_tree.exists(item))
                for (cad::TreeItem child : m_tree.children(item))
                    if (RelationRowImage(m_tree, child) == CSystemRelationPage::kLoopImage &&
                        cad::foldCase(m_tree.itemText(child)) == loopName)
                        RefreshLoopRow(child);
    std::vector<cad::TreeItem> added;
    // A row added by one refresh may be removed by a later one; only those still in the tree are
    // reported.
    std::copy_if(m_added.begin(), m_added.end(), std::back_inserter(added),
                 [this](cad::TreeItem item) { return m_tree.exists(item); });
    m_pIndex = nullptr;
    m_pLeaving = nullptr;
    return added;
}

// Both states count: a device moved from loop 1 to loop 2 of a parent touches loop 1 through its
// links before and loop 2 through those after, so it leaves one row and appears under the other.
CRelationTreeRows::Touched CRelationTreeRows::TouchedBy(const std::vector<CRelationDeviceIndex::Change>& changes)
{
    Touched touched;
    for (const CRelationDeviceIndex::Change& change : changes)
        for (const std::vector<CDevice>* devices : {&change.before, &change.after})
            for (const CDevice& device : *devices) {
                touched.deviceKeys.insert(RelationIdentityKey(device.identity.ToString()));
                for (const CDeviceLink& link : device.deviceLinks) {
                    const std::wstring parentKey = RelationIdentityKey(link.parentDeviceIdentity.ToString());
                    // A link without a parent concerns the tops of the device's own sub-system,
                    // one without a loop name the parent's direct children, and any other a single
                    // loop of the parent.
                    if (link.HasNoParent())
                        touched.topCodes.insert(device.SubSystemID);
                    else if (link.parentSubDeviceName.empty())
                        touched.deviceKeys.insert(parentKey);
                    else
                        touched.loopKeys.emplace(parentKey, cad::foldCase(link.parentSubDeviceName));
                }
            }
    return touched;
}

void CRelationTreeRows::RefreshTops(int nSubSystemCode)
{
    // Sub-system rows are looked for only at the root, with the code as their value; a code
    // without such a row changes nothing.
    for (cad::TreeItem root : m_tree.children(cad::TreeView::kRoot)) {
        if (RelationRowImage(m_tree, root) != CSystemRelationPage::kSubSystemImage ||
            m_tree.GetItemRecord(root).m_nValue != static_cast<std::uint64_t>(nSubSystemCode))
            continue;
        std::vector<Row> rows;
        for (const CDevice* pTop : m_pIndex->TopsOf(nSubSystemCode))
            rows.push_back(Row::OfDevice(*pTop));
        Merge(root, rows, Place{});
    }
}

// On false, pDevice tells the two cases apart: null when the index lacks the device, set when the
// row stays closed. The place is filled in only on true.
bool CRelationTreeRows::DeviceAndPlaceOf(cad::TreeItem item, const CDevice*& pDevice, Place& below) const
{
    pDevice = m_pIndex->Find(CDeviceIdentity(m_tree.GetItemRecord(item).m_strText));
    if (!pDevice)
        return false;
    std::vector<CDeviceIdentity> path;
    // Only device rows count for the level. For B in sub-system, A, loop, B the path is A and the
    // level 2; the children of B then go to level 3 with the path A, B.
    for (cad::TreeItem above = m_tree.parent(item); above != cad::TreeView::kRoot; above = m_tree.parent(above))
        if (RelationRowImage(m_tree, above) == kRelationDeviceImage)
            path.emplace(path.begin(), m_tree.GetItemRecord(above).m_strText);
    const int nLevel = static_cast<int>(path.size()) + 1;
    if (!IsRelationRowOpened(*pDevice, nLevel, path))
        return false;
    path.push_back(pDevice->identity);
    below = Place{nLevel + 1, std::move(path)};
    return true;
}

// A closed device is merged with no rows, which clears its branch. For a device gone from the
// index the row is left alone here; its former links mark the parent, loop or sub-system whose
// refresh drops it.
void CRelationTreeRows::RefreshDeviceRow(cad::TreeItem item)
{
    const CDevice* pDevice = nullptr;
    Place below;
    if (DeviceAndPlaceOf(item, pDevice, below))
        Merge(item, ChildRowsOf(*pDevice), below);
    else if (pDevice)
        Merge(item, {}, below);
}

// The loop's name is read from the row's text and its owner from the row above. Children get the
// same place as the owner's direct children, since a loop row adds no level.
void CRelationTreeRows::RefreshLoopRow(cad::TreeItem item)
{
    const CDevice* pOwner = nullptr;
    Place below;
    if (!DeviceAndPlaceOf(m_tree.parent(item), pOwner, below))
        return;
    std::vector<Row> rows;
    for (const CDevice* pChild : m_pIndex->ChildrenOn(pOwner->identity, m_tree.itemText(item)))
        rows.push_back(Row::OfDevice(*pChild));
    Merge(item, rows, below);
}

// Loops first, then direct children, the order FillBelow adds them in. Merge compares by position,
// so another order here would replace rows that have not changed.
std::vector<CRelationTreeRows::Row> CRelationTreeRows::ChildRowsOf(const CDevice& device) const
{
    std::vector<Row> rows;
    for (const CDeviceLoop& loop : device.subDevices)
        rows.push_back(Row::OfLoop(device, loop));
    for (const CDevice* pChild : m_pIndex->ChildrenOn(device.identity, std::wstring()))
        rows.push_back(Row::OfDevice(*pChild));
    return rows;
}

// The rows alike up to the first that differs stay with their branches; the
// rest are replaced.
void CRelationTreeRows::Merge(cad::TreeItem parent, const std::vector<Row>& rows, const Place& at)
{
    const std::vector<cad::TreeItem> shown = m_tree.children(parent);
    std::size_t kept = 0;
    // With A, B, C shown and A, C wanted, A stays, B and C go and C is added anew. Branches of
    // kept rows are not looked at; their changes arrive through their own keys.
    for (; kept < shown.size() && kept < rows.size(); ++kept) {
        const Row& row = rows[kept];
        const CTreeItemData record = m_tree.GetItemRecord(shown[kept]);
        if (m_tree.itemText(shown[kept]) != row.text || RelationRowImage(m_tree, shown[kept]) != row.image ||
            record.m_nValue != row.value || record.m_strText != row.record)
            break;
    }
    // The old rows go before the new are added: AddRow takes no position, so the order of the
    // calls has to give the order of the rows.
    for (std::size_t i = kept; i < shown.size(); ++i)
        RemoveRow(shown[i]);
    for (std::size_t i = kept; i < rows.size(); ++i) {
        const cad::TreeItem item = AddRow(parent, rows[i]);
        if (rows[i].device) {
            FillBelow(item, *rows[i].device, at);
            continue;
        }
        // A new loop row is filled at once, its children at the same place as the parent's direct
        // ones.
        for (const CDevice* pChild : m_pIndex->ChildrenOn(rows[i].owner->identity, rows[i].loop->name))
            FillBelow(AddRow(item, Row::OfDevice(*pChild)), *pChild, at);
    }
}

// As a whole build fills a device's row placed there.
void CRelationTreeRows::FillBelow(cad::TreeItem item, const CDevice& device, const Place& at)
{
    if (!IsRelationRowOpened(device, at.level, at.path))
        return;
    // Each device extends its own copy of the path, so a device met in one branch does not close
    // its row in a sibling branch.
    Place below{at.level + 1, at.path};
    below.path.push_back(device.identity);
    for (const CDeviceLoop& loop : device.subDevices) {
        const cad::TreeItem loopItem = AddRow(item, Row::OfLoop(device, loop));
        for (const CDevice* pChild : m_pIndex->ChildrenOn(device.identity, loop.name))
            FillBelow(AddRow(loopItem, Row::OfDevice(*pChild)), *pChild, below);
    }
    for (const CDevice* pChild : m_pIndex->ChildrenOn(device.identity, std::wstring()))
        FillBelow(AddRow(item, Row::OfDevice(*pChild)), *pChild, below);
}

// The selected image is the one after the normal image. The item is noted before the caller fills
// it, which puts each parent ahead of its children in m_added.
cad::TreeItem CRelationTreeRows::AddRow(cad::TreeItem parent, const Row& row)
{
    const cad::TreeItem item =
        m_tree.AddItemWithText(parent, row.text, row.value, row.record, row.image, row.image + 1);
    if (row.device)
        m_rowsByIdentity.emplace(RelationIdentityKey(row.record), item);
    m_added.push_back(item);
    return item;
}

// Forget reads images, records and children from the tree, so it must run before the deletion.
void CRelationTreeRows::RemoveRow(cad::TreeItem item)
{
    Forget(item);
    m_tree.DeleteItem(item, true);
}

// Goes through the whole branch, each row reported before its children and while all of them are
// still in the tree.
void CRelationTreeRows::Forget(cad::TreeItem item)
{
    (*m_pLeaving)(item);
    if (RelationRowImage(m_tree, item) == kRelationDeviceImage) {
        // Other rows of the same device share the key, so only the entry of this item is erased.
        // The loop ends there, as the erased iterator cannot be advanced.
        const auto [first, last] = m_rowsByIdentity.equal_range(RelationIdentityKey(m_tree.GetItemRecord(item).m_strText));
        for (auto it = first; it != last; ++it)
            if (it->second == item) {
                m_rowsByIdentity.erase(it);
                break;
            }
    }
    for (cad::TreeItem child : m_tree.children(item))
        Forget(child);
}

// Returns a copy, because the refreshes run over it add to and erase from the map.
std::vector<cad::TreeItem> CRelationTreeRows::RowsOf(const std::wstring& key) const
{
    std::vector<cad::TreeItem> rows;
    const auto [first, last] = m_rowsByIdentity.equal_range(key);
    for (auto it = first; it != last; ++it)
        rows.push_back(it->second);
    return rows;
}
