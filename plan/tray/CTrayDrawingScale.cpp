/*
 * Reads the drawing's information scale: Require turns the command away when there is none, while
 * InfoScaleOrOne presets 1 and does not check whether the lookup succeeded.
 */
#include "plan/tray/CTrayDrawingScale.h"

#include "common/drawing/CDwgScaleUtil.h"

#include "host/database/Database.h"

CTrayDrawingScale::~CTrayDrawingScale() = default;

bool CTrayDrawingScale::Require(int& nInfoScale)
{
    nInfoScale = 1;
    int nLabelScale = 1;
    if (CDwgScaleUtil::GetScale(nInfoScale, nLabelScale, cad::workingDatabase()))
        return true;
    CDwgScaleUtil::RefuseWithoutScale(L"\n绘图比例未设置,请设置绘图比例后重试.");
    return false;
}

int CTrayDrawingScale::InfoScaleOrOne()
{
    int nInfoScale = 1;
    CDwgScaleUtil::GetCurDwgInfoScale(nInfoScale);
    return nInfoScale;
}
