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
#include "appcommon/CMorvekUtil.h"
#include "appcommon/projectdb/CDevice.h"

#include "host/database/entities/Line.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CEntityUtil.h"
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
        for (const CDevice& device : devices)
            m_byIdentity.emplace(device.identity, &device);
    }

    // A device already on the path from the head is not descended into
    // again: a received drawing may hold a cycle of links.
    void Build(CSysDwgTreeNode& node)
    {
        m_path.insert(node.m_identity);
        std::vector<CDeviceLink> links = m_childIndex.LinksTo(node.m_identity);
        CFasUtil::SortLinks(links);
        for (const CDeviceLink& link : links) {
            if (m_path.count(link.childDeviceIdentity)) {
                cad::printToCommandLine(cad::format(L"\n连接关系存在循环:\"%s\"到\"%s\",已忽略.",
                                                    NumberOf(link.parentDeviceIdentity).c_str(),
                                                    NumberOf(link.childDeviceIdentity).c_str()));
                continue;
            }
            CSysDwgTreeNode child(link.childDeviceIdentity);
            child.m_link = link;
            Build(child);
            Attach(child);
            node.m_children.push_back(std::move(child));
        }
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
        return device ? device->GetNumber() : identity.ToString();
    }

    // The first parent of the child's links that is of the attached type.
    void Attach(CSysDwgTreeNode& child) const
    {
        const CDevice* device = Find(child.m_identity);
        if (!device)
            return;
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
constexpr double kTreeTrunkOffsetPerGap = 0.3;
constexpr double kTreeCornerRadiusPerGap = 0.05;

// The point of a block closest to pt; pt itself when the block has none.
cad::Point3d ClosestOnTreeBlock(const cad::ObjectId& blkRefId, const cad::Point3d& pt)
{
    cad::Point3d closest;
    return CMorvekUtil::GetClosestPointOnBlock(blkRefId, cad::Point2d(pt.x, pt.y), closest) ? closest : pt;
}

// The child drawn in its style at its position.
void DrawTreeChild(CSysDwgTreeNode& child, const CDevice& device, double dBandHeight, const CSysDwgLineLabel& label)
{
    if (child.m_nStyle == CSysDwgTreeNode::kDeviceBlock) {
        CSysDwgLineLabel numberLabel = label;
        numberLabel.m_nColor = kTreeDeviceColor;
        child.m_blockRefId = CSystemDrawingUtil::InsertDeviceWithNumber(
            child.m_position, child.m_identity, label.m_strLayer, kTreeDeviceColor, numberLabel,
            CSystemDrawingUtil::kNumberAbove);
    } else if (child.m_nStyle == CSysDwgTreeNode::kNamedBox) {
        child.m_blockRefId = CSystemDrawingUtil::InsertSubstituteBlock(
            child.m_position, label.m_dTextHeight, dBandHeight, device.Name, label.m_dTextHeight, false,
            label.m_textStyleId, label.m_strLayer, kTreeDeviceColor);
        CSystemDrawingUtil::AddDeviceNumberText(device, child.m_blockRefId, CSysDwgLineLabel(),
                                                CSystemDrawingUtil::kNumberBelow);
    }
}

// Lines from the node to its drawn children: a trunk with a branch each from
// a device block, a straight line each from anything else.
void DrawTreeLinks(const CSysDwgTreeNode& node, const std::vector<CSysDwgLineTarget>& targets,
                   const std::wstring& strSubSystem, const CSysDwgLineLabel& label)
{
    if (node.m_nStyle == CSysDwgTreeNode::kDeviceBlock) {
        const cad::Point3d start = ClosestOnTreeBlock(
            node.m_blockRefId, cad::Point3d(node.m_position.x + node.m_dHorizontalGap, node.m_position.y, 0.0));
        CSysDwgPatternUtil::DrawTrunkLinksToTargets(
            start, kTreeTrunkOffsetPerGap * node.m_dHorizontalGap, targets,
            kTreeCornerRadiusPerGap * node.m_dHorizontalGap, label.m_dTextHeight, label.m_dWidthFactor,
            label.m_textStyleId, label.m_strLayer, kTreeCableColor);
        return;
    }
    for (const CSysDwgLineTarget& target : targets) {
        const cad::Point3d center = CMorvekUtil::GetEntityCenter(target.m_entityId);
        const cad::Point3d p1 = ClosestOnTreeBlock(target.m_entityId, cad::Point3d(node.m_position.x, center.y, 0.0));
        const cad::Point3d p2 = ClosestOnTreeBlock(node.m_blockRefId, p1);
        auto* line = new cad::Line(p1, p2);
        line->setColorIndex(kTreeDeviceColor);
        CDwgDatabaseUtil::PostToModelSpace(line, label.m_strLayer.c_str());
        CSystemDrawingUtil::AddCableDimension(target.m_dimensionItems, strSubSystem, p1, p2, label.m_dTextHeight,
                                              label.m_dWidthFactor, label.m_textStyleId, label.m_strLayer,
                                              kTreeCableColor, true);
    }
}

} // namespace

void CSystemDrawingUtil::DrawChildNodes(CSysDwgTreeNode& node, const CTopologyMap& topology,
                                        const CSysDwgLineLabel& label,
                                        std::map<CDeviceIdentity, CSysDwgTreeNode>& attachedNodes,
                                        std::vector<std::wstring>& reportLines)
{
    const CDevice parent = node.m_identity.GetDevice();
    const std::wstring subSystem = parent.GetSubSystem().m_strName;
    double y = node.m_position.y + node.GetTotalHeight() / 2.0;
    std::vector<CSysDwgLineTarget> targets;
    for (CSysDwgTreeNode& child : node.m_children) {
        const CDevice device = child.m_identity.GetDevice();
        const double band = child.GetTotalHeight();
        child.m_position = cad::Point3d(node.m_position.x + child.m_dLeafWidth + child.m_dHorizontalGap,
                                        y - band / 2.0, node.m_position.z);
        y -= band + node.m_dVerticalGap;
        DrawTreeChild(child, device, band, label);
        CGcslUtil::AddDeviceGcsl(device, child.m_blockRefId);
        const double length = CTopologyMapUtil::GetLinkCableLength(parent, device, topology, reportLines);
        CSysDwgLineTarget target;
        target.m_entityId = child.m_blockRefId;
        target.m_nColor = kTreeCableColor;
        target.m_dimensionItems = GetLinkDimensionItems(child.m_link, subSystem, length);
        targets.push_back(std::move(target));
        if (child.HasAttachedNodes()) {
            const CSysDwgTreeNode attached = child.GetFirstAttachedNode();
            attachedNodes.try_emplace(attached.m_identity, attached).first->second.m_children.push_back(child);
        }
        if (!child.IsLeaf())
            DrawChildNodes(child, topology, label, attachedNodes, reportLines);
    }
    DrawTreeLinks(node, targets, subSystem, label);
}

void CSystemDrawingUtil::BuildDeviceTree(const std::vector<CDevice>& devices, CSysDwgTreeNode& node,
                                         int nAttachedType)
{
    DeviceTreeBuilder(devices, nAttachedType).Build(node);
}
