/*
 * Ties tree items to records through a map: the item data of a node is the key of its record.
 * Adding writes the record and then the node, lookups go from the node's data to the map, and
 * deleting must read the keys while the nodes still exist. The tree walking itself is left to
 * CTreeCtrlUtil.
 */
#include "appcommon/OstrelTreeCtrl.h"

#include "common/base/CTreeCtrlUtil.h"

cad::TreeItem OstrelTreeCtrl::AddItem(cad::TreeItem parent, const std::wstring& text, std::uint64_t value, int image,
                                      int selectedImage)
{
    return AddItemWithText(parent, text, value, std::wstring(), image, selectedImage);
}

cad::TreeItem OstrelTreeCtrl::AddItemWithText(cad::TreeItem parent, const std::wstring& text, std::uint64_t value,
                                              const std::wstring& recordText, int image, int selectedImage)
{
    // The counter only goes up, so a key left over from a deleted item cannot lead to a newer
    // item's record.
    const int key = m_nNextKey++;
    m_itemRecords[key] = CTreeItemData(value, recordText);
    return CTreeCtrlUtil::AddNode(*this, parent, text, static_cast<std::uint32_t>(key), image, selectedImage);
}

CTreeItemData OstrelTreeCtrl::GetItemRecord(cad::TreeItem item) const
{
    if (!exists(item))
        return CTreeItemData();
    const auto found = m_itemRecords.find(static_cast<int>(itemData(item)));
    return found == m_itemRecords.end() ? CTreeItemData() : found->second;
}

std::vector<cad::TreeItem> OstrelTreeCtrl::GetFirstLevelItems()
{
    return CTreeCtrlUtil::GetFirstLevelNodes(*this);
}

std::vector<cad::TreeItem> OstrelTreeCtrl::GetChildItems(cad::TreeItem item)
{
    return CTreeCtrlUtil::GetChildNodes(*this, item);
}

std::vector<cad::TreeItem> OstrelTreeCtrl::GetAllItems()
{
    return CTreeCtrlUtil::GetAllNodes(*this);
}

void OstrelTreeCtrl::DeleteItem(cad::TreeItem item, bool bChildrenFirst)
{
    // Records go before nodes, because the keys are read from the item data of nodes still in the
    // tree.
    DropRecordsBelow(item);
    if (exists(item))
        m_itemRecords.erase(static_cast<int>(itemData(item)));
    CTreeCtrlUtil::DeleteNode(*this, item, bChildrenFirst);
}

// Clears the records of all descendants, deepest first, but not that of the item itself, which
// DeleteItem erases.
void OstrelTreeCtrl::DropRecordsBelow(cad::TreeItem item)
{
    for (const cad::TreeItem child : children(item)) {
        DropRecordsBelow(child);
        m_itemRecords.erase(static_cast<int>(itemData(child)));
    }
}

void OstrelTreeCtrl::DeleteAllItems()
{
    // The key counter is not set back, so items added after this go on from the last key.
    deleteAllItems();
    m_itemRecords.clear();
}

void OstrelTreeCtrl::ExpandItem(cad::TreeItem item)
{
    CTreeCtrlUtil::ExpandNode(*this, item, false);
}

void OstrelTreeCtrl::ExpandAllItems()
{
    CTreeCtrlUtil::ExpandAllNodes(*this);
}
