/*
 * Measures a tree of nodes for layout by recursing through children held by value, and reads block
 * sizes from the drawing. Styles and layout sizes are pushed down from the node they are set on.
 * SetLayoutSizes has to run before the total height or width is asked for, since each node adds up
 * its children with its own stored gap.
 */
#include "main/sysdwg/CSysDwgTreeNode.h"

#include "appcommon/projectdb/CDevice.h"
#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CExtentUtil.h"
#include "entities/device/OstrelRDDevice.h"

#include "host/geometry/Extents3d.h"

#include <algorithm>

namespace {

// The sizes of the children with the gap between each two neighbours.
template <class Size> double SumOfChildren(const std::vector<CSysDwgTreeNode>& children, double dGap, Size size)
{
    // Needs at least one child, because size() - 1 is unsigned and wraps on an empty list. Sizes
    // 10, 10 and 20 with a gap of 5 give 40 + 2 * 5 = 50.
    double total = 0.0;
    for (const CSysDwgTreeNode& child : children)
        total += size(child);
    return total + dGap * static_cast<double>(children.size() - 1);
}

} // namespace

std::vector<CSysDwgTreeNode> CSysDwgTreeNode::GetLeafNodes() const
{
    // Holds copies in depth-first order, so changing them leaves the tree untouched. The node
    // itself is not included: called on a leaf, the list is empty.
    std::vector<CSysDwgTreeNode> leaves;
    for (const CSysDwgTreeNode& child : m_children) {
        if (child.IsLeaf()) {
            leaves.push_back(child);
        } else {
            std::vector<CSysDwgTreeNode> below = child.GetLeafNodes();
            leaves.insert(leaves.end(), below.begin(), below.end());
        }
    }
    return leaves;
}

int CSysDwgTreeNode::GetLeafCount() const
{
    int count = 0;
    for (const CSysDwgTreeNode& child : m_children)
        count += child.IsLeaf() ? 1 : child.GetLeafCount();
    return count;
}

int CSysDwgTreeNode::GetDepth() const
{
    // Counts levels below this node: 0 for a leaf, 2 for a node with a grandchild but nothing
    // deeper.
    int depth = 0;
    for (const CSysDwgTreeNode& child : m_children)
        depth = std::max(depth, 1 + child.GetDepth());
    return depth;
}

double CSysDwgTreeNode::GetTotalHeight() const
{
    if (IsLeaf())
        return m_dLeafHeight;
    return SumOfChildren(m_children, m_dVerticalGap, [](const CSysDwgTreeNode& c) { return c.GetTotalHeight(); });
}

double CSysDwgTreeNode::GetTotalWidth() const
{
    if (IsLeaf())
        return m_dLeafWidth;
    return SumOfChildren(m_children, m_dHorizontalGap, [](const CSysDwgTreeNode& c) { return c.GetTotalWidth(); });
}

void CSysDwgTreeNode::GetDeviceBlockSize(double& dHeight, double& dWidth) const
{
    cad::Extents3d extents;
    // Measures the block definition of the device, so m_blockRefId is not needed, unlike in
    // GetBlockRefHeight.
    CBlockUtil::GetBlkDefExtent(OstrelRDDevice::GetBlkDefId(m_identity.GetObjectId()), extents);
    dHeight = extents.isEmpty() ? 0.0 : CExtentUtil::GetHeight(extents);
    dWidth = extents.isEmpty() ? 0.0 : CExtentUtil::GetWidth(extents);
}

void CSysDwgTreeNode::GetMaxLeafBlockSize(double& dHeight, double& dWidth) const
{
    // Only raises the values passed in, so the caller must initialise both; a node without leaves
    // below it leaves them unchanged. Height and width may come from different leaves.
    for (const CSysDwgTreeNode& leaf : GetLeafNodes()) {
        double height = 0.0, width = 0.0;
        leaf.GetDeviceBlockSize(height, width);
        dHeight = std::max(dHeight, height);
        dWidth = std::max(dWidth, width);
    }
}

double CSysDwgTreeNode::GetBlockRefHeight() const
{
    double width = 0.0, height = 0.0;
    // GetExtent takes the width first, the reverse of GetDeviceBlockSize.
    CExtentUtil::GetExtent(m_blockRefId, width, height);
    return height;
}

double CSysDwgTreeNode::GetBlockRefWidth() const
{
    double width = 0.0, height = 0.0;
    CExtentUtil::GetExtent(m_blockRefId, width, height);
    return width;
}

void CSysDwgTreeNode::SetStylesByType(const std::map<int, int>& stylesByType)
{
    const auto it = stylesByType.find(m_identity.GetDevice().DeviceTypeID);
    // A device type missing from the map keeps its present style, and the walk still goes on below
    // it.
    if (it != stylesByType.end())
        m_nStyle = it->second;
    for (CSysDwgTreeNode& child : m_children)
        child.SetStylesByType(stylesByType);
    for (CSysDwgTreeNode& attached : m_attachedNodes)
        attached.SetStylesByType(stylesByType);
}

void CSysDwgTreeNode::SetLayoutSizes(double dLeafWidth, double dLeafHeight, double dHorizontalGap,
                                     double dVerticalGap)
{
    m_dLeafWidth = dLeafWidth;
    m_dLeafHeight = dLeafHeight;
    m_dHorizontalGap = dHorizontalGap;
    m_dVerticalGap = dVerticalGap;
    // Goes down through the children only; attached nodes, which SetStylesByType does visit, keep
    // their own sizes.
    for (CSysDwgTreeNode& child : m_children)
        child.SetLayoutSizes(dLeafWidth, dLeafHeight, dHorizontalGap, dVerticalGap);
}
