/*
 * Intersects two bounded plane pieces by solving for both parameters with cross products. Parallel
 * pieces go to touchesEndToEnd first, which keeps the denominator away from zero.
 */
#include "host/geometry/LinearEnt2d.h"

namespace cad {

bool LinearEnt2d::intersectWith(const LinearEnt2d& other, Point2d& result, const Tol& tol) const
{
    if (isDegenerate() || other.isDegenerate())
        return false;
    if (isParallelTo(other, tol))
        return touchesEndToEnd(other, result, tol);
    const double denom = dir_.crossProduct(other.dir_);
    const Vector2d w = other.origin_ - origin_;
    // For (0, 0) to (2, 0) and (1, -1) to (1, 1), denom is 4 and t = s = 0.5, giving (1, 0).
    const double t = w.crossProduct(other.dir_) / denom;
    const double s = w.crossProduct(dir_) / denom;
    if (!isWithinBounds(t, tol) || !other.isWithinBounds(s, tol))
        return false;
    result = evalPoint(t);
    return true;
}

} // namespace cad
