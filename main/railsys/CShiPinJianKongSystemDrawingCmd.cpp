#include "main/railsys/CShiPinJianKongSystemDrawingCmd.h"

#include "main/sysdwg/CGcslUtil.h"
#include "main/sysdwg/CSysDwgLineLabel.h"
#include "main/sysdwg/CSysDwgTreeNode.h"
#include "main/sysdwg/CSystemDrawingUtil.h"
#include "main/topology/CTopologyMapUtil.h"

#include "appcommon/CMorvekUtil.h"
#include "appcommon/projectdb/CDevice.h"
#include "common/drawing/CEntityUtil.h"
#include "common/drawing/CExtentUtil.h"
#include "common/geometry/CLineUtil.h"

#include "host/geometry/Extents3d.h"
#include "host/platform/TextCase.h"

#include <algorithm>
#include <numeric>

namespace {

constexpr std::uint16_t kVideoPowerColor = 3;
constexpr std::uint16_t kVideoPowerCableColor = 2;

// Where a node sorts: its rank (transceivers, powered devices, the rest)
// and the number that orders it within the rank, case folded.
struct VideoNodeSortKey {
    int rank;
    std::wstring number;

    explicit VideoNodeSortKey(const CSysDwgTreeNode& node)
    {
        const CDevice device = node.m_identity.GetDevice();
        if (device.DeviceTypeID == CShiPinJianKongSystemDrawingCmd::kTransceiverType) {
            rank = 0;
            number = device.GetNumber();
        } else if (node.HasAttachedNodes()) {
            rank = 1;
            number = node.GetFirstAttachedNode().m_identity.GetDevice().GetNumber();
        } else {
            rank = 2;
            number = device.GetNumber();
        }
        number = cad::foldCase(number);
    }
    bool Precedes(const VideoNodeSortKey& other) const
    {
        return rank != other.rank ? rank < other.rank : number > other.number;
    }
};

// The closest point of the entity to pt; pt itself when it has none.
cad::Point3d ClosestOnVideoBlock(const cad::ObjectId& blkRefId, const cad::Point3d& pt)
{
    cad::Point3d closest;
    return CMorvekUtil::GetClosestPointOnBlock(blkRefId, cad::Point2d(pt.x, pt.y), closest) ? closest : pt;
}

// The union of the entities' extents; false when none has any.
bool UnionOfVideoExtents(const std::vector<CSysDwgTreeNode>& nodes, cad::Extents3d& all)
{
    bool found = false;
    for (const CSysDwgTreeNode& node : nodes) {
        cad::Extents3d extents;
        if (node.m_blockRefId.isNull() || !CExtentUtil::GetExtent(node.m_blockRefId, extents))
            continue;
        if (found)
            all.addExt(extents);
        else
            all = extents;
        found = true;
    }
    return found;
}

} // namespace

CShiPinJianKongSystemDrawingCmd::CShiPinJianKongSystemDrawingCmd()
    : CStationTreeDrawingCmd({L"视频监控系统图", 250.0, kScaleMessageA, kHeadType, kPowerType, kTransceiverType, false})
{
}

CShiPinJianKongSystemDrawingCmd::~CShiPinJianKongSystemDrawingCmd() = default;

bool CShiPinJianKongSystemDrawingCmd::CompareNodes(const CSysDwgTreeNode& a, const CSysDwgTreeNode& b)
{
    return VideoNodeSortKey(a).Precedes(VideoNodeSortKey(b));
}

void CShiPinJianKongSystemDrawingCmd::SortChildren(CSysDwgTreeNode& node)
{
    // Each node's key is read once: reading it opens the device entities.
    std::vector<VideoNodeSortKey> keys;
    keys.reserve(node.m_children.size());
    for (const CSysDwgTreeNode& child : node.m_children)
        keys.emplace_back(child);
    std::vector<std::size_t> order(node.m_children.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return keys[a].Precedes(keys[b]); });
    std::vector<CSysDwgTreeNode> sorted;
    sorted.reserve(order.size());
    for (std::size_t index : order)
        sorted.push_back(std::move(node.m_children[index]));
    node.m_children = std::move(sorted);
    for (CSysDwgTreeNode& child : node.m_children)
        SortChildren(child);
}

void CShiPinJianKongSystemDrawingCmd::OrderChildren(CSysDwgTreeNode& node)
{
    SortChildren(node);
}

cad::ObjectIdArray CShiPinJianKongSystemDrawingCmd::DrawPowerDevices(
    std::map<CDeviceIdentity, CSysDwgTreeNode>& attachedNodes, double dLeafWidth, double dHorizontalGap,
    const CTopologyMap& topology, const CSysDwgLineLabel&, std::vector<std::wstring>& reportLines)
{
    return DrawPowerBoxes(attachedNodes, dLeafWidth, dHorizontalGap, topology, reportLines);
}

cad::ObjectIdArray CShiPinJianKongSystemDrawingCmd::DrawPowerBoxes(
    std::map<CDeviceIdentity, CSysDwgTreeNode>& attachedNodes, double dLeafWidth, double dHorizontalGap,
    const CTopologyMap& topology, std::vector<std::wstring>& reportLines)
{
    cad::ObjectIdArray drawn;
    for (auto& [identity, power] : attachedNodes) {
        cad::Extents3d fed;
        if (!UnionOfVideoExtents(power.m_children, fed))
            continue;
        const CDevice powerDevice = identity.GetDevice();
        const std::wstring subSystem = powerDevice.GetSubSystem().m_strName;
        const cad::Point3d middle = CLineUtil::GetMiddlePoint(fed.minPoint(), fed.maxPoint());
        const cad::Point3d centre(middle.x + dLeafWidth + dHorizontalGap, middle.y, 0.0);
        power.m_blockRefId = CSystemDrawingUtil::InsertSubstituteBlock(
            centre, m_dTextHeight, CExtentUtil::GetHeight(fed), powerDevice.MaterialName, m_dTextHeight, false,
            m_textStyleId, m_strDrawingName, kVideoPowerColor);
        drawn.push_back(power.m_blockRefId);
        drawn.push_back(CSystemDrawingUtil::AddIdentityNumberText(identity, power.m_blockRefId, CSysDwgLineLabel(),
                                                                  CSystemDrawingUtil::kNumberBelow));
        CGcslUtil::AddDeviceGcsl(powerDevice, power.m_blockRefId);
        for (const CSysDwgTreeNode& child : power.m_children) {
            const CDevice device = child.m_identity.GetDevice();
            const cad::Point3d q = ClosestOnVideoBlock(
                child.m_blockRefId, cad::Point3d(centre.x - dLeafWidth / 2.0, child.m_position.y, 0.0));
            const cad::Point3d r = ClosestOnVideoBlock(power.m_blockRefId, q);
            const cad::ObjectId lineId = CLineUtil::Add(q, r, m_strDrawingName.c_str());
            CEntityUtil::SetColor(lineId, kVideoPowerColor);
            const std::vector<CDeviceLink> links = device.GetLinksToParent(identity);
            CSystemDrawingUtil::AddLinkCableDimension(
                links.empty() ? child.GetFirstAttachedNode().m_link : links.front(),
                CTopologyMapUtil::GetLinkCableLength(powerDevice, device, topology, reportLines), subSystem, q, r,
                m_dTextHeight, m_dWidthFactor, m_textStyleId, m_strDrawingName, kVideoPowerCableColor, true);
        }
    }
    return drawn;
}
