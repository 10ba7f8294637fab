/*
 * Intersects straight pieces and arcs in space, with the tolerance passed on unchanged to the
 * curves' own intersectWith. The mode acts purely by choosing operands: the bounded curve as
 * given, or its extension. Line-arc queries run through the arc-line overload, so both share one
 * computation and differ in point order alone.
 */
#include "host/geometry/CurveCurveIntersector3d.h"

#include "host/geometry/CircArc3d.h"
#include "host/geometry/CurveMath.h"
#include "host/geometry/Line3d.h"

namespace cad {

Point3dArray CurveCurveIntersector3d::intersect(const LinearEnt3d& a, const LinearEnt3d& b, Extend extend,
                                                const Tol& tol)
{
    const Line3d la = a.extended(), lb = b.extended();
    const LinearEnt3d& ea = extendsFirst(extend) ? static_cast<const LinearEnt3d&>(la) : a;
    const LinearEnt3d& eb = extendsSecond(extend) ? static_cast<const LinearEnt3d&>(lb) : b;
    Point3d p;
    return ea.intersectWith(eb, p, tol) ? Point3dArray{p} : Point3dArray{};
}

Point3dArray CurveCurveIntersector3d::intersect(const LinearEnt3d& a, const CircArc3d& b, Extend extend,
                                                const Tol& tol)
{
    // The recursion ends after one step, since the swapped argument types select the arc-line
    // overload.
    const Point3dArray pts = intersect(b, a, swapped(extend), tol);
    if (pts.size() == 2 && a.paramOf(pts[1]) < a.paramOf(pts[0]))
        return {pts[1], pts[0]};
    return pts;
}

Point3dArray CurveCurveIntersector3d::intersect(const CircArc3d& a, const LinearEnt3d& b, Extend extend,
                                                const Tol& tol)
{
    const Line3d lb = b.extended();
    const LinearEnt3d& eb = extendsSecond(extend) ? static_cast<const LinearEnt3d&>(lb) : b;
    // circle() keeps centre, normal, refVec and radius and opens the angles to 0 to 2*pi, so
    // points outside the original sweep count too.
    const CircArc3d ea = extendsFirst(extend) ? a.circle() : a;
    int n = 0;
    Point3d p1, p2;
    ea.intersectWith(eb, n, p1, p2, tol);
    return curvemath::firstPoints(n, p1, p2);
}

Point3dArray CurveCurveIntersector3d::intersect(const CircArc3d& a, const CircArc3d& b, Extend extend,
                                                const Tol& tol)
{
    const CircArc3d ea = extendsFirst(extend) ? a.circle() : a;
    const CircArc3d eb = extendsSecond(extend) ? b.circle() : b;
    int n = 0;
    Point3d p1, p2;
    // With n starting at 0, a call that reports no points gives an empty array.
    ea.intersectWith(eb, n, p1, p2, tol);
    return curvemath::firstPoints(n, p1, p2);
}

} // namespace cad
