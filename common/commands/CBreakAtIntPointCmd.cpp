/*
 * Passes the whole selection to CCurveUtil in one call, since the curves are broken against each
 * other.
 */
#include "common/commands/CBreakAtIntPointCmd.h"

#include "common/drawing/CSelectUtil.h"
#include "common/geometry/CCurveUtil.h"
#include "host/database/Curve.h"

void CBreakAtIntPointCmd::Execute()
{
    cad::ObjectIdArray ids;
    if (CSelectUtil::PromptSelectEnts(L"\n选择用于计算交点的所有曲线:", ids, cad::Curve::desc()))
        CCurveUtil::BreakAtIntPoints(ids);
}
