/*
 * Finds nearest points and intersections of straight pieces in space, where two lines usually miss
 * each other. Intersection therefore takes the nearest points of the unbounded lines and accepts
 * them if the gap and both parameters are within tolerance.
 */
#include "host/geometry/LinearEnt3d.h"

#include "host/geometry/Line3d.h"
#include "host/geometry/Plane.h"

namespace cad {

bool LinearEnt3d::closestPointsTo(const LinearEnt3d& other, Point3d& onThis, Point3d& onOther, const Tol& tol) const
{
    if (isDegenerate() || other.isDegenerate() || isParallelTo(other, tol))
        return false;
    // Nearest points of the unbounded lines, then each clamped in turn to its
    // bounds and the other re-projected: exact for the convex pieces here.
    const Vector3d w = origin_ - other.origin_;
    const double a = dir_.dotProduct(dir_), b = dir_.dotProduct(other.dir_), c = other.dir_.dotProduct(other.dir_);
    const double d = dir_.dotProduct(w), e = other.dir_.dotProduct(w);
    const double denom = a * c - b * b;
    // For (0, 0, 0) to (1, 0, 0) and (3, 1, 0) to (3, 5, 0), t is 3, clamped to 1; s is then
    // -0.25, clamped to 0. Projecting (3, 1, 0) back gives t = 1 again. The parallel test above
    // keeps denom from being zero.
    double t = params_.clamp((b * e - c * d) / denom);
    double s = other.params_.clamp(other.paramOf(evalPoint(t)));
    t = params_.clamp(paramOf(other.evalPoint(s)));
    onThis = evalPoint(t);
    onOther = other.evalPoint(s);
    return true;
}

bool LinearEnt3d::intersectWith(const LinearEnt3d& other, Point3d& result, const Tol& tol) const
{
    if (isDegenerate() || other.isDegenerate())
        return false;
    if (isParallelTo(other, tol))
        return touchesEndToEnd(other, result, tol);
    Point3d p, q;
    const Line3d a = extended(), b = other.extended();
    // The return value can be ignored: degenerate and parallel pieces have already left, and
    // extended() keeps the same directions.
    a.closestPointsTo(b, p, q, tol);
    if (p.distanceTo(q) > tol.equalPoint() || !isWithinBounds(paramOf(p), tol) ||
        !other.isWithinBounds(other.paramOf(q), tol))
        return false;
    result = p;
    return true;
}

bool LinearEnt3d::intersectWith(const Plane& plane, Point3d& result, const Tol& tol) const
{
    if (isDegenerate())
        return false;
    // A local point leaves result untouched when the crossing falls outside the bounds.
    Point3d p;
    if (!plane.intersectWith(origin_, dir_, p, tol) || !isWithinBounds(paramOf(p), tol))
        return false;
    result = p;
    return true;
}

} // namespace cad
