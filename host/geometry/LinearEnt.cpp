/*
 * Projects points onto straight pieces, compares directions and finds where colinear pieces touch,
 * once for both plane and space. Most queries turn a point into a parameter with paramOf, limit it
 * to the interval and turn it back with evalPoint. The direction vector is not normalized, so
 * distances must be divided by its length before they are compared with parameters.
 */
#include "host/geometry/LinearEnt.h"

#include "host/geometry/CurveMath.h"
#include "host/geometry/Line2d.h"
#include "host/geometry/Line3d.h"
#include "host/geometry/Matrix2d.h"
#include "host/geometry/Matrix3d.h"

#include <algorithm>

namespace cad {

template <typename Ent, typename Point, typename Vector, typename Line, typename Matrix>
Vector LinearEnt<Ent, Point, Vector, Line, Matrix>::direction() const
{
    return isDegenerate() ? Vector() : dir_ / dir_.length();
}

template <typename Ent, typename Point, typename Vector, typename Line, typename Matrix>
double LinearEnt<Ent, Point, Vector, Line, Matrix>::paramOf(const Point& p) const
{
    return isDegenerate() ? 0.0 : (p - origin_).dotProduct(dir_) / dir_.lengthSqrd();
}

template <typename Ent, typename Point, typename Vector, typename Line, typename Matrix>
bool LinearEnt<Ent, Point, Vector, Line, Matrix>::isWithinBounds(double param, const Tol& tol) const
{
    // Matches paramOf, which returns exactly 0 for a degenerate piece, and avoids dividing by its
    // length below.
    if (isDegenerate())
        return param == 0.0;
    Interval widened = params_;
    // Converts the distance tolerance to parameter units: 0.001 on a segment of length 10 becomes
    // 0.0001. The interval's own tolerance remains the minimum.
    widened.setTolerance(std::max(params_.tolerance(), tol.equalPoint() / dir_.length()));
    return widened.contains(param);
}

template <typename Ent, typename Point, typename Vector, typename Line, typename Matrix>
bool LinearEnt<Ent, Point, Vector, Line, Matrix>::isOn(const Point& p, const Tol& tol) const
{
    return distanceTo(p) <= tol.equalPoint();
}

template <typename Ent, typename Point, typename Vector, typename Line, typename Matrix>
Point LinearEnt<Ent, Point, Vector, Line, Matrix>::closestPointTo(const Point& p) const
{
    // For the segment (0, 0) to (2, 0) and p = (3, 1), the parameter 1.5 is clamped to 1, giving
    // the end (2, 0).
    return isDegenerate() ? origin_ : evalPoint(params_.clamp(paramOf(p)));
}

template <typename Ent, typename Point, typename Vector, typename Line, typename Matrix>
double LinearEnt<Ent, Point, Vector, Line, Matrix>::distanceTo(const Point& p) const
{
    return closestPointTo(p).distanceTo(p);
}

template <typename Ent, typename Point, typename Vector, typename Line, typename Matrix>
Line LinearEnt<Ent, Point, Vector, Line, Matrix>::extended() const
{
    // Passing dir_ unnormalized keeps a parameter on the line equal to the same parameter on this
    // piece.
    return Line(origin_, dir_);
}

template <typename Ent, typename Point, typename Vector, typename Line, typename Matrix>
bool LinearEnt<Ent, Point, Vector, Line, Matrix>::isParallelTo(const Ent& other, const Tol& tol) const
{
    return dir_.isParallelTo(other.dir_, tol);
}

template <typename Ent, typename Point, typename Vector, typename Line, typename Matrix>
bool LinearEnt<Ent, Point, Vector, Line, Matrix>::isPerpendicularTo(const Ent& other, const Tol& tol) const
{
    return dir_.isPerpendicularTo(other.dir_, tol);
}

template <typename Ent, typename Point, typename Vector, typename Line, typename Matrix>
bool LinearEnt<Ent, Point, Vector, Line, Matrix>::isColinearTo(const Ent& other, const Tol& tol) const
{
    // Once the directions are parallel, one point of the other piece is enough to place it on the
    // line.
    return isParallelTo(other, tol) && extended().isOn(other.origin_, tol);
}

template <typename Ent, typename Point, typename Vector, typename Line, typename Matrix>
bool LinearEnt<Ent, Point, Vector, Line, Matrix>::intersectExtendedWith(const Ent& other, Point& result,
                                                                         const Tol& tol) const
{
    return extended().intersectWith(other.extended(), result, tol);
}

template <typename Ent, typename Point, typename Vector, typename Line, typename Matrix>
Ent& LinearEnt<Ent, Point, Vector, Line, Matrix>::transformBy(const Matrix& m)
{
    // The interval is left alone: the direction vector carries any scaling, so each parameter
    // follows its transformed point.
    origin_ = m * origin_;
    dir_ = m * dir_;
    return static_cast<Ent&>(*this);
}

template <typename Ent, typename Point, typename Vector, typename Line, typename Matrix>
bool LinearEnt<Ent, Point, Vector, Line, Matrix>::touchesEndToEnd(const Ent& other, Point& result,
                                                                   const Tol& tol) const
{
    if (!isColinearTo(other, tol))
        return false;
    // Intersect the parameter ranges, both measured on this piece.
    double param = 0.0;
    // The other piece's parameter u lies at paramOf(other.origin_) + u * scale on this one. For
    // (0, 0) to (2, 0) and (2, 0) to (6, 0) the offset is 1 and the scale 8 / 4 = 2, so the other
    // range becomes [1, 3] and meets [0, 1] at 1. Both intersectWith callers have already excluded
    // degenerate pieces, so the divisions are valid.
    if (!curvemath::touchingParam(params_, other.params_, paramOf(other.origin_),
                                  other.dir_.dotProduct(dir_) / dir_.lengthSqrd(), tol.equalPoint() / dir_.length(),
                                  param))
        return false;
    result = evalPoint(param);
    return true;
}

// The member bodies are only in this file, so each family of types must be instantiated here to
// match the extern template declarations in the headers.
template class LinearEnt<LinearEnt2d, Point2d, Vector2d, Line2d, Matrix2d>;
template class LinearEnt<LinearEnt3d, Point3d, Vector3d, Line3d, Matrix3d>;

} // namespace cad
