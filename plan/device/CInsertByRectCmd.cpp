/*
 * Places copies of a device in rows and columns over a rectangle. Its own dialog gives the layout,
 * a prompt gives the first corner, and the jig supplies the opposite one.
 */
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
    const CRectLayout layout = dlg.GetLayoutParams();
    cad::Point3d first, corner;
    if (!CGetPointUtil::GetPoint(L"\n指定起点: ", first))
        return false;
    // Read here, after the dialog and the first point, because ReadsBlockFirst returns false for
    // this command; the jig needs the id.
    m_blockId = ReadDeviceBlock();
    CRectBlockJig jig;
    if (!jig.DoIt(first, corner, m_blockId, layout.Rows, layout.Columns, layout.RowSpacing, layout.ColumnSpacing,
                  layout.RowAngle, layout.Rotation, layout.Margin, layout.CountFlag, layout.SpacingFlag, m_dScale,
                  m_strLayer))
        return false;
    jig.GetDeviceIds(deviceIds);
    return true;
}
