#include "main/railsys/CSPJKSubwayLayout.h"

#include "main/sysdwg/CGcslUtil.h"
#include "main/sysdwg/CSysDwgLineLabel.h"
#include "main/sysdwg/CSysDwgTreeNode.h"
#include "main/sysdwg/CSystemDrawingUtil.h"
#include "main/sysdwg/CZhsbXDataUtil.h"
#include "main/topology/CStationModel.h"

#include "appcommon/CMorvekUtil.h"
#include "appcommon/projectdb/CDevice.h"
#include "common/geometry/CLineUtil.h"

#include <algorithm>

namespace {

constexpr std::uint16_t kVideoDeviceColor = 0;
constexpr std::uint16_t kVideoCableColor = 2;
// Rows are at least this many text heights high; symbols are rescaled to
// kVideoSymbolHeights text heights.
constexpr double kVideoRowHeights = 6.0;
constexpr double kVideoSymbolHeights = 4.0;
// The signal line runs this many text heights above the row's middle, the
// power line as far below it.
constexpr double kVideoLineOffsetHeights = 0.75;

// A line posted without a layer, with the cable label of the link.
void DrawVideoLinkLine(const cad::Point3d& ptFrom, const cad::Point3d& ptTo, const CDeviceLink& link, double dLength,
                       const std::wstring& strSubSystem, const CStationDrawingFrame::Style& style,
                       bool bUpperTakesMore)
{
    CLineUtil::Add(ptFrom, ptTo);
    CSystemDrawingUtil::AddLinkCableDimension(link, dLength, strSubSystem, ptFrom, ptTo, style.dTextHeight,
                                              style.dWidthFactor, style.textStyleId, style.strLayer, kVideoCableColor,
                                              bUpperTakesMore);
}

} // namespace

CSPJKSubwayLayout::CSPJKSubwayLayout(const CStationModel& model) : m_model(model) {}

std::vector<CDevice> CSPJKSubwayLayout::GetHeadDevices() const
{
    return CSystemDrawingUtil::FilterDevicesOfType(m_model.GetDevices(), kHeadType, true);
}

CSPJKSubwayLayout::Refusal CSPJKSubwayLayout::DrawDeviceColumns(const CDevice& head, const cad::Point3d& pt,
                                                                const Setting& setting, const CTopologyMap& topology,
                                                                std::vector<std::wstring>& reportLines) const
{
    const double textHeight = setting.style.dTextHeight;
    CSysDwgTreeNode node(head.identity);
    CSystemDrawingUtil::BuildDeviceTree(m_model.GetDevices(), node, kPowerType);
    cad::ObjectIdArray ids;
    CMorvekUtil::InsertDwgFile(setting.strTemplateFolder + L"SPJK.dwg", pt, 1.0, ids);
    const cad::Point3d top = CSystemDrawingUtil::GetMarkedEntityPosition(ids, 1);
    const double span = top.y - CSystemDrawingUtil::GetMarkedEntityPosition(ids, 2).y;
    Refusal refusal = Refusal::none;
    cad::Point3d k = top;
    for (std::size_t i = 0; i < node.m_children.size();) {
        if (top.y - k.y > span) {
            k = cad::Point3d(k.x + kDeviceOffset + kColumnGap, top.y, top.z);
            const double bottom = top.y - span;
            CLineUtil::Add(cad::Point3d(top.x, bottom, 0.0), cad::Point3d(k.x, bottom, 0.0));
            CLineUtil::Add(cad::Point3d(k.x, bottom, 0.0), k);
        }
        double h = 0.0, w = 0.0;
        node.m_children[i].GetDeviceBlockSize(h, w);
        const double rowHeight = std::max(h, kVideoRowHeights * textHeight);
        const double step = rowHeight + kRowGap + textHeight;
        if (top.y - k.y + step > span) {
            // A row that does not fit an empty column fits no column.
            if (k.y == top.y) {
                refusal = Refusal::noSpace;
                break;
            }
            k.y -= step;
            continue;
        }
        DrawDeviceRow(head, node.m_children[i], k, rowHeight, w, setting.style, topology, reportLines);
        k.y -= step;
        ++i;
    }
    CZhsbXDataUtil::EraseMarkedCircles();
    return refusal;
}

void CSPJKSubwayLayout::DrawDeviceRow(const CDevice& head, const CSysDwgTreeNode& child, const cad::Point3d& ptRow,
                                      double dRowHeight, double dBlockWidth, const CStationDrawingFrame::Style& style,
                                      const CTopologyMap& topology, std::vector<std::wstring>& reportLines) const
{
    const CDevice device = m_model.GetDevice(child.m_identity);
    const CSysDwgLineLabel label = style.Label(kVideoDeviceColor);
    const cad::Point3d ptSymbol(ptRow.x + kDeviceOffset - dBlockWidth / 2.0, ptRow.y - dRowHeight / 2.0, ptRow.z);
    const cad::ObjectId blkRefId =
        CSystemDrawingUtil::InsertDeviceBlock(ptSymbol, child.m_identity, style.strLayer, kVideoDeviceColor, label);
    CMorvekUtil::ScaleBlockToSize(blkRefId, kVideoSymbolHeights * style.dTextHeight, true);
    CSystemDrawingUtil::AddIdentityNumberText(child.m_identity, blkRefId, label, CSystemDrawingUtil::kNumberBelow);
    CGcslUtil::AddDeviceGcsl(device, blkRefId);

    const cad::Point3d q(ptRow.x, ptSymbol.y, 0.0);
    cad::Point3d e = ptSymbol;
    CMorvekUtil::GetClosestPointOnBlock(blkRefId, cad::Point2d(q.x, q.y), e);
    const double offset = kVideoLineOffsetHeights * style.dTextHeight;
    const std::wstring subSystem = head.GetSubSystem().m_strName;
    DrawVideoLinkLine(cad::Point3d(q.x, q.y + offset, 0.0), cad::Point3d(e.x, q.y + offset, 0.0), child.m_link,
                      CStationModel::GetRouteLength(head, device, topology, reportLines), subSystem, style, true);
    if (!child.HasAttachedNodes())
        return;
    const CSysDwgTreeNode power = child.GetFirstAttachedNode();
    DrawVideoLinkLine(cad::Point3d(q.x, q.y - offset, 0.0), cad::Point3d(e.x, q.y - offset, 0.0), power.m_link,
                      CStationModel::GetRouteLength(m_model.GetDevice(power.m_identity), device, topology, reportLines),
                      subSystem, style, false);
}
