/*
 * Grows one picked polyline by repeated selection passes. A pass sorts its polylines by distance
 * from the first one's original end, then copies their vertices over one by one and erases them.
 */
#include "common/commands/CJoinCurveCmd.h"

#include "common/drawing/CSelectUtil.h"
#include "common/geometry/CGePointUtil.h"
#include "common/geometry/CPolylineUtil.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/Polyline.h"

#include <map>

double CJoinCurveCmd::GetSortKey(const cad::Polyline* pl, const cad::Point3d& pt)
{
    cad::Point3d ptStart, ptEnd;
    pl->getStartPoint(ptStart);
    pl->getEndPoint(ptEnd);
    return CGePointUtil::Get2dDistance(CGePointUtil::GetMiddlePoint(ptStart, ptEnd), pt);
}

void CJoinCurveCmd::Execute()
{
    cad::Entity* pEnt = nullptr;
    if (!CSelectUtil::PromptSelectEntity(L"\n选择第一条多段线:", pEnt, cad::Polyline::desc()))
        return;
    // Only the id is kept, and the polyline is closed before the loop because Append opens it
    // again for write.
    m_firstId = pEnt->objectId();
    cad::Polyline::cast(pEnt)->getEndPoint(m_ptFirstEnd);
    pEnt->close();
    while (JoinSelected()) {
    }
}

bool CJoinCurveCmd::JoinSelected()
{
    cad::ObjectIdArray ids;
    if (!CSelectUtil::PromptSelectEnts(L"\n选择要连接的多段线:", ids, cad::Polyline::desc()))
        return false;
    // Equal distances: the first id entered stays.
    std::map<double, cad::ObjectId> byDistance;
    // The read guard ends with its iteration, so the polylines are closed again before Append
    // opens them for write.
    for (const cad::ObjectId& id : ids) {
        cad::ObjectGuard<cad::Polyline> pl(id, cad::OpenMode::forRead);
        if (pl)
            byDistance.emplace(GetSortKey(pl.object(), m_ptFirstEnd), id);
    }
    for (const auto& [distance, id] : byDistance)
        Append(id);
    return true;
}

void CJoinCurveCmd::Append(const cad::ObjectId& id)
{
    cad::ObjectGuard<cad::Polyline> appended(id, cad::OpenMode::forWrite);
    cad::ObjectGuard<cad::Polyline> first(m_firstId, cad::OpenMode::forWrite);
    if (!appended || !first)
        return;
    cad::Point3d ptEnd, ptStart, ptOtherEnd;
    first->getEndPoint(ptEnd);
    appended->getStartPoint(ptStart);
    appended->getEndPoint(ptOtherEnd);
    // Measured from the current end, which moves with each append, unlike the sort point. A tie
    // leaves the direction as it is.
    if (CGePointUtil::Get2dDistance(ptEnd, ptOtherEnd) < CGePointUtil::Get2dDistance(ptEnd, ptStart))
        CPolylineUtil::Reverse(appended.object());
    cad::Point2dArray points;
    cad::DoubleArray bulges;
    CPolylineUtil::GetVertsAndBulges(appended.object(), points, bulges);
    if (points.empty())
        return;
    // A bulge belongs to the segment leaving its vertex, so the dropped vertex's bulge passes to
    // the old last vertex. With 3 vertices here and 4 appended, bulges[0] goes to index 2 and
    // points 1 to 3 become vertices 3 to 5.
    first->setBulgeAt(first->numVerts() - 1, bulges[0]);
    for (std::size_t i = 1; i < points.size(); ++i)
        first->addVertexAt(first->numVerts(), points[i], bulges[i], 0.0, 0.0);
    appended->erase();
}
