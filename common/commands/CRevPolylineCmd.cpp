/*
 * Hands the picked polyline to CPolylineUtil, which reverses it in place.
 */
#include "common/commands/CRevPolylineCmd.h"

#include "common/drawing/CSelectUtil.h"
#include "common/geometry/CPolylineUtil.h"
#include "host/database/entities/Polyline.h"

void CRevPolylineCmd::Execute()
{
    cad::Entity* pEnt = nullptr;
    if (!CSelectUtil::PromptSelectEntity(L"\n选择要反转的多段线:", pEnt, cad::Polyline::desc(), true))
        return;
    CPolylineUtil::Reverse(cad::Polyline::cast(pEnt));
    // The selection hands the entity over open, so it must be closed here after the change.
    pEnt->close();
}
