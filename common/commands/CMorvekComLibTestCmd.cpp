/*
 * Picks one polyline, copies its vertices into an array and runs the point jig on that array.
 */
#include "common/commands/CMorvekComLibTestCmd.h"

#include "common/drawing/CGetPointUtil.h"
#include "common/drawing/CSelectUtil.h"
#include "common/geometry/CPolylineUtil.h"
#include "host/database/entities/Polyline.h"

void CMorvekComLibTestCmd::Execute()
{
    cad::Entity* pEnt = nullptr;
    if (!CSelectUtil::PromptSelectEntity(L"\n选择多段线", pEnt, cad::Polyline::desc(), false))
        return;
    cad::Point3dArray vertices;
    CPolylineUtil::GetVerts(cad::Polyline::cast(pEnt), vertices);
    // The jig needs just the vertex array, so the entity does not stay open during input.
    pEnt->close();
    int index = -1;
    CGetPointUtil::FilterGetPoint(vertices, index);
}
