/*
 * Draws one tree per head device and sets a box for each power device beside the devices it feeds.
 * DrawHeadTree holds the order: the tree is built, its children are sorted, the tree is drawn, and
 * only then come the power boxes, because they are placed from the extents of blocks that must
 * already exist. The tree's entities and the boxes end up in one list, whose lowest point goes
 * back to DrawOneBelowTheOther. Sorting uses keys read from the station model.
 */
#include "main/railsys/CShiPinJianKongLayout.h"

#include "main/sysdwg/CGcslUtil.h"
#include "main/sysdwg/CSysDwgLineLabel.h"
#include "main/sysdwg/CSysDwgTreeNode.h"
#include "main/sysdwg/CSystemDrawingUtil.h"
#include "main/topology/CStationModel.h"

#include "appcommon/projectdb/CDevice.h"
#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CDrawingPen.h"
#include "common/drawing/CExtentUtil.h"
#include "common/geometry/CLineUtil.h"

#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/Text.h"
#include "host/geometry/Extents3d.h"
#include "host/platform/TextCase.h"

#include <algorithm>
#include <numeric>

namespace {

constexpr std::uint16_t kVideoPowerColor = 3;
constexpr std::uint16_t kVideoPowerCableColor = 2;

// The closest point of the block to pt; pt itself when it has none.
cad::Point3d ClosestOnVideoBlock(const cad::BlockReference* pBlkRef, const cad::Point3d& pt)
{
    // The search runs at z 0, while the fallback hands back pt with its own z.
    cad::Point3d closest;
    double distance = 0.0;
    return CBlockUtil::GetClosestPoint(pBlkRef, cad::Point3d(pt.x, pt.y, 0.0), closest, distance) ? closest : pt;
}

// The union of the nodes' blocks' extents; false when none has any.
bool UnionOfVideoExtents(const std::vector<CSysDwgTreeNode>& nodes, cad::Extents3d& all)
{
    bool found = false;
    for (const CSysDwgTreeNode& node : nodes) {
        cad::Extents3d extents;
        if (!node.m_pBlockRef || node.m_pBlockRef->getGeomExtents(extents) != cad::Status::ok)
            continue;
        // The first usable extents are assigned, not added, so the result does not depend on what
        // the caller left in all; when none is usable, all stays untouched.
        if (found)
            all.addExt(extents);
        else
            all = extents;
        found = true;
    }
    return found;
}

} // namespace

// Where a node sorts: its rank (transceivers, powered devices, the rest)
// and the number that orders it within the rank, case folded.
struct CShiPinJianKongLayout::SortKey {
    int rank;
    std::wstring number;

    SortKey(const CSysDwgTreeNode& node, const CStationModel& model)
    {
        // The type is tested before the power supply, so a transceiver that also has an attached
        // node still gets rank 0 and sorts by its own number.
        if (model.GetDevice(node.m_identity).DeviceTypeID == kTransceiverType) {
            rank = 0;
            number = model.GetNumber(node.m_identity);
        } else if (node.HasAttachedNodes()) {
            rank = 1;
            number = model.GetNumber(node.GetFirstAttachedNode().m_identity);
        } else {
            rank = 2;
            number = model.GetNumber(node.m_identity);
        }
        // Folding once here leaves Precedes a plain text comparison. Digits compare as text too,
        // so "9" counts as greater than "10".
        number = cad::foldCase(number);
    }
    bool Precedes(const SortKey& other) const
    {
        // Ranks ascend while numbers descend: any rank 0 node comes before a rank 1 node, and
        // within a rank "a2" comes before "a1". Equal keys precede each other in neither
        // direction, as std::stable_sort requires.
        return rank != other.rank ? rank < other.rank : number > other.number;
    }
};

// The model and the catalogue run are held by reference, so both must outlive the layout.
CShiPinJianKongLayout::CShiPinJianKongLayout(const CStationModel& model, CGcslCatalogRun& catalog)
    : m_model(model), m_catalog(catalog), m_tree(model, {kHeadType, kPowerType, kTransceiverType}, catalog)
{
}

std::vector<CDevice> CShiPinJianKongLayout::GetHeadDevices() const
{
    return m_tree.GetHeadDevices();
}

void CShiPinJianKongLayout::Draw(const std::vector<CDevice>& heads, const cad::Point3d& pt,
                                 const CStationDrawingFrame::Style& style, const CTopologyMap& topology,
                                 std::vector<std::wstring>& reportLines, CDrawingPen& pen) const
{
    CStationTreeLayout::DrawOneBelowTheOther(heads, pt, [&](const CDevice& head, const cad::Point3d& ptTop) {
        return DrawHeadTree(head, ptTop, style, topology, reportLines, pen);
    });
}

cad::Point3d CShiPinJianKongLayout::DrawHeadTree(const CDevice& head, const cad::Point3d& ptTop,
                                                 const CStationDrawingFrame::Style& style,
                                                 const CTopologyMap& topology,
                                                 std::vector<std::wstring>& reportLines, CDrawingPen& pen) const
{
    std::optional<CStationTreeLayout::Tree> tree = m_tree.BuildTree(head);
    // A head without a tree draws nothing and hands back its own top, so it adds nothing below
    // ptTop.
    if (!tree)
        return ptTop;
    SortChildren(tree->node);
    std::vector<const cad::Entity*> drawn;
    // The map holds each power device under its identity, with the devices it feeds as children.
    // It is not const because DrawPowerBoxes stores the block of each box in its node.
    auto attachedNodes = m_tree.DrawTree(*tree, head, ptTop, style, topology, drawn, reportLines, pen);
    const std::vector<const cad::Entity*> powers =
        DrawPowerBoxes(attachedNodes, tree->dLeafWidth, tree->HorizontalGap(), style, topology, reportLines, pen);
    // The boxes join the list before the lowest point is taken, since a box's number stands below
    // it and may reach lower than the tree.
    drawn.insert(drawn.end(), powers.begin(), powers.end());
    return CStationTreeLayout::LowestPoint(*tree, ptTop, drawn);
}

bool CShiPinJianKongLayout::CompareNodes(const CSysDwgTreeNode& a, const CSysDwgTreeNode& b) const
{
    // Reads both keys from the model for this one comparison; SortChildren keeps its keys in a
    // vector instead, but both decide by Precedes and so agree.
    return SortKey(a, m_model).Precedes(SortKey(b, m_model));
}

void CShiPinJianKongLayout::SortChildren(CSysDwgTreeNode& node) const
{
    // Each node's key is read once per sort.
    std::vector<SortKey> keys;
    keys.reserve(node.m_children.size());
    for (const CSysDwgTreeNode& child : node.m_children)
        keys.emplace_back(child, m_model);
    // Indexes are sorted instead of nodes, so that keys and children stay matched meanwhile.
    // Children of ranks 2, 0, 1 give the order 1, 2, 0 and are then moved out in that order.
    std::vector<std::size_t> order(node.m_children.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return keys[a].Precedes(keys[b]); });
    std::vector<CSysDwgTreeNode> sorted;
    sorted.reserve(order.size());
    for (std::size_t index : order)
        sorted.push_back(std::move(node.m_children[index]));
    // The moved-from nodes are replaced before the recursion, which must walk the sorted children.
    node.m_children = std::move(sorted);
    for (CSysDwgTreeNode& child : node.m_children)
        SortChildren(child);
}

std::vector<const cad::Entity*>
CShiPinJianKongLayout::DrawPowerBoxes(std::map<CDeviceIdentity, CSysDwgTreeNode>& attachedNodes, double dLeafWidth,
                                      double dHorizontalGap, const CStationDrawingFrame::Style& style,
                                      const CTopologyMap& topology, std::vector<std::wstring>& reportLines,
                                      CDrawingPen& pen) const
{
    std::vector<const cad::Entity*> drawn;
    for (auto& [identity, power] : attachedNodes) {
        cad::Extents3d fed;
        // Without extents of a fed device there is neither a height nor a middle for the box, so
        // this power device gets no box, number, quantities or lines.
        if (!UnionOfVideoExtents(power.m_children, fed))
            continue;
        const CDevice powerDevice = m_model.GetDevice(identity);
        const std::wstring subSystem = powerDevice.GetSubSystem().m_strName;
        const cad::Point3d middle = CLineUtil::GetMiddlePoint(fed.minPoint(), fed.maxPoint());
        // The box stands level with the middle of the fed devices, one leaf width and one gap to
        // the right of it: devices from x 0 to 100, a leaf width of 100 and a gap of 40 put its
        // centre at x 190.
        const cad::Point3d centre(middle.x + dLeafWidth + dHorizontalGap, middle.y, 0.0);
        power.m_pBlockRef = CSystemDrawingUtil::DrawSubstituteBlock(
            pen, centre, style.dTextHeight, CExtentUtil::GetHeight(fed), powerDevice.MaterialName,
            style.dTextHeight, false, style.textStyleId, style.strLayer, kVideoPowerColor);
        // Only the box and its number are answered; the lines and cable labels drawn below do not
        // count towards the lowest point of the tree.
        drawn.push_back(power.m_pBlockRef);
        drawn.push_back(CSystemDrawingUtil::DrawDeviceNumberText(pen, powerDevice, power.m_pBlockRef,
                                                                 CSysDwgLineLabel(),
                                                                 CSystemDrawingUtil::kNumberBelow));
        CGcslUtil::AddDeviceGcsl(powerDevice, power.m_pBlockRef, pen, m_catalog);
        for (const CSysDwgTreeNode& child : power.m_children) {
            const CDevice device = m_model.GetDevice(child.m_identity);
            // The search starts half a leaf width left of the box's centre, at the child's level.
            // q is the child's point closest to that, and r the box's point closest to q, so the
            // line runs from block to block and not between centres.
            const cad::Point3d q = ClosestOnVideoBlock(
                child.m_pBlockRef, cad::Point3d(centre.x - dLeafWidth / 2.0, child.m_position.y, 0.0));
            const cad::Point3d r = ClosestOnVideoBlock(power.m_pBlockRef, q);
            auto* line = new cad::Line(q, r);
            line->setColorIndex(kVideoPowerColor);
            pen.Add(line, style.strLayer);
            // The child's own link to this power device decides the cable label, the first one if
            // there are several; without any, the link of its first attached node stands in.
            const std::vector<CDeviceLink> links = device.GetLinksToParent(identity);
            CSystemDrawingUtil::AddLinkCableDimension(
                pen, links.empty() ? child.GetFirstAttachedNode().m_link : links.front(),
                CStationModel::GetRouteLength(powerDevice, device, topology, reportLines), subSystem, q, r,
                style.dTextHeight, style.dWidthFactor, style.textStyleId, style.strLayer, kVideoPowerCableColor,
                true);
        }
    }
    return drawn;
}
