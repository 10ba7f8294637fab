/*
 * Works on tree nodes through their item data, which holds a 32-bit id. The walks build on one
 * another: GetChildNodes lists one level, AppendChildNodes recurses over it, GetAllNodes starts
 * that at each root node, and the search by id scans the resulting list. No state is kept between
 * calls, so a search walks the tree afresh and sees its present nodes.
 */
#include "common/base/CTreeCtrlUtil.h"

namespace {

// Ids are stored unsigned and read back signed.
std::int32_t NodeId(const cad::TreeView& tree, cad::TreeItem node)
{
    // The inner cast keeps the low 32 bits: data stored as 0xFFFFFFFF reads back as -1.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(tree.itemData(node)));
}

} // namespace

CTreeCtrlUtil::CTreeCtrlUtil() = default;

CTreeCtrlUtil::~CTreeCtrlUtil() = default;

cad::TreeItem CTreeCtrlUtil::AddNode(cad::TreeView& tree, cad::TreeItem parent, const std::wstring& strText,
                                     std::uint32_t nId, int nImage, int nSelectedImage)
{
    const cad::TreeItem node = tree.insertItem(strText, nImage, nSelectedImage, parent, cad::TreeView::kLast);
    tree.setItemData(node, nId);
    return node;
}

std::int32_t CTreeCtrlUtil::GetSelectedNodeId(cad::TreeView& tree)
{
    const cad::TreeItem selected = tree.selectedItem();
    if (selected == cad::TreeView::kRoot)
        return -1;
    return NodeId(tree, selected);
}

std::vector<cad::TreeItem> CTreeCtrlUtil::GetFirstLevelNodes(cad::TreeView& tree)
{
    return GetChildNodes(tree, cad::TreeView::kRoot);
}

// The handles are copied into a vector before the caller acts on them, so DeleteNode can remove
// children without asking a deleted node for its next sibling.
std::vector<cad::TreeItem> CTreeCtrlUtil::GetChildNodes(cad::TreeView& tree, cad::TreeItem node)
{
    std::vector<cad::TreeItem> children;
    for (cad::TreeItem child = tree.child(node); child != cad::TreeView::kRoot; child = tree.nextSibling(child))
        children.push_back(child);
    return children;
}

void CTreeCtrlUtil::AppendChildNodes(cad::TreeView& tree, cad::TreeItem node, std::vector<cad::TreeItem>& nodes)
{
    // Adding the node before its children gives pre-order. The list is appended to, not cleared,
    // so the recursion shares one list.
    nodes.push_back(node);
    for (const cad::TreeItem child : GetChildNodes(tree, node))
        AppendChildNodes(tree, child, nodes);
}

std::vector<cad::TreeItem> CTreeCtrlUtil::GetAllNodes(cad::TreeView& tree)
{
    std::vector<cad::TreeItem> nodes;
    for (const cad::TreeItem node : GetFirstLevelNodes(tree))
        AppendChildNodes(tree, node, nodes);
    return nodes;
}

bool CTreeCtrlUtil::FindNodeById(cad::TreeView& tree, std::int32_t nId, cad::TreeItem& node)
{
    // On a miss, node keeps the value the caller gave it.
    for (const cad::TreeItem candidate : GetAllNodes(tree))
        if (NodeId(tree, candidate) == nId) {
            node = candidate;
            return true;
        }
    return false;
}

// A selected node must show: the host's tree does not open its parents.
bool CTreeCtrlUtil::SelectNodeById(cad::TreeView& tree, std::int32_t nId)
{
    cad::TreeItem node = cad::TreeView::kRoot;
    if (!FindNodeById(tree, nId, node))
        return false;
    // Starts at the parent, so the found node itself is not opened; a root-level node has kRoot as
    // parent and skips the loop.
    for (cad::TreeItem parent = tree.parent(node); parent != cad::TreeView::kRoot; parent = tree.parent(parent))
        tree.expand(parent);
    tree.selectItem(node);
    return true;
}

void CTreeCtrlUtil::DeleteNode(cad::TreeView& tree, cad::TreeItem node, bool bChildrenFirst)
{
    if (bChildrenFirst)
        for (const cad::TreeItem child : GetChildNodes(tree, node))
            tree.deleteItem(child);
    tree.deleteItem(node);
}

void CTreeCtrlUtil::ExpandNode(cad::TreeView& tree, cad::TreeItem node, bool bRecursive)
{
    // The node is expanded before its children are visited; without bRecursive deeper levels get
    // no expand call.
    tree.expand(node, cad::TreeView::Expand::expand);
    if (bRecursive)
        for (const cad::TreeItem child : GetChildNodes(tree, node))
            ExpandNode(tree, child, true);
}

void CTreeCtrlUtil::ExpandAllNodes(cad::TreeView& tree)
{
    for (const cad::TreeItem node : GetFirstLevelNodes(tree))
        ExpandNode(tree, node, true);
}
