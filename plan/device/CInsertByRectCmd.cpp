#include "plan/device/CInsertByRectCmd.h"

#include "common/drawing/CGetPointUtil.h"
#include "plan/device/CInsertByRectDlg.h"
#include "plan/device/CRectBlockJig.h"

CInsertByRectCmd::CInsertByRectCmd() = default;

CInsertByRectCmd::~CInsertByRectCmd() = default;

bool CInsertByRectCmd::RunLayout(cad::ObjectIdArray& deviceIds)
{
    CInsertByRectDlg dlg;
    if (dlg.doModal() != cad::Dialog::kOk)
        return false;
    int rows = 0, columns = 0;
    double rowSpacing = 0.0, columnSpacing = 0.0, rowAngle = 0.0, rotation = 0.0, margin = 0.0;
    bool countFlag = true, spacingFlag = false;
    dlg.GetLayoutParams(rows, columns, rowSpacing, columnSpacing, rowAngle, rotation, margin, countFlag,
                        spacingFlag);
    cad::Point3d first, corner;
    if (!CGetPointUtil::GetPoint(L"\n指定起点: ", first))
        return false;
    m_blockId = ReadDeviceBlock();
    CRectBlockJig jig;
    if (!jig.DoIt(first, corner, m_blockId, rows, columns, rowSpacing, columnSpacing, rowAngle, rotation, margin,
                  countFlag, spacingFlag, m_dScale, m_strLayer))
        return false;
    jig.GetDeviceIds(deviceIds);
    return true;
}
