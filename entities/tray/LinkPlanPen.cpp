/*
 * Turns a fitting's plan shapes into either immediate drawing or new polyline entities. The
 * constructor decides which: a pen with a world draw paints, a pen without one builds pieces and
 * appends them to the caller's array. Corners break down into Polyline, Line and Arc, and only
 * those two last steps, Polyline and Arc, choose between the two outputs.
 */
#include "entities/tray/LinkPlanPen.h"

#include "entities/tray/CDrawingUtility.h"

#include "common/geometry/CPolylineUtil.h"
#include "host/database/entities/Polyline.h"

namespace {

cad::Point3d MovedToward(const cad::Point3d& from, const cad::Point3d& to, double dDistance)
{
    const cad::Vector3d along = to - from;
    const double length = along.length();
    // From (0,0,0) toward (10,0,0) by 3 gives (3,0,0). The distance is not limited, so 12 gives
    // (12,0,0), past the target. Coinciding points have no direction; the test avoids dividing by
    // zero.
    return length > 0.0 ? from + along * (dDistance / length) : from;
}

} // namespace

LinkPlanPen::LinkPlanPen(cad::GiWorldDraw* pWd, double dElevation) : m_pWd(pWd), m_dElevation(dElevation) {}

// m_pWd stays null here, which is what sends every shape to the pieces.
LinkPlanPen::LinkPlanPen(const cad::Entity* pOwner, cad::EntityArray& pieces, double dElevation)
    : m_pOwner(pOwner), m_pPieces(&pieces), m_dElevation(dElevation)
{
}

void LinkPlanPen::Line(const cad::Point3d& ptStart, const cad::Point3d& ptEnd, double dWidth) const
{
    Polyline({ptStart, ptEnd}, dWidth);
}

void LinkPlanPen::Polyline(const cad::Point3dArray& points, double dWidth, bool bClosed) const
{
    // The points' own z is dropped; the shape lies at the pen's elevation.
    cad::Point2dArray plan;
    for (const cad::Point3d& pt : points)
        plan.push_back(pt.convert2d());
    if (m_pWd) {
        CDrawingUtility::DrawPolyline(m_pWd, plan, m_dElevation, dWidth, bClosed);
        return;
    }
    cad::Polyline* pPiece = CPolylineUtil::NewPolyline(plan, bClosed);
    pPiece->setElevation(m_dElevation);
    pPiece->setConstantWidth(dWidth);
    Add(pPiece);
}

void LinkPlanPen::Arc(const cad::Point3d& ptStart, const cad::Point3d& ptEnd, double dBulge, double dWidth) const
{
    if (m_pWd)
        CDrawingUtility::DrawArc(m_pWd, ptStart.convert2d(), ptEnd.convert2d(), m_dElevation, dBulge, dWidth);
    else
        Add(CPolylineUtil::NewPolyline(ptStart.convert2d(), ptEnd.convert2d(), m_dElevation, dBulge, dWidth));
}

void LinkPlanPen::CutCorner(const cad::Point3d& p, const cad::Point3d& p1, const cad::Point3d& q1,
                            const cad::Point3d& q, bool bArc, double dBulge, double dWidth) const
{
    if (!bArc) {
        Polyline({p, p1, q1, q}, dWidth);
        return;
    }
    Line(p, p1, dWidth);
    // The arc runs from Q1 back to P1, against the path. Swapping its ends without negating the
    // bulge would bend it to the other side.
    Arc(q1, p1, dBulge, dWidth);
    Line(q1, q, dWidth);
}

void LinkPlanPen::Corner(const cad::Point3d& p, const cad::Point3d& k, const cad::Point3d& q, double dCut,
                         Cut cut, double dBulge, double dWidth) const
{
    // The cut is measured from P and Q, not from K: with P (0,0), K (10,0), Q (10,10) and a cut of
    // 7, P1 is (7,0) and Q1 is (10,3).
    if (cut == Cut::sharp)
        Polyline({p, k, q}, dWidth);
    else
        CutCorner(p, MovedToward(p, k, dCut), MovedToward(q, k, dCut), q, cut == Cut::arc, dBulge, dWidth);
}

void LinkPlanPen::Add(cad::Entity* pPiece) const
{
    pPiece->setPropertiesFrom(m_pOwner);
    m_pPieces->push_back(pPiece);
}
