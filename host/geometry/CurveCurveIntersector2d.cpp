/*
 * Intersects straight pieces and arcs of the plane. Extension is settled before any geometry, by
 * swapping in the unbounded line or the full circle, so intersectWith needs no knowledge of the
 * mode. An empty array means no meeting point, and at most two points come back.
 */
#include "host/geometry/CurveCurveIntersector2d.h"

#include "host/geometry/CircArc2d.h"
#include "host/geometry/CurveMath.h"
#include "host/geometry/Line2d.h"

namespace cad {

Point2dArray CurveCurveIntersector2d::intersect(const LinearEnt2d& a, const LinearEnt2d& b, Extend extend,
                                                const Tol& tol)
{
    // Both unbounded lines are built even for Extend::none; the mode only selects which object ea
    // and eb refer to.
    const Line2d la = a.extended(), lb = b.extended();
    const LinearEnt2d& ea = extendsFirst(extend) ? static_cast<const LinearEnt2d&>(la) : a;
    const LinearEnt2d& eb = extendsSecond(extend) ? static_cast<const LinearEnt2d&>(lb) : b;
    Point2d p;
    return ea.intersectWith(eb, p, tol) ? Point2dArray{p} : Point2dArray{};
}

Point2dArray CurveCurveIntersector2d::intersect(const LinearEnt2d& a, const CircArc2d& b, Extend extend,
                                                const Tol& tol)
{
    // Only a pair can need reordering. If the arc yields points at line parameters 7 and 2, they
    // are returned as 2, then 7.
    const Point2dArray pts = intersect(b, a, swapped(extend), tol);
    // Along the line's direction, as the straight first curve meets them.
    if (pts.size() == 2 && a.paramOf(pts[1]) < a.paramOf(pts[0]))
        return {pts[1], pts[0]};
    return pts;
}

Point2dArray CurveCurveIntersector2d::intersect(const CircArc2d& a, const LinearEnt2d& b, Extend extend,
                                                const Tol& tol)
{
    const Line2d lb = b.extended();
    const LinearEnt2d& eb = extendsSecond(extend) ? static_cast<const LinearEnt2d&>(lb) : b;
    const CircArc2d ea = extendsFirst(extend) ? a.circle() : a;
    int n = 0;
    Point2d p1, p2;
    ea.intersectWith(eb, n, p1, p2, tol);
    return curvemath::firstPoints(n, p1, p2);
}

Point2dArray CurveCurveIntersector2d::intersect(const CircArc2d& a, const CircArc2d& b, Extend extend,
                                                const Tol& tol)
{
    // The points keep the order intersectWith gives them, as an arc in front imposes none.
    const CircArc2d ea = extendsFirst(extend) ? a.circle() : a;
    const CircArc2d eb = extendsSecond(extend) ? b.circle() : b;
    int n = 0;
    Point2d p1, p2;
    ea.intersectWith(eb, n, p1, p2, tol);
    return curvemath::firstPoints(n, p1, p2);
}

} // namespace cad
