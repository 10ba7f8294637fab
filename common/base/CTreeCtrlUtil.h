#pragma once

#include "common/VrelCommonLibExport.h"
#include "host/ui/TreeView.h"

#include <cstdint>
#include <string>
#include <vector>

// Tree nodes that carry a numeric id as their item data: adding, walking,
// finding by id, deleting and expanding.
class VRELCOMMONLIB_API CTreeCtrlUtil {
public:
    CTreeCtrlUtil();
    virtual ~CTreeCtrlUtil();

    // The new last child of the parent (cad::TreeView::kRoot: the root level).
    static cad::TreeItem AddNode(cad::TreeView& tree, cad::TreeItem parent, const std::wstring& strText,
                                 std::uint32_t nId, int nImage, int nSelectedImage);
    // -1 when no node is selected.
    static std::int32_t GetSelectedNodeId(cad::TreeView& tree);
    static std::vector<cad::TreeItem> GetFirstLevelNodes(cad::TreeView& tree);
    static std::vector<cad::TreeItem> GetChildNodes(cad::TreeView& tree, cad::TreeItem node);
    // Every node in pre-order.
    static std::vector<cad::TreeItem> GetAllNodes(cad::TreeView& tree);
    // The first node in pre-order with the id.
    static bool FindNodeById(cad::TreeView& tree, std::int32_t nId, cad::TreeItem& node);
    // Selects the first node in pre-order with the id, its parents opened
    // so that it shows; false, changing nothing, when none has it.
    static bool SelectNodeById(cad::TreeView& tree, std::int32_t nId);
    // With bChildrenFirst the direct children go one by one before the node.
    static void DeleteNode(cad::TreeView& tree, cad::TreeItem node, bool bChildrenFirst);
    static void ExpandNode(cad::TreeView& tree, cad::TreeItem node, bool bRecursive);
    static void ExpandAllNodes(cad::TreeView& tree);

private:
    static void AppendChildNodes(cad::TreeView& tree, cad::TreeItem node, std::vector<cad::TreeItem>& nodes);
};
