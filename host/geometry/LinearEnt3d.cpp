#include "host/geometry/LinearEnt3d.h"

#include "host/geometry/Line3d.h"
#include "host/geometry/CurveMath.h"
#include "host/geometry/Matrix3d.h"
#include "host/geometry/Plane.h"

#include <algorithm>
#include <cmath>

namespace cad {

LinearEnt3d::LinearEnt3d(const Point3d& origin, const Vector3d& directionVector, const Interval& params)
    : origin_(origin), dir_(directionVector), params_(params)
{
}

Vector3d LinearEnt3d::direction() const { return isDegenerate() ? Vector3d() : dir_ / dir_.length(); }

double LinearEnt3d::paramOf(const Point3d& p) const
{
    return isDegenerate() ? 0.0 : (p - origin_).dotProduct(dir_) / dir_.lengthSqrd();
}

bool LinearEnt3d::isWithinBounds(double param, const Tol& tol) const
{
    if (isDegenerate())
        return param == 0.0;
    Interval widened = params_;
    widened.setTolerance(std::max(params_.tolerance(), tol.equalPoint() / dir_.length()));
    return widened.contains(param);
}

bool LinearEnt3d::isOn(const Point3d& p, const Tol& tol) const
{
    return closestPointTo(p).distanceTo(p) <= tol.equalPoint();
}

Point3d LinearEnt3d::closestPointTo(const Point3d& p) const
{
    return isDegenerate() ? origin_ : evalPoint(params_.clamp(paramOf(p)));
}

double LinearEnt3d::distanceTo(const Point3d& p) const { return closestPointTo(p).distanceTo(p); }

Line3d LinearEnt3d::extended() const { return Line3d(origin_, dir_); }

bool LinearEnt3d::isParallelTo(const LinearEnt3d& other, const Tol& tol) const
{
    return dir_.isParallelTo(other.dir_, tol);
}

bool LinearEnt3d::isPerpendicularTo(const LinearEnt3d& other, const Tol& tol) const
{
    return dir_.isPerpendicularTo(other.dir_, tol);
}

bool LinearEnt3d::isColinearTo(const LinearEnt3d& other, const Tol& tol) const
{
    return isParallelTo(other, tol) && extended().isOn(other.origin_, tol);
}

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
    double t = params_.clamp((b * e - c * d) / denom);
    double s = other.params_.clamp(other.paramOf(evalPoint(t)));
    t = params_.clamp(paramOf(other.evalPoint(s)));
    onThis = evalPoint(t);
    onOther = other.evalPoint(s);
    return true;
}

bool LinearEnt3d::intersectExtendedWith(const LinearEnt3d& other, Point3d& result, const Tol& tol) const
{
    return extended().intersectWith(other.extended(), result, tol);
}

bool LinearEnt3d::intersectWith(const LinearEnt3d& other, Point3d& result, const Tol& tol) const
{
    if (isDegenerate() || other.isDegenerate())
        return false;
    if (!isParallelTo(other, tol)) {
        Point3d p, q;
        const Line3d a = extended(), b = other.extended();
        a.closestPointsTo(b, p, q, tol);
        if (p.distanceTo(q) > tol.equalPoint() || !isWithinBounds(paramOf(p), tol) ||
            !other.isWithinBounds(other.paramOf(q), tol))
            return false;
        result = p;
        return true;
    }
    if (!isColinearTo(other, tol))
        return false;
    double param = 0.0;
    if (!curvemath::touchingParam(params_, other.params_, paramOf(other.origin_),
                                  other.dir_.dotProduct(dir_) / dir_.lengthSqrd(), tol.equalPoint() / dir_.length(),
                                  param))
        return false;
    result = evalPoint(param);
    return true;
}

bool LinearEnt3d::intersectWith(const Plane& plane, Point3d& result, const Tol& tol) const
{
    if (isDegenerate())
        return false;
    Point3d p;
    if (!plane.intersectWith(origin_, dir_, p, tol) || !isWithinBounds(paramOf(p), tol))
        return false;
    result = p;
    return true;
}

LinearEnt3d& LinearEnt3d::transformBy(const Matrix3d& m)
{
    origin_ = m * origin_;
    dir_ = m * dir_;
    return *this;
}

} // namespace cad
