#include "host/geometry/LinearEnt2d.h"

#include "host/geometry/Line2d.h"
#include "host/geometry/CurveMath.h"
#include "host/geometry/Matrix2d.h"

#include <algorithm>
#include <cmath>

namespace cad {

LinearEnt2d::LinearEnt2d(const Point2d& origin, const Vector2d& directionVector, const Interval& params)
    : origin_(origin), dir_(directionVector), params_(params)
{
}

Vector2d LinearEnt2d::direction() const { return isDegenerate() ? Vector2d() : dir_ / dir_.length(); }

double LinearEnt2d::paramOf(const Point2d& p) const
{
    const double l2 = dir_.lengthSqrd();
    return isDegenerate() ? 0.0 : (p - origin_).dotProduct(dir_) / l2;
}

bool LinearEnt2d::isWithinBounds(double param, const Tol& tol) const
{
    if (isDegenerate())
        return param == 0.0;
    Interval widened = params_;
    widened.setTolerance(std::max(params_.tolerance(), tol.equalPoint() / dir_.length()));
    return widened.contains(param);
}

bool LinearEnt2d::isOn(const Point2d& p, const Tol& tol) const
{
    return closestPointTo(p).distanceTo(p) <= tol.equalPoint();
}

Point2d LinearEnt2d::closestPointTo(const Point2d& p) const
{
    return isDegenerate() ? origin_ : evalPoint(params_.clamp(paramOf(p)));
}

double LinearEnt2d::distanceTo(const Point2d& p) const { return closestPointTo(p).distanceTo(p); }

Line2d LinearEnt2d::extended() const { return Line2d(origin_, dir_); }

bool LinearEnt2d::isParallelTo(const LinearEnt2d& other, const Tol& tol) const
{
    return dir_.isParallelTo(other.dir_, tol);
}

bool LinearEnt2d::isPerpendicularTo(const LinearEnt2d& other, const Tol& tol) const
{
    return dir_.isPerpendicularTo(other.dir_, tol);
}

bool LinearEnt2d::isColinearTo(const LinearEnt2d& other, const Tol& tol) const
{
    return isParallelTo(other, tol) && extended().isOn(other.origin_, tol);
}

bool LinearEnt2d::intersectExtendedWith(const LinearEnt2d& other, Point2d& result, const Tol& tol) const
{
    return extended().intersectWith(other.extended(), result, tol);
}

bool LinearEnt2d::intersectWith(const LinearEnt2d& other, Point2d& result, const Tol& tol) const
{
    if (isDegenerate() || other.isDegenerate())
        return false;
    if (!isParallelTo(other, tol)) {
        const double denom = dir_.crossProduct(other.dir_);
        const Vector2d w = other.origin_ - origin_;
        const double t = w.crossProduct(other.dir_) / denom;
        const double s = w.crossProduct(dir_) / denom;
        if (!isWithinBounds(t, tol) || !other.isWithinBounds(s, tol))
            return false;
        result = evalPoint(t);
        return true;
    }
    if (!isColinearTo(other, tol))
        return false;
    // Colinear: intersect the parameter ranges, both measured on this piece.
    double param = 0.0;
    if (!curvemath::touchingParam(params_, other.params_, paramOf(other.origin_),
                                  other.dir_.dotProduct(dir_) / dir_.lengthSqrd(), tol.equalPoint() / dir_.length(),
                                  param))
        return false;
    result = evalPoint(param);
    return true;
}

LinearEnt2d& LinearEnt2d::transformBy(const Matrix2d& m)
{
    origin_ = m * origin_;
    dir_ = m * dir_;
    return *this;
}

} // namespace cad
