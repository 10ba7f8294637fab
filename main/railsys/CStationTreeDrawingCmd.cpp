/*
 * Runs a tree drawing command from the scale check to the report and draws one tree per head
 * device. Execute carries the insertion point from head to head, while DrawHeadTree builds a tree,
 * measures its leaves, lays it out, draws it and answers where it ends. Derived commands step in
 * at three places: child order, reaction to the leaf height, and the power devices. All trees add
 * to one list of report lines, which is saved once at the end.
 */
#include "main/railsys/CStationTreeDrawingCmd.h"

#include "main/sysdwg/CGcslUtil.h"
#include "main/sysdwg/CSysDwgLineLabel.h"
#include "main/sysdwg/CSysDwgTreeNode.h"
#include "main/sysdwg/CSystemDrawingPreamble.h"
#include "main/sysdwg/CSystemDrawingUtil.h"

#include "appcommon/projectdb/CCableDbUtil.h"
#include "appcommon/projectdb/CDevice.h"
#include "common/drawing/CExtentUtil.h"

#include "host/geometry/Extents3d.h"

#include <algorithm>

namespace {

constexpr std::uint16_t kTreeHeadColor = 3;
constexpr std::uint16_t kTreeLabelColor = 2;

// The block references of the node and of everything below it.
void CollectTreeBlocks(const CSysDwgTreeNode& node, cad::ObjectIdArray& ids)
{
    // A node without a block adds no id of its own, but its children are still visited.
    if (!node.m_blockRefId.isNull())
        ids.push_back(node.m_blockRefId);
    for (const CSysDwgTreeNode& child : node.m_children)
        CollectTreeBlocks(child, ids);
}

// The lowest Y of the entities' extents; the default for none.
double LowestOfTreeEntities(const cad::ObjectIdArray& ids, double dDefault)
{
    // Starting from the default means the result can only move down: symbols that all end above
    // the tree's bottom leave that bottom in force.
    double lowest = dDefault;
    for (const cad::ObjectId& id : ids) {
        cad::Extents3d extents;
        if (!id.isNull() && CExtentUtil::GetExtent(id, extents))
            lowest = std::min(lowest, extents.minPoint().y);
    }
    return lowest;
}

} // namespace

CStationTreeDrawingCmd::CStationTreeDrawingCmd(const Settings& settings)
    : CStationSystemDrawingCmd(settings.drawingName, settings.dTextHeight), m_settings(settings)
{
}

CStationTreeDrawingCmd::~CStationTreeDrawingCmd() = default;

void CStationTreeDrawingCmd::Execute()
{
    if (!CSystemDrawingPreamble::ReadDrawingScale(m_nDrawingScale, m_settings.scaleMessage))
        return;
    // In this order the layer is already there when loading the topology fails; with
    // bLayerAfterTopology set, a failed load leaves before the layer is made.
    if (!m_settings.bLayerAfterTopology)
        CreateDrawingLayer();
    if (!CSystemDrawingPreamble::LoadTopology())
        return;
    const CTopologyMap& topology = Topology();
    if (m_settings.bLayerAfterTopology)
        CreateDrawingLayer();
    // The cable labels name each cable by its catalogue row: without the
    // cache every label would ask for it again.
    CCableDbUtil::RefreshCableCache();
    const std::vector<CDevice> devices = GetAllDevices();
    const std::vector<CDevice> heads = GetHeadDevices(devices, m_settings.nHeadType);
    std::vector<std::wstring> reportLines;
    cad::Point3d pt;
    // Without a point no tree is drawn and the report list stays empty, so SaveReport below has
    // nothing to write.
    if (AskInsertionPoint(pt)) {
        for (const CDevice& head : heads) {
            cad::Point3d next = pt;
            DrawHeadTree(head, devices, pt, topology, next, reportLines);
            // A head without devices below it hands back its own top point, yet the gap is still
            // taken off: such a head at y 0 puts the next one at -200.
            pt = next - cad::Vector3d(0.0, kHeadGap, 0.0);
        }
    }
    SaveReport(reportLines);
}

void CStationTreeDrawingCmd::DrawHeadTree(const CDevice& head, const std::vector<CDevice>& devices,
                                          const cad::Point3d& ptTop, const CTopologyMap& topology,
                                          cad::Point3d& ptNext, std::vector<std::wstring>& reportLines)
{
    ptNext = ptTop;
    CSysDwgTreeNode node(head.identity);
    CSystemDrawingUtil::BuildDeviceTree(devices, node, m_settings.nAttachedType);
    // A head without devices below it has no leaves to size a tree by.
    if (node.IsLeaf())
        return;
    OrderChildren(node);
    // The box style is set before the leaves are measured, so the sizes are taken from nodes that
    // already have their final style.
    node.SetStylesByType({{m_settings.nBoxType, CSysDwgTreeNode::kNamedBox}});
    double leafHeight = -1e40, leafWidth = -1e40;
    node.GetMaxLeafBlockSize(leafHeight, leafWidth);
    // This hook has to run before SetLayoutSizes, which reads m_dVerticalGap. The gap is a member,
    // so a value an override sets for one head stays for the next until it is set again.
    AdaptToLeafHeight(leafHeight);
    const double horizontalGap = kHorizontalGapWidths * leafWidth;
    node.SetLayoutSizes(leafWidth, leafHeight, horizontalGap, m_dVerticalGap);

    const double totalHeight = node.GetTotalHeight();
    // The box is placed by its centre, half the total height below the top point. With a top at y
    // 0 and a total height of 3000 the centre is at -1500 and the bottom at -3000.
    node.m_position = cad::Point3d(ptTop.x, ptTop.y - totalHeight / 2.0, ptTop.z);
    node.m_blockRefId = CSystemDrawingUtil::InsertSubstituteBlock(node.m_position, m_dTextHeight, totalHeight,
                                                                  head.Name, m_dTextHeight, false, m_textStyleId,
                                                                  m_strDrawingName, kTreeHeadColor);
    cad::ObjectIdArray drawn{CSystemDrawingUtil::AddDeviceNumberText(head, node.m_blockRefId, CSysDwgLineLabel(),
                                                                     CSystemDrawingUtil::kNumberBelow)};
    CGcslUtil::AddDeviceGcsl(head, node.m_blockRefId);

    const CSysDwgLineLabel label = LabelSettings(kTreeLabelColor);
    std::map<CDeviceIdentity, CSysDwgTreeNode> attachedNodes;
    CSystemDrawingUtil::DrawChildNodes(node, topology, label, attachedNodes, reportLines);
    // Needs the map that DrawChildNodes has just filled, so it cannot move ahead of it.
    const cad::ObjectIdArray powers =
        DrawPowerDevices(attachedNodes, leafWidth, horizontalGap, topology, label, reportLines);
    drawn.insert(drawn.end(), powers.begin(), powers.end());
    CollectTreeBlocks(node, drawn);
    // Only Y changes; X and Z stay those of the top point, which keeps the trees in one column.
    ptNext.y = LowestOfTreeEntities(drawn, node.m_position.y - totalHeight / 2.0);
}

void CStationTreeDrawingCmd::OrderChildren(CSysDwgTreeNode&) {}

void CStationTreeDrawingCmd::AdaptToLeafHeight(double) {}
