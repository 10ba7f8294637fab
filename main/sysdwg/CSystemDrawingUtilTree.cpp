// CSystemDrawingUtil: the tree of devices linked below a head device.
#include "main/sysdwg/CSystemDrawingUtil.h"

#include "main/sysdwg/CGcslUtil.h"
#include "main/sysdwg/CSysDwgLineLabel.h"
#include "main/sysdwg/CSysDwgLineTarget.h"
#include "main/sysdwg/CSysDwgPatternUtil.h"
#include "main/sysdwg/CSysDwgTreeNode.h"
#include "main/topology/CTopologyMapUtil.h"

#include "appcommon/CDeviceChildIndex.h"
#include "appcommon/CFasUtil.h"
#include "appcommon/projectdb/CDevice.h"

#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Line.h"
#include "host/geometry/Extents3d.h"
#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CDrawingPen.h"
#include "host/platform/CommandLineOutput.h"
#include "host/platform/Format.h"

#include <algorithm>
#include <map>
#include <set>

namespace {

// The devices of the drawing by identity and the links below each, looked
// up once for the whole tree.
class DeviceTreeBuilder {
public:
    DeviceTreeBuilder(const std::vector<CDevice>& devices, int nAttachedType)
        : m_childIndex(devices), m_nAttachedType(nAttachedType)
    {
        // The map points into the caller's vector, which must neither change nor go away while the
        // builder is in use. If an identity occurs twice, the first device is kept.
        for (const CDevice& device : devices)
            m_byIdentity.emplace(device.identity, &device);
    }

    // A device already on the path from the head is not descended into
    // again: a received drawing may hold a cycle of links.
    void Build(CSysDwgTreeNode& node)
    {
        // The path holds the node and its ancestors only, since each node is taken off again at
        // the end. A device reached by two routes thus appears twice: with A to B to D and A to C
        // to D, D becomes a child of both B and C.
        m_path.insert(node.m_identity);
        std::vector<CDeviceLink> links = m_childIndex.LinksTo(node.m_identity);
        // The sorted order becomes the order of the children, and with it their order from top to
        // bottom in the drawing.
        CFasUtil::SortLinks(links);
        for (const CDeviceLink& link : links) {
            // With links A to B and B to A, the link back to A is met while B is built; it is
            // reported and dropped, and B ends there. Without this test the recursion would not
            // end.
            if (m_path.count(link.childDeviceIdentity)) {
                cad::printToCommandLine(cad::format(L"\n连接关系存在循环:\"%s\"到\"%s\",已忽略.",
                                                    NumberOf(link.parentDeviceIdentity).c_str(),
                                                    NumberOf(link.childDeviceIdentity).c_str()));
                continue;
            }
            CSysDwgTreeNode child(link.childDeviceIdentity);
            // The link is kept with the child because the drawing step later takes the cable's
            // dimension items from it.
            child.m_link = link;
            Build(child);
            Attach(child);
            // Moved in only once its own subtree and attached node are complete; child must not be
            // used after this.
            node.m_children.push_back(std::move(child));
        }
        // Without this, a device shared by two branches would be reported as a cycle in the second
        // one.
        m_path.erase(node.m_identity);
    }

private:
    const CDevice* Find(const CDeviceIdentity& identity) const
    {
        const auto it = m_byIdentity.find(identity);
        return it == m_byIdentity.end() ? nullptr : it->second;
    }

    std::wstring NumberOf(const CDeviceIdentity& identity) const
    {
        const CDevice* device = Find(identity);
        // A link may name a device that is not in the list; its identity text then stands in for
        // the number in the message.
        return device ? device->GetNumber() : identity.ToString();
    }

    // The first parent of the child's links that is of the attached type.
    void Attach(CSysDwgTreeNode& child) const
    {
        const CDevice* device = Find(child.m_identity);
        if (!device)
            return;
        // Goes through the child's own links in their stored order, not in the sorted order used
        // for the tree, and stops at the first hit, so a child gets at most one attached node.
        for (const CDeviceLink& link : device->deviceLinks) {
            const CDevice* parent = Find(link.parentDeviceIdentity);
            if (parent && parent->DeviceTypeID == m_nAttachedType) {
                CSysDwgTreeNode attached(link.parentDeviceIdentity);
                attached.m_link = link;
                child.m_attachedNodes.push_back(std::move(attached));
                return;
            }
        }
    }

    CDeviceChildIndex m_childIndex;
    int m_nAttachedType;
    std::map<CDeviceIdentity, const CDevice*> m_byIdentity;
    std::set<CDeviceIdentity> m_path;
};

constexpr int kTreeDeviceColor = 3;
constexpr int kTreeCableColor = 2;
// This and the radius below are shares of the horizontal gap: a gap of 100 puts the trunk offset
// at 30 and the corner radius at 5.
constexpr double kTreeTrunkOffsetPerGap = 0.3;
constexpr double kTreeCornerRadiusPerGap = 0.05;

// The point of a block closest to pt; pt itself when the block has none.
cad::Point3d ClosestOnTreeBlock(const cad::BlockReference* pBlkRef, const cad::Point3d& pt)
{
    cad::Point3d closest;
    double distance = 0.0;
    // The search is done at height zero, while the fallback returns pt with its own z.
    return CBlockUtil::GetClosestPoint(pBlkRef, cad::Point3d(pt.x, pt.y, 0.0), closest, distance) ? closest : pt;
}

// Where the trunk of a device block's links starts: its point closest to
// this one, a horizontal gap right of the node.
cad::Point3d TrunkStartNear(const CSysDwgTreeNode& node)
{
    return cad::Point3d(node.m_position.x + node.m_dHorizontalGap, node.m_position.y, 0.0);
}

// The numbers of device blocks are written in the device colour.
CSysDwgLineLabel TreeNumberLabel(const CSysDwgLineLabel& label)
{
    // Works on a copy, because the drawer's label is shared by the whole tree and must keep its
    // colour.
    CSysDwgLineLabel numberLabel = label;
    numberLabel.m_nColor = kTreeDeviceColor;
    return numberLabel;
}

// Draws a tree into a pen.
class TreeDrawer {
public:
    TreeDrawer(CDrawingPen& pen, const CSysDwgLineLabel& label, CGcslCatalogRun& catalog)
        : m_pen(pen), m_label(label), m_catalog(catalog)
    {
    }

    // Draws the block for the child's style and records it in the child, where SetTarget and
    // DrawLinks later pick it up. The child's position must be set beforehand.
    void DrawChild(CSysDwgTreeNode& child, const CDevice& device, double dBandHeight) const
    {
        if (child.m_nStyle == CSysDwgTreeNode::kDeviceBlock) {
            child.m_pBlockRef = CSystemDrawingUtil::DrawDeviceWithNumber(
                m_pen, child.m_position, child.m_identity, m_label.m_strLayer, kTreeDeviceColor,
                TreeNumberLabel(m_label), CSystemDrawingUtil::kNumberAbove);
        } else if (child.m_nStyle == CSysDwgTreeNode::kNamedBox) {
            // The box takes the full height of the child's band, so a device with a tall subtree
            // gets a box as tall as that subtree.
            child.m_pBlockRef = CSystemDrawingUtil::DrawSubstituteBlock(
                m_pen, child.m_position, m_label.m_dTextHeight, dBandHeight, device.Name, m_label.m_dTextHeight,
                false, m_label.m_textStyleId, m_label.m_strLayer, kTreeDeviceColor);
            CSystemDrawingUtil::DrawDeviceNumberText(m_pen, device, child.m_pBlockRef, CSysDwgLineLabel(),
                                                     CSystemDrawingUtil::kNumberBelow);
        }
        // Comes last because it needs the block reference set by the branches above.
        CGcslUtil::AddDeviceGcsl(device, child.m_pBlockRef, m_pen, m_catalog);
    }

    static void SetTarget(const CSysDwgTreeNode& child, CSysDwgLineTarget& target)
    {
        target.m_pBlockRef = child.m_pBlockRef;
    }

    // A node drawn as a device block gets a common trunk that branches to the targets; a node of
    // another style gets a separate straight line to each target.
    void DrawLinks(const CSysDwgTreeNode& node, const std::vector<CSysDwgLineTarget>& targets,
                   const std::wstring& strSubSystem) const
    {
        if (node.m_nStyle == CSysDwgTreeNode::kDeviceBlock) {
            CSysDwgPatternUtil::DrawTrunkLinksToTargets(
                m_pen, ClosestOnTreeBlock(node.m_pBlockRef, TrunkStartNear(node)),
                kTreeTrunkOffsetPerGap * node.m_dHorizontalGap, targets,
                kTreeCornerRadiusPerGap * node.m_dHorizontalGap, m_label.m_dTextHeight, m_label.m_dWidthFactor,
                m_label.m_textStyleId, m_label.m_strLayer, kTreeCableColor);
            return;
        }
        for (const CSysDwgLineTarget& target : targets) {
            cad::Extents3d extents;
            const cad::Point3d center =
                target.m_pBlockRef && target.m_pBlockRef->getGeomExtents(extents) == cad::Status::ok
                    ? extents.center()
                    : cad::Point3d();
            // The probe point has the node's x and the target's middle height, so the line meets
            // the target on the side facing the node. For a node at x 0 and a target outline from
            // (100, 20) to (140, 40), the probe is (0, 30) and p1 is (100, 30).
            const cad::Point3d p1 =
                ClosestOnTreeBlock(target.m_pBlockRef, cad::Point3d(node.m_position.x, center.y, 0.0));
            // Searched from p1, so p1 must be known first. When the node's outline has a vertical
            // edge at that height, p2 lies level with p1 and the line is horizontal.
            const cad::Point3d p2 = ClosestOnTreeBlock(node.m_pBlockRef, p1);
            auto* line = new cad::Line(p1, p2);
            line->setColorIndex(kTreeDeviceColor);
            m_pen.Add(line, m_label.m_strLayer);
            CSystemDrawingUtil::AddCableDimension(m_pen, target.m_dimensionItems, strSubSystem, p1, p2,
                                                  m_label.m_dTextHeight, m_label.m_dWidthFactor,
                                                  m_label.m_textStyleId, m_label.m_strLayer, kTreeCableColor, true);
        }
    }

private:
    CDrawingPen& m_pen;
    // The pen, label and catalog are only referenced, so they must outlive the drawer.
    const CSysDwgLineLabel& m_label;
    CGcslCatalogRun& m_catalog;
};

// Lays the node's children out in the column right of it, each centred in
// its band, and has the drawer draw them and their links, recursively.
void DrawTreeChildren(CSysDwgTreeNode& node, const CTopologyMap& topology, const TreeDrawer& drawer,
                      std::map<CDeviceIdentity, CSysDwgTreeNode>& attachedNodes,
                      std::vector<std::wstring>& reportLines)
{
    const CDevice parent = node.m_identity.GetDevice();
    const std::wstring subSystem = parent.GetSubSystem().m_strName;
    // Starts at the top edge of the node's band and works downwards. With the node at y 0, a total
    // height of 50, two bands of 20 and a gap of 10, y starts at 25, the first child is centred at
    // 15, y drops to -5 and the second is centred at -15.
    double y = node.m_position.y + node.GetTotalHeight() / 2.0;
    std::vector<CSysDwgLineTarget> targets;
    for (CSysDwgTreeNode& child : node.m_children) {
        const CDevice device = child.m_identity.GetDevice();
        const double band = child.GetTotalHeight();
        child.m_position = cad::Point3d(node.m_position.x + child.m_dLeafWidth + child.m_dHorizontalGap,
                                        y - band / 2.0, node.m_position.z);
        y -= band + node.m_dVerticalGap;
        // Needs the position set above and must come before SetTarget, which copies the block
        // reference that is created here.
        drawer.DrawChild(child, device, band);
        const double length = CTopologyMapUtil::GetLinkCableLength(parent, device, topology, reportLines);
        CSysDwgLineTarget target;
        TreeDrawer::SetTarget(child, target);
        target.m_nColor = kTreeCableColor;
        target.m_dimensionItems = CSystemDrawingUtil::GetLinkDimensionItems(child.m_link, subSystem, length);
        targets.push_back(std::move(target));
        if (child.HasAttachedNodes()) {
            const CSysDwgTreeNode attached = child.GetFirstAttachedNode();
            // Children that share an attached device are gathered under one entry, since
            // try_emplace keeps an entry that already exists. The child is stored as a copy with
            // its position and block set, but taken before its own children are laid out, so those
            // are still unplaced in the copy.
            attachedNodes.try_emplace(attached.m_identity, attached).first->second.m_children.push_back(child);
        }
        if (!child.IsLeaf())
            DrawTreeChildren(child, topology, drawer, attachedNodes, reportLines);
    }
    // Links wait until all children are drawn, because they end on the children's blocks. The
    // links of deeper levels are drawn before those of this node.
    drawer.DrawLinks(node, targets, subSystem);
}

} // namespace

void CSystemDrawingUtil::DrawChildNodes(CDrawingPen& pen, CSysDwgTreeNode& node, const CTopologyMap& topology,
                                        const CSysDwgLineLabel& label,
                                        std::map<CDeviceIdentity, CSysDwgTreeNode>& attachedNodes,
                                        std::vector<std::wstring>& reportLines, CGcslCatalogRun& catalog)
{
    // Draws what lies below the node, not the node itself: its position, style and block reference
    // must be set by the caller, as the layout and the links start from them. The temporary drawer
    // lives until the whole recursion has returned.
    DrawTreeChildren(node, topology, TreeDrawer(pen, label, catalog), attachedNodes, reportLines);
}

void CSystemDrawingUtil::BuildDeviceTree(const std::vector<CDevice>& devices, CSysDwgTreeNode& node,
                                         int nAttachedType)
{
    // The caller sets the node's identity beforehand. Children are appended to those the node
    // already has, so a second call on the same node would double them.
    DeviceTreeBuilder(devices, nAttachedType).Build(node);
}
