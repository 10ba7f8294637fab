#pragma once

#include "appcommon/projectdb/CDeviceIdentity.h"
#include "appcommon/projectdb/CDeviceLink.h"

#include "host/base/ObjectId.h"
#include "host/geometry/Point3d.h"

#include <map>
#include <vector>

namespace cad {
class BlockReference;
}

// A device of a tree drawn from left to right (a column per level, a band
// per subtree as tall as its leaves need), with the link that put it there,
// the devices linked below it and the devices of an attached type (a power
// supply) it is linked to besides its parent.
class CSysDwgTreeNode {
public:
    // Drawing styles: the device block with its number above, or a box as
    // tall as the band with the name written upright and the number below;
    // any other value draws nothing.
    enum Style { kDeviceBlock = 0, kNamedBox = 1 };

    CSysDwgTreeNode() = default;
    explicit CSysDwgTreeNode(const CDeviceIdentity& identity) : m_identity(identity) {}

    bool IsLeaf() const { return m_children.empty(); }
    bool HasAttachedNodes() const { return !m_attachedNodes.empty(); }
    // The list must not be empty.
    CSysDwgTreeNode GetFirstAttachedNode() const { return m_attachedNodes.front(); }
    // Depth first in child order.
    std::vector<CSysDwgTreeNode> GetLeafNodes() const;
    int GetLeafCount() const;
    // 0 for a leaf.
    int GetDepth() const;
    // A leaf's own size; else its children's with the node's gaps between.
    double GetTotalHeight() const;
    double GetTotalWidth() const;
    // Of the node's device entity's block; 0 without one.
    void GetDeviceBlockSize(double& dHeight, double& dWidth) const;
    // Raises each value to the greatest size over the leaves.
    void GetMaxLeafBlockSize(double& dHeight, double& dWidth) const;
    double GetBlockRefHeight() const;
    double GetBlockRefWidth() const;
    // Over the node, its children and attached nodes, for the types the map
    // names.
    void SetStylesByType(const std::map<int, int>& stylesByType);
    // Over the node and its children (attached nodes keep theirs).
    void SetLayoutSizes(double dLeafWidth, double dLeafHeight, double dHorizontalGap, double dVerticalGap);

    CDeviceIdentity m_identity;
    CDeviceLink m_link;
    std::vector<CSysDwgTreeNode> m_children;
    std::vector<CSysDwgTreeNode> m_attachedNodes;
    cad::Point3d m_position;
    cad::ObjectId m_blockRefId;
    // The reference drawn for the node into a pen (the pen's until it
    // posts); null when it was drawn into the drawing or not at all.
    cad::BlockReference* m_pBlockRef = nullptr;
    int m_nStyle = kDeviceBlock;
    double m_dLeafWidth = 0.0;
    double m_dLeafHeight = 250.0;
    double m_dHorizontalGap = 0.0;
    double m_dVerticalGap = 0.0;
};
