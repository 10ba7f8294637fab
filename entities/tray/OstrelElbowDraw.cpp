// The elbow in plan: the level elbow's edges, centre line and caps, and the
// symbol of a riser elbow.
#include "entities/tray/OstrelElbow.h"

#include "entities/tray/LinkPlanPen.h"

#include "common/geometry/CGePointUtil.h"
#include "common/geometry/CMathUtil.h"
#include "host/geometry/Vector2d.h"

#include <cmath>

namespace {


// Heights are left out, so a branch end above or below the centre still gives its plan direction.
double PlanAngle(const cad::Point3d& from, const cad::Point3d& to)
{
    return cad::Vector2d(to.x - from.x, to.y - from.y).angle();
}

} // namespace

void OstrelElbow::DrawIn2dWireframe(const LinkPlanPen& pen) const
{
    using Cut = LinkPlanPen::Cut;
    const cad::Point3d& c = m_centerPoint;
    const cad::Point3d v0 = GetVert(0);
    const cad::Point3d v1 = GetVert(1);
    const double l = GetShowLength();
    const double w = GetShowWidth();
    const double alpha0 = PlanAngle(c, v0);
    const double alpha1 = PlanAngle(c, v1);
    const double theta = cad::Vector2d(v0.x - c.x, v0.y - c.y).angleTo(cad::Vector2d(v1.x - c.x, v1.y - c.y));
    // The bulge of an arc is the tangent of a quarter of its turn, and the turn here is π - theta.
    // Legs at 90 degrees give tan(22.5°), about 0.414; legs in one straight line give 0.
    const double t = std::tan((cad::kPi - theta) / 4.0);
    // Half of the inner edge's run at a right angle. With l = 400 and w = 100, m is 150, the
    // centre line below passes 170.7 and the outer edge 191.4.
    const double m = (l - w) / 2.0;
    const short style = m_nDisplayStyle;

    if (m_bDrawCenterLine)
        pen.Corner(v0, c, v1, m + w / 2.0 * t, style == 2 ? Cut::chamfer : Cut::arc, t, m_dCenterLineWidth);

    // The outer side is clockwise of branch 0 and counterclockwise of branch 1, which holds while
    // branch 1 lies counterclockwise from branch 0. The inner points further down take the
    // opposite signs and must change together with these.
    const cad::Point3d outer0 = CGePointUtil::PolarPoint(v0, alpha0 - cad::kPi / 2.0, w / 2.0);
    const cad::Point3d outer1 = CGePointUtil::PolarPoint(v1, alpha1 + cad::kPi / 2.0, w / 2.0);
    const Cut outerCut = style == 2 ? Cut::chamfer : style == 3 ? Cut::arc : Cut::sharp;
    pen.Corner(outer0, CGePointUtil::PolarPoint(outer0, alpha0 + cad::kPi, l), outer1, m + w * t, outerCut, t,
               m_dLineWidth);

    const cad::Point3d inner0 = CGePointUtil::PolarPoint(v0, alpha0 + cad::kPi / 2.0, w / 2.0);
    const cad::Point3d inner1 = CGePointUtil::PolarPoint(v1, alpha1 - cad::kPi / 2.0, w / 2.0);
    // At a right angle the tangent is 1, so the inner corner lies l - w back from the branch end:
    // 300 for l = 400 and w = 100, against 400 for the outer corner.
    const cad::Point3d innerCorner =
        CGePointUtil::PolarPoint(inner0, alpha0 + cad::kPi, l - w * std::tan((cad::kPi - theta) / 2.0));
    pen.Corner(inner0, innerCorner, inner1, m, HasInnerArcs() ? Cut::arc : Cut::chamfer, t, m_dLineWidth);

    if (m_bDrawCap[0])
        pen.Line(inner0, outer0, m_dLineWidth);
    if (m_bDrawCap[1])
        pen.Line(inner1, outer1, m_dLineWidth);
}

// A riser elbow seen from above: the level leg as a rectangle with the
// riser's edge across it, or for the 45-degree kinds both legs and an arrow
// pointing the way the riser climbs.
void OstrelElbow::DrawRiserPlan(cad::GiWorldDraw* pWd) const
{
    const LinkPlanPen pen(pWd, m_centerPoint.z);
    const cad::Point3d& c = m_centerPoint;
    const cad::Point3d v0 = GetVert(0);
    const cad::Point3d v1 = GetVert(1);
    const double a = m_dStartAngle;
    const double w = GetShowWidth();
    const double t = m_dThickness;
    const auto rectangle = [&](const cad::Point3d& from, const cad::Point3d& to) {
        pen.Polyline(GetPlanRectangle(from, to), m_dLineWidth, true);
    };
    const auto across = [&](const cad::Point3d& at) {
        pen.Line(GetSidePoint(at, true), GetSidePoint(at, false), m_dLineWidth);
    };

    switch (m_elbowType) {
    case kElbowLowerOuter:
    case kElbowUpper: {
        // The riser stands behind the centre here, between -t and 0 along the start angle, so the
        // outline is carried t past the centre and the cross line falls on the centre itself. The
        // lower inner kind has its riser between 0 and t, so its outline stops at the centre and
        // the cross line moves forward.
        const cad::Point3d back = CGePointUtil::PolarPoint(c, a, -t);
        if (m_bDrawCenterLine)
            pen.Line(v0, back, m_dCenterLineWidth);
        rectangle(v0, back);
        across(c);
        break;
    }
    case kElbowLowerInner:
        if (m_bDrawCenterLine)
            pen.Line(v0, c, m_dCenterLineWidth);
        rectangle(v0, c);
        across(CGePointUtil::PolarPoint(c, a, t));
        break;
    case kElbowLower135:
    case kElbowUpper135: {
        if (m_bDrawCenterLine)
            pen.Polyline({v0, c, v1}, m_dCenterLineWidth);
        rectangle(v0, c);
        rectangle(c, v1);
        const double d = CGePointUtil::Get2dDistance(c, v1);
        const double w1 = w / 3.0;
        const double w2 = 2.0 * w / 3.0;
        const bool up = m_elbowType == kElbowLower135;
        // The arrow is centred on the middle of the riser leg, which runs back from the centre.
        // With d = 300 and w = 150 it is 100 long: kind 3 has its base at -200 and its tip at
        // -100, kind 5 the reverse.
        const cad::Point3d base = CGePointUtil::PolarPoint(c, a, up ? -(d + w2) / 2.0 : -(d - w2) / 2.0);
        const cad::Point3d tip = CGePointUtil::PolarPoint(base, a, up ? w2 : -w2);
        pen.Polyline({CGePointUtil::PolarPoint(base, a + cad::kPi / 2.0, w1 / 2.0), tip,
                      CGePointUtil::PolarPoint(base, a + cad::kPi / 2.0, -w1 / 2.0)},
                     0.0);
        break;
    }
    // The level elbow and a kind outside the table leave no riser symbol.
    default:
        break;
    }
}
