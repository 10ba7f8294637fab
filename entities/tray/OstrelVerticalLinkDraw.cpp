// How a riser draws itself in plan and in 3D, and how it answers grips,
// snaps, transforms and explode.
#include "entities/tray/OstrelVerticalLink.h"

#include "entities/tray/CDrawingUtility.h"
#include "entities/tray/ModelSpacePieces.h"
#include "entities/tray/PlanDirection.h"

#include "common/drawing/CWorldDrawUtil.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/Polyline3d.h"
#include "host/gi/GiCommonDraw.h"
#include "host/geometry/Vector2d.h"

#include <memory>

// The regen type picks the picture: the plan for normal display, explode and proxies, the faces
// for hide, shade and render, and nothing for other types.
bool OstrelVerticalLink::subWorldDraw(cad::GiWorldDraw* pWd)
{
    switch (pWd->regenType()) {
    case cad::RegenType::standardDisplay:
    case cad::RegenType::forExplode:
    case cad::RegenType::saveWorldDrawForProxy:
        DrawPlan(pWd);
        break;
    case cad::RegenType::hideOrShadeCommand:
    case cad::RegenType::renderCommand:
        DrawFaces(pWd);
        break;
    default:
        break;
    }
    return true;
}

// The outline, the cross lines at both ends of the vertical section's foot
// and at its top, those two again at the other level (they coincide in
// plan), and a chevron in each elbow pointing along the direction.
void OstrelVerticalLink::DrawPlan(cad::GiWorldDraw* pWd) const
{
    const cad::Point3dArray p = GetBoundaryPoints();
    for (int i = 0; i < 10; ++i)
        CWorldDrawUtil::Draw_Polyline(pWd, p[i], p[(i + 1) % 10]);
    CWorldDrawUtil::Draw_Polyline(pWd, p[1], p[8]);
    CWorldDrawUtil::Draw_Polyline(pWd, p[2], p[7]);
    CWorldDrawUtil::Draw_Polyline(pWd, p[3], p[6]);
    // With the defaults the rise is 200 + 50 = 250, so the repeated lines lie 250 above the start
    // and, measured down from the top, at 1750.
    const cad::Vector3d rise(0.0, 0.0, m_dElbowLength + m_dThickness);
    CWorldDrawUtil::Draw_Polyline(pWd, p[2] + rise, p[7] + rise);
    CWorldDrawUtil::Draw_Polyline(pWd, p[3] - rise, p[6] - rise);
    CDrawingUtility::DrawArrowInRect(pWd, PickPoints(p, {0, 1, 8, 9}));
    CDrawingUtility::DrawArrowInRect(pWd, PickPoints(p, {3, 4, 5, 6}));
}

// Three plates (lower, vertical, upper), each with a wall of the thickness
// on either side: the level walls stand up from their plate, the walls of
// the vertical section stand back from it, against the direction.
void OstrelVerticalLink::DrawFaces(cad::GiWorldDraw* pWd) const
{
    const cad::Point3dArray p = GetBoundaryPoints();
    const cad::Vector3d up(0.0, 0.0, m_dThickness);
    // Normalized because the direction may have any length, and subTransformBy lets it scale: with
    // (2, 0) left as it is, a wall 50 thick would come out 100 deep.
    const cad::Vector2d planBack = -cad::Vector2d(m_direction.x, m_direction.y).normal();
    const cad::Vector3d back(planBack.x * m_dThickness, planBack.y * m_dThickness, 0.0);
    cad::Point3dArray r(10);
    for (const int i : {0, 1, 4, 5, 8, 9})
        r[i] = p[i] + up;
    // The foot is as long as the thickness, so stepping back puts r[2] on p[1] and r[7] on p[8],
    // where the lower elbow's walls end.
    r[2] = p[2] + back;
    r[3] = p[3] + up + back;
    r[6] = p[6] + up + back;
    r[7] = p[7] + back;
    // The vertical section's walls run past the upper plate to the top of the upper elbow's walls,
    // 2050 with the defaults, while its plate stops at 2000.
    const cad::Point3d ptTop3 = p[3] + up;
    const cad::Point3d ptTop6 = p[6] + up;

    // The lower plate runs on to points 2 and 7, across the foot, while its walls stop at 1 and 8,
    // where the vertical section's walls take over.
    const cad::Point3dArray faces[] = {
        {p[0], p[2], p[7], p[9]},   {p[0], p[1], r[1], r[0]}, {p[8], p[9], r[9], r[8]},
        {p[2], p[3], p[6], p[7]},   {p[2], ptTop3, r[3], r[2]}, {ptTop6, p[7], r[7], r[6]},
        {p[3], p[4], p[5], p[6]},   {p[3], p[4], r[4], r[3]}, {p[5], p[6], r[6], r[5]},
    };
    for (const cad::Point3dArray& face : faces)
        CDrawingUtility::DrawFace(pWd, face);
}

cad::Status OstrelVerticalLink::subGetGripPoints(cad::Point3dArray& gripPoints, cad::IntArray&, cad::IntArray&) const
{
    assertReadEnabled();
    // subMoveGripPointsAt knows this single grip as index 0.
    gripPoints.push_back(m_ptStart);
    return cad::Status::ok;
}

cad::Status OstrelVerticalLink::subMoveGripPointsAt(const cad::IntArray& indices, const cad::Vector3d& offset)
{
    if (const cad::Status s = assertWriteEnabled(); s != cad::Status::ok)
        return s;
    for (const int index : indices) {
        // Indices other than 0 are passed over. The z of the offset is dropped, so an offset of
        // (10, 5, 30) leaves the elevation as it was.
        if (index == 0) {
            m_ptStart.x += offset.x;
            m_ptStart.y += offset.y;
        }
    }
    return cad::Status::ok;
}

cad::Status OstrelVerticalLink::subGetOsnapPoints(cad::OsnapMode osnapMode, cad::GsMarker gsSelectionMark,
                                                  const cad::Point3d& pickPoint, const cad::Point3d& lastPoint,
                                                  const cad::Matrix3d& viewXform, cad::Point3dArray& snapPoints,
                                                  cad::IntArray& geomIds) const
{
    assertReadEnabled();
    const cad::Point3dArray outline = GetBoundaryPoints();
    snapPoints.push_back(m_ptStart);
    snapPoints.insert(snapPoints.end(), outline.begin(), outline.end());
    for (std::size_t i = 0; i < outline.size(); ++i) {
        // A temporary line lends its own snap search for the edge; what it finds goes into the
        // same array as the eleven fixed points.
        const cad::Line edge(outline[i], outline[(i + 1) % outline.size()]);
        edge.getOsnapPoints(osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints, geomIds);
    }
    return cad::Status::ok;
}

cad::Status OstrelVerticalLink::subTransformBy(const cad::Matrix3d& xform)
{
    if (const cad::Status s = assertWriteEnabled(); s != cad::Status::ok)
        return s;
    m_ptStart.transformBy(xform);
    const cad::Vector2d plan = PlanDirection::Transform({m_direction.x, m_direction.y}, xform);
    m_direction = cad::Vector3d(plan.x, plan.y, m_direction.z);
    // Thickness and height do not scale, so the plan length does not simply multiply: at scale 2
    // the default 450 becomes 2 * 400 + 50 = 850.
    const double dScale = xform.scale();
    m_dWidth *= dScale;
    m_dElbowLength *= dScale;
    return cad::Status::ok;
}

cad::Status OstrelVerticalLink::subExplode(cad::EntityArray& entitySet) const
{
    assertReadEnabled();
    std::vector<cad::Entity*> borders{GetVBridge3dBorderPolyline(), GetConcave3dBorderPolyline(),
                                      GetConvex3dBorderPolyline()};
    for (cad::Entity* border : borders)
        border->setLayer(layerId());
    ModelSpacePieces::Post(borders, this);
    // The base explode is left to fill entitySet; under forExplode subWorldDraw gives the plan
    // lines, so the borders posted above are not added to the set here.
    return cad::Entity::subExplode(entitySet);
}
