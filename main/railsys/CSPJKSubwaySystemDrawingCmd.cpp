#include "main/railsys/CSPJKSubwaySystemDrawingCmd.h"

#include "main/sysdwg/CGcslUtil.h"
#include "main/sysdwg/CSysDwgLineLabel.h"
#include "main/sysdwg/CSysDwgTreeNode.h"
#include "main/sysdwg/CSystemDrawingPreamble.h"
#include "main/sysdwg/CSystemDrawingUtil.h"
#include "main/topology/CTopologyMapUtil.h"
#include "main/sysdwg/CZhsbXDataUtil.h"

#include "appcommon/CMorvekUtil.h"
#include "appcommon/projectdb/CCableDbUtil.h"
#include "appcommon/projectdb/CDevice.h"
#include "common/geometry/CLineUtil.h"

#include "host/platform/CommandLineOutput.h"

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

} // namespace

CSPJKSubwaySystemDrawingCmd::CSPJKSubwaySystemDrawingCmd()
    : CStationSystemDrawingCmd(L"视频监控系统图", kTextHeight, L"视频监控\\")
{
}

CSPJKSubwaySystemDrawingCmd::~CSPJKSubwaySystemDrawingCmd() = default;

void CSPJKSubwaySystemDrawingCmd::Execute()
{
    CreateDrawingLayer();
    const std::vector<CDevice> devices = GetAllDevices();
    const std::vector<CDevice> heads = GetHeadDevices(devices, kHeadType);
    // The drawing hangs from one head device; without one there is nothing
    // to draw and nothing to ask.
    if (heads.empty()) {
        cad::printToCommandLine(kNoHeadMessage);
        return;
    }
    if (!CSystemDrawingPreamble::LoadTopology())
        return;
    const CTopologyMap& topology = Topology();
    // The cable labels read the material names of the cables from the cache.
    CCableDbUtil::RefreshCableCache();
    std::vector<std::wstring> reportLines;
    cad::Point3d pt;
    if (AskInsertionPoint(pt))
        DrawDeviceColumns(heads.front(), devices, pt, topology, reportLines);
    SaveReport(reportLines);
}

bool CSPJKSubwaySystemDrawingCmd::InsertTemplate(const cad::Point3d& pt, cad::ObjectIdArray& ids) const
{
    return InsertTemplateFile(L"SPJK.dwg", pt, ids);
}

void CSPJKSubwaySystemDrawingCmd::DrawDeviceColumns(const CDevice& head, const std::vector<CDevice>& devices,
                                                    const cad::Point3d& pt, const CTopologyMap& topology,
                                                    std::vector<std::wstring>& reportLines)
{
    CSysDwgTreeNode node(head.identity);
    CSystemDrawingUtil::BuildDeviceTree(devices, node, kPowerType);
    cad::ObjectIdArray ids;
    InsertTemplate(pt, ids);
    const cad::Point3d top = CSystemDrawingUtil::GetMarkedEntityPosition(ids, 1);
    const double span = top.y - CSystemDrawingUtil::GetMarkedEntityPosition(ids, 2).y;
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
        const double rowHeight = std::max(h, kVideoRowHeights * m_dTextHeight);
        const double step = rowHeight + kRowGap + m_dTextHeight;
        if (top.y - k.y + step > span) {
            // A row that does not fit an empty column fits no column.
            if (k.y == top.y) {
                cad::printToCommandLine(kNoSpaceMessage);
                break;
            }
            k.y -= step;
            continue;
        }
        DrawDeviceRow(head, node.m_children[i], k, rowHeight, w, topology, reportLines);
        k.y -= step;
        ++i;
    }
    CZhsbXDataUtil::EraseMarkedCircles();
}

void CSPJKSubwaySystemDrawingCmd::DrawDeviceRow(const CDevice& head, const CSysDwgTreeNode& child,
                                                const cad::Point3d& ptRow, double dRowHeight, double dBlockWidth,
                                                const CTopologyMap& topology, std::vector<std::wstring>& reportLines)
{
    const CDevice device = child.m_identity.GetDevice();
    const CSysDwgLineLabel label = LabelSettings(kVideoDeviceColor);
    const cad::Point3d ptSymbol(ptRow.x + kDeviceOffset - dBlockWidth / 2.0, ptRow.y - dRowHeight / 2.0, ptRow.z);
    const cad::ObjectId blkRefId =
        CSystemDrawingUtil::InsertDeviceBlock(ptSymbol, child.m_identity, m_strDrawingName, kVideoDeviceColor, label);
    CMorvekUtil::ScaleBlockToSize(blkRefId, kVideoSymbolHeights * m_dTextHeight, true);
    CSystemDrawingUtil::AddIdentityNumberText(child.m_identity, blkRefId, label, CSystemDrawingUtil::kNumberBelow);
    CGcslUtil::AddDeviceGcsl(device, blkRefId);

    const cad::Point3d q(ptRow.x, ptSymbol.y, 0.0);
    cad::Point3d e = ptSymbol;
    CMorvekUtil::GetClosestPointOnBlock(blkRefId, cad::Point2d(q.x, q.y), e);
    const double offset = kVideoLineOffsetHeights * m_dTextHeight;
    const std::wstring subSystem = head.GetSubSystem().m_strName;
    DrawLinkLine(cad::Point3d(q.x, q.y + offset, 0.0), cad::Point3d(e.x, q.y + offset, 0.0), child.m_link,
                 CTopologyMapUtil::GetLinkCableLength(head, device, topology, reportLines), subSystem, true);
    if (!child.HasAttachedNodes())
        return;
    const CSysDwgTreeNode power = child.GetFirstAttachedNode();
    DrawLinkLine(cad::Point3d(q.x, q.y - offset, 0.0), cad::Point3d(e.x, q.y - offset, 0.0), power.m_link,
                 CTopologyMapUtil::GetLinkCableLength(power.m_identity.GetDevice(), device, topology, reportLines),
                 subSystem, false);
}

void CSPJKSubwaySystemDrawingCmd::DrawLinkLine(const cad::Point3d& ptFrom, const cad::Point3d& ptTo,
                                               const CDeviceLink& link, double dLength,
                                               const std::wstring& strSubSystem, bool bUpperTakesMore) const
{
    CLineUtil::Add(ptFrom, ptTo);
    CSystemDrawingUtil::AddLinkCableDimension(link, dLength, strSubSystem, ptFrom, ptTo, m_dTextHeight,
                                              m_dWidthFactor, m_textStyleId, m_strDrawingName, kVideoCableColor,
                                              bUpperTakesMore);
}
