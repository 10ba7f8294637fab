/*
 * Builds, draws and measures the device trees of a station model, drawing through a pen and
 * working on entity pointers instead of object ids. A head goes through BuildTree, then DrawTree,
 * then LowestPoint; DrawOneBelowTheOther repeats whatever the caller does per head and moves the
 * point down. The Tree carries the leaf sizes, the position and the blocks from one step to the
 * next. The model and the catalogue run are held by reference and must outlive the layout.
 */
#include "main/railsys/CStationTreeLayout.h"

#include "main/sysdwg/CGcslUtil.h"
#include "main/sysdwg/CSysDwgLineLabel.h"
#include "main/sysdwg/CSystemDrawingUtil.h"
#include "main/topology/CStationModel.h"

#include "appcommon/projectdb/CDevice.h"

#include "host/database/Entity.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Text.h"
#include "host/geometry/Extents3d.h"

#include <algorithm>

namespace {

constexpr std::uint16_t kTreeHeadColor = 3;

// The block references of the node and of everything below it.
void CollectStationTreeBlocks(const CSysDwgTreeNode& node, std::vector<const cad::Entity*>& entities)
{
    // Nodes without a block are passed over, but the nodes below them are still collected.
    if (node.m_pBlockRef)
        entities.push_back(node.m_pBlockRef);
    for (const CSysDwgTreeNode& child : node.m_children)
        CollectStationTreeBlocks(child, entities);
}

} // namespace

CStationTreeLayout::CStationTreeLayout(const CStationModel& model, const Setting& setting,
                                       CGcslCatalogRun& catalog)
    : m_model(model), m_setting(setting), m_catalog(catalog)
{
}

std::vector<CDevice> CStationTreeLayout::GetHeadDevices() const
{
    return CSystemDrawingUtil::FilterDevicesOfType(m_model.GetDevices(), m_setting.nHeadType, true);
}

std::optional<CStationTreeLayout::Tree> CStationTreeLayout::BuildTree(const CDevice& head) const
{
    Tree tree{CSysDwgTreeNode(head.identity)};
    CSystemDrawingUtil::BuildDeviceTree(m_model.GetDevices(), tree.node, m_setting.nAttachedType);
    // Leaving here keeps the leaf sizes at their -1e40 start values out of the layout, where they
    // would give a huge negative gap.
    if (tree.node.IsLeaf())
        return std::nullopt;
    tree.node.SetStylesByType({{m_setting.nBoxType, CSysDwgTreeNode::kNamedBox}});
    tree.node.GetMaxLeafBlockSize(tree.dLeafHeight, tree.dLeafWidth);
    return tree;
}

std::map<CDeviceIdentity, CSysDwgTreeNode>
CStationTreeLayout::DrawTree(Tree& tree, const CDevice& head, const cad::Point3d& ptTop,
                             const CStationDrawingFrame::Style& style, const CTopologyMap& topology,
                             std::vector<const cad::Entity*>& drawn, std::vector<std::wstring>& reportLines,
                             CDrawingPen& pen) const
{
    CSysDwgTreeNode& node = tree.node;
    // The sizes must be set before the total height is asked for. The horizontal gap follows the
    // leaf width: leaves 400 wide stand 1800 apart.
    node.SetLayoutSizes(tree.dLeafWidth, tree.dLeafHeight, tree.HorizontalGap(), kVerticalGap);
    const double totalHeight = node.GetTotalHeight();
    // The centre of the head's box lies half the total height under the top point, so a height of
    // 2000 from y 500 gives a centre at -500 and a bottom at -1500.
    node.m_position = cad::Point3d(ptTop.x, ptTop.y - totalHeight / 2.0, ptTop.z);
    node.m_pBlockRef =
        CSystemDrawingUtil::DrawSubstituteBlock(pen, node.m_position, style.dTextHeight, totalHeight, head.Name,
                                                style.dTextHeight, false, style.textStyleId, style.strLayer,
                                                kTreeHeadColor);
    drawn.push_back(CSystemDrawingUtil::DrawDeviceNumberText(pen, head, node.m_pBlockRef, CSysDwgLineLabel(),
                                                             CSystemDrawingUtil::kNumberBelow));
    CGcslUtil::AddDeviceGcsl(head, node.m_pBlockRef, pen, m_catalog);
    // Filled while the children are drawn and handed to the caller, which has to draw these
    // attached devices itself and add them to the drawn list before asking for the lowest point.
    std::map<CDeviceIdentity, CSysDwgTreeNode> attachedNodes;
    CSystemDrawingUtil::DrawChildNodes(pen, node, topology, style.Label(kLabelColor), attachedNodes, reportLines,
                                       m_catalog);
    return attachedNodes;
}

cad::Point3d CStationTreeLayout::LowestPoint(const Tree& tree, const cad::Point3d& ptTop,
                                             std::vector<const cad::Entity*> drawn)
{
    // The list came by value, so the blocks added here do not show up in the caller's list.
    CollectStationTreeBlocks(tree.node, drawn);
    cad::Point3d lowest = ptTop;
    // Relies on the position and layout sizes set by DrawTree; a tree fresh from BuildTree has
    // neither yet.
    lowest.y = tree.node.m_position.y - tree.node.GetTotalHeight() / 2.0;
    for (const cad::Entity* entity : drawn) {
        cad::Extents3d extents;
        // Null entries and entities that give no extents are skipped, so they cannot pull the
        // result to a meaningless Y.
        if (entity && entity->getGeomExtents(extents) == cad::Status::ok)
            lowest.y = std::min(lowest.y, extents.minPoint().y);
    }
    return lowest;
}

void CStationTreeLayout::DrawOneBelowTheOther(
    const std::vector<CDevice>& heads, cad::Point3d pt,
    const std::function<cad::Point3d(const CDevice& head, const cad::Point3d& ptTop)>& drawHead)
{
    // The callback's point is used whole, X and Z included, so it must keep the column. A tree
    // that ends at y -1500 starts the next one at -1700.
    for (const CDevice& head : heads)
        pt = drawHead(head, pt) - cad::Vector3d(0.0, kHeadGap, 0.0);
}
