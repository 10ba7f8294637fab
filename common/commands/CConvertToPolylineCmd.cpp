/*
 * Replaces selected curves one by one with polylines made by CPolylineUtil, leaving a curve as it
 * is when no polyline can be made from it.
 */
#include "common/commands/CConvertToPolylineCmd.h"

#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CSelectUtil.h"
#include "common/geometry/CPolylineUtil.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/Polyline.h"

void CConvertToPolylineCmd::Execute()
{
    cad::ObjectIdArray ids;
    if (!CSelectUtil::PromptSelectEnts(L"\n选择首尾相连的一组曲线:", ids, cad::Curve::desc()))
        return;
    for (const cad::ObjectId& id : ids) {
        cad::ObjectGuard<cad::Curve> curve(id, cad::OpenMode::forWrite);
        if (!curve || cad::Polyline::cast(curve.object()))
            continue;
        cad::Polyline* pl = CPolylineUtil::CurveToPoly(curve.object());
        if (!pl)
            continue;
        pl->setPropertiesFrom(curve.object());
        // The source curve is erased only once the new polyline has an object id, so a failed post
        // does not lose it.
        if (!CDwgDatabaseUtil::PostToModelSpace(pl).isNull())
            curve->erase();
    }
}
