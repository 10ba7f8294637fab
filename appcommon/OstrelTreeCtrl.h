#pragma once

#include "appcommon/CTreeItemData.h"
#include "host/ui/TreeView.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// A tree control that keeps a record (value and text) for every item it
// adds. Each item gets the next key as its item data; keys are never used
// again, and an item's record goes with the item.
class OstrelTreeCtrl : public cad::TreeView {
public:
    // The new last child of the parent (kRoot: the top level) with an empty
    // text in its record. The key is recorded even when the tree refuses
    // the item.
    cad::TreeItem AddItem(cad::TreeItem parent, const std::wstring& text, std::uint64_t value, int image,
                          int selectedImage);
    cad::TreeItem AddItemWithText(cad::TreeItem parent, const std::wstring& text, std::uint64_t value,
                                  const std::wstring& recordText, int image, int selectedImage);
    // The record of an item this control added; an empty record (value 0,
    // no text) for an item the tree does not have or whose data is no key.
    CTreeItemData GetItemRecord(cad::TreeItem item) const;

    std::vector<cad::TreeItem> GetFirstLevelItems();
    std::vector<cad::TreeItem> GetChildItems(cad::TreeItem item);
    // Every item, each before its children.
    std::vector<cad::TreeItem> GetAllItems();
    void DeleteItem(cad::TreeItem item, bool bChildrenFirst);
    // Every item with every record, so that a tree filled again and again
    // does not keep the records of all the items it ever had.
    void DeleteAllItems();
    void ExpandItem(cad::TreeItem item);
    void ExpandAllItems();

private:
    void DropRecordsBelow(cad::TreeItem item);

    std::map<int, CTreeItemData> m_itemRecords;
    int m_nNextKey = 0;
};
