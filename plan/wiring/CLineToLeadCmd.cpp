/*
 * Replaces picked lines and polylines with chains of two-point pipes: Execute opens a pick for
 * write, and ConvertToPipes takes its vertices from LineToPipeVertices, posts a pipe per
 * neighbouring pair and erases the source.
 */
#include "plan/wiring/CLineToLeadCmd.h"

#include "plan/wiring/CWiringPipe.h"

#include "common/drawing/CSelectUtil.h"
#include "common/geometry/CPolylineUtil.h"
#include "entities/device/OstrelCablePath.h"

#include "host/database/ObjectGuard.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/Polyline.h"

#include <vector>

namespace {

cad::Point3dArray LineToPipeVertices(const cad::Entity* pEnt)
{
    cad::Point3dArray points;
    if (const auto* pLine = cad::Line::cast(pEnt))
        points = {pLine->startPoint(), pLine->endPoint()};
    else if (const auto* pPolyline = cad::Polyline::cast(pEnt))
        CPolylineUtil::GetVerts(pPolyline, points);
    return points;
}

} // namespace

CLineToLeadCmd::CLineToLeadCmd() = default;

CLineToLeadCmd::~CLineToLeadCmd() = default;

void CLineToLeadCmd::Execute()
{
    cad::ObjectIdArray ids;
    if (!CSelectUtil::PromptSelectEnts(L"\n选择直线或多段线:", ids,
                                       std::vector<cad::RxClass*>{cad::Line::desc(), cad::Polyline::desc()}))
        return;
    for (const cad::ObjectId& id : ids) {
        cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forWrite);
        if (entity)
            ConvertToPipes(entity.object());
    }
}

void CLineToLeadCmd::ConvertToPipes(cad::Entity* pEnt)
{
    const cad::Point3dArray points = LineToPipeVertices(pEnt);
    // Comparing i + 1 with size() keeps an empty vertex list from wrapping the unsigned size; 3
    // vertices give the pipes 0-1 and 1-2.
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        auto* pPipe = new OstrelCablePath(points[i], points[i + 1]);
        pPipe->setPropertiesFrom(pEnt);
        CWiringPipe::Post(pPipe);
    }
    // Erased after the loop, since the pipes take their properties from it.
    pEnt->erase();
}
