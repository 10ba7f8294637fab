/*
 * Spreads copies of a device along an arc given by a start, an end and a third point. The layout
 * is asked first, then the two end points, and the jig supplies the third point while dragging.
 * The placed ids go back to the caller through deviceIds.
 */
#include "plan/device/CInsertByArcCmd.h"

#include "common/base/CRefusalUtil.h"
#include "common/drawing/CGetPointUtil.h"
#include "plan/device/CArcBlockJig.h"
#include "plan/device/CArcBlockJigEntity.h"

CInsertByArcCmd::CInsertByArcCmd() = default;

CInsertByArcCmd::~CInsertByArcCmd() = default;

bool CInsertByArcCmd::RunLayout(cad::ObjectIdArray& deviceIds)
{
    if (!AskCurveLayout(true))
        return false;
    cad::Point3d start, end, third;
    if (!CGetPointUtil::GetPoint(L"\n选择圆弧起点:", start) ||
        !CGetPointUtil::GetPoint(start, L"\n选择圆弧终点:", end))
        return false;
    CArcBlockJig jig;
    if (!jig.DoIt(start, end, third, m_blockId, m_layout.Count, m_layout.Spacing, m_layout.Rotation, m_layout.Margin, m_layout.CountMode, m_dScale,
                  m_layout.ConnectWires, m_strLayer))
        return false;
    // The ids are taken before the arc is tested below; a straight line prints the reason but
    // still returns true, unlike a cancelled prompt or drag.
    jig.GetDeviceIds(deviceIds);
    // Three points on one line make no arc: say why nothing was placed.
    CArcBlockJigEntity arc(start, end, m_blockId, m_layout.Count, m_layout.Spacing, m_layout.Rotation, m_layout.Margin, m_layout.CountMode,
                           m_dScale, m_layout.ConnectWires, m_strLayer);
    arc.SetDragPoint(third);
    cad::Point2d centre;
    double radius = 0.0, startAngle = 0.0, sweep = 0.0;
    if (!arc.GetArc(centre, radius, startAngle, sweep))
        CRefusalUtil::Print(L"\n三点位于同一直线上, 不能确定圆弧, 未布置设备.",
                            L"no device was placed: the three points lie on one line");
    return true;
}
