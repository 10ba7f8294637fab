/*
 * Finds where two curves meet, in the plane or in space, from one set of templates. The overloads
 * first replace each operand the mode extends by its unbounded line or full circle, then leave the
 * geometry to intersectWith and return the points found. The line-arc overload instead calls the
 * arc-line one and puts the result in the line's order.
 */
#include "host/geometry/CurveCurveIntersector.h"

#include "host/geometry/CircArc2d.h"
#include "host/geometry/CircArc3d.h"
#include "host/geometry/CurveMath.h"
#include "host/geometry/Line2d.h"
#include "host/geometry/Line3d.h"

namespace cad {

template <typename Point, typename Linear, typename Arc>
auto CurveCurveIntersector<Point, Linear, Arc>::intersect(const Linear& a, const Linear& b, Extend extend,
                                                          const Tol& tol) -> Points
{
    // These locals must outlive ea and eb, which refer either to them or to the caller's objects.
    const auto la = a.extended(), lb = b.extended();
    const Linear& ea = extendsFirst(extend) ? static_cast<const Linear&>(la) : a;
    const Linear& eb = extendsSecond(extend) ? static_cast<const Linear&>(lb) : b;
    Point p;
    return ea.intersectWith(eb, p, tol) ? Points{p} : Points{};
}

template <typename Point, typename Linear, typename Arc>
auto CurveCurveIntersector<Point, Linear, Arc>::intersect(const Linear& a, const Arc& b, Extend extend,
                                                          const Tol& tol) -> Points
{
    // Swapping the mode keeps each extension with its own curve: Extend::first, here the line,
    // must arrive as second once the arc is in front.
    const Points pts = intersect(b, a, swapped(extend), tol);
    // Along the line's direction, as the straight first curve meets them.
    if (pts.size() == 2 && a.paramOf(pts[1]) < a.paramOf(pts[0]))
        return {pts[1], pts[0]};
    return pts;
}

template <typename Point, typename Linear, typename Arc>
auto CurveCurveIntersector<Point, Linear, Arc>::intersect(const Arc& a, const Linear& b, Extend extend,
                                                          const Tol& tol) -> Points
{
    const auto lb = b.extended();
    const Linear& eb = extendsSecond(extend) ? static_cast<const Linear&>(lb) : b;
    const Arc ea = extendsFirst(extend) ? a.circle() : a;
    int n = 0;
    Point p1, p2;
    // n, not the returned bool, decides how many points are kept.
    ea.intersectWith(eb, n, p1, p2, tol);
    return curvemath::firstPoints(n, p1, p2);
}

template <typename Point, typename Linear, typename Arc>
auto CurveCurveIntersector<Point, Linear, Arc>::intersect(const Arc& a, const Arc& b, Extend extend,
                                                          const Tol& tol) -> Points
{
    const Arc ea = extendsFirst(extend) ? a.circle() : a;
    const Arc eb = extendsSecond(extend) ? b.circle() : b;
    int n = 0;
    Point p1, p2;
    ea.intersectWith(eb, n, p1, p2, tol);
    return curvemath::firstPoints(n, p1, p2);
}

template class CurveCurveIntersector<Point2d, LinearEnt2d, CircArc2d>;
template class CurveCurveIntersector<Point3d, LinearEnt3d, CircArc3d>;

} // namespace cad
