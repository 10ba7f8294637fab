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
    if (!jig.DoIt(start, end, m_blockId, m_nCount, m_dSpacing, m_dRotation, m_dMargin, m_bCountMode, m_dScale,
                  m_bConnectWires, m_strLayer))
        return false;
    jig.GetDeviceIds(deviceIds);
    return true;
}
