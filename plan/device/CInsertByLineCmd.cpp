/*
 * Spreads copies of a device along a straight segment. The layout dialog comes first, then the
 * start point, and the jig drags out the end point and places the devices. A cancel at any of
 * these steps returns false with deviceIds not filled.
 */
#include "plan/device/CInsertByLineCmd.h"

#include "common/drawing/CGetPointUtil.h"
#include "plan/device/CLineBlockJig.h"

CInsertByLineCmd::CInsertByLineCmd() = default;

CInsertByLineCmd::~CInsertByLineCmd() = default;

bool CInsertByLineCmd::RunLayout(cad::ObjectIdArray& deviceIds)
{
    if (!AskCurveLayout(false))
        return false;
    cad::Point3d start, end;
    if (!CGetPointUtil::GetPoint(L"\n选择起始点:", start))
        return false;
    CLineBlockJig jig;
    if (!jig.DoIt(start, end, m_blockId, m_layout.Count, m_layout.Spacing, m_layout.Rotation, m_layout.Margin, m_layout.CountMode, m_dScale,
                  m_layout.ConnectWires, m_strLayer))
        return false;
    jig.GetDeviceIds(deviceIds);
    return true;
}
