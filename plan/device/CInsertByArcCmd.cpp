#include "plan/device/CInsertByArcCmd.h"

#include "common/drawing/CGetPointUtil.h"
#include "host/platform/CommandLineOutput.h"
#include "plan/device/CArcBlockJig.h"
#include "plan/device/CArcBlockJigEntity.h"
#include "plan/device/CInsertByCurveDlg.h"

CInsertByArcCmd::CInsertByArcCmd() = default;

CInsertByArcCmd::~CInsertByArcCmd() = default;

bool CInsertByArcCmd::RunLayout(cad::ObjectIdArray& deviceIds)
{
    CInsertByCurveDlg dlg;
    dlg.SetArcMode(true);
    if (dlg.doModal() != cad::Dialog::kOk)
        return false;
    int count = 0;
    double spacing = 0.0, rotation = 0.0, margin = 0.0;
    bool countMode = true, connectWires = true;
    dlg.GetLayoutParams(count, spacing, rotation, margin, countMode, connectWires);
    cad::Point3d start, end, third;
    if (!CGetPointUtil::GetPoint(L"\n选择圆弧起点:", start) ||
        !CGetPointUtil::GetPoint(start, L"\n选择圆弧终点:", end))
        return false;
    CArcBlockJig jig;
    if (!jig.DoIt(start, end, third, m_blockId, count, spacing, rotation, margin, countMode, m_dScale,
                  connectWires, m_strLayer))
        return false;
    jig.GetDeviceIds(deviceIds);
    // Three points on one line make no arc: say why nothing was placed.
    CArcBlockJigEntity arc(start, end, m_blockId, count, spacing, rotation, margin, countMode, m_dScale,
                           connectWires, m_strLayer);
    arc.SetDragPoint(third);
    cad::Point2d centre;
    double radius = 0.0, startAngle = 0.0, sweep = 0.0;
    if (!arc.GetArc(centre, radius, startAngle, sweep))
        cad::printToCommandLine(L"\n三点位于同一直线上, 不能确定圆弧, 未布置设备.");
    return true;
}
