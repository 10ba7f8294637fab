#include "plan/device/CInsertByLineCmd.h"

#include "common/drawing/CGetPointUtil.h"
#include "plan/device/CInsertByCurveDlg.h"
#include "plan/device/CLineBlockJig.h"

CInsertByLineCmd::CInsertByLineCmd() = default;

CInsertByLineCmd::~CInsertByLineCmd() = default;

bool CInsertByLineCmd::RunLayout(cad::ObjectIdArray& deviceIds)
{
    CInsertByCurveDlg dlg;
    if (dlg.doModal() != cad::Dialog::kOk)
        return false;
    int count = 0;
    double spacing = 0.0, rotation = 0.0, margin = 0.0;
    bool countMode = true, connectWires = true;
    dlg.GetLayoutParams(count, spacing, rotation, margin, countMode, connectWires);
    cad::Point3d start, end;
    if (!CGetPointUtil::GetPoint(L"\n选择起始点:", start))
        return false;
    CLineBlockJig jig;
    if (!jig.DoIt(start, end, m_blockId, count, spacing, rotation, margin, countMode, m_dScale, connectWires,
                  m_strLayer))
        return false;
    jig.GetDeviceIds(deviceIds);
    return true;
}
