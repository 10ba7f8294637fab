#pragma once

#include "host/geometry/Interval.h"
#include "host/geometry/Point2d.h"

namespace cad {

class Line2d;

// A straight piece of the plane: the points origin + t * directionVector for
// the parameters t of an interval. Line2d (unbounded), Ray2d ([0, inf)) and
// LineSeg2d ([0, 1], from start to end) are its kinds. A piece whose
// direction vector has no length is degenerate: it is its origin, meets
// nothing and is parallel to nothing.
class CAD_API LinearEnt2d {
public:
    LinearEnt2d(const Point2d& origin, const Vector2d& directionVector, const Interval& params);

    const Point2d& pointOnLine() const { return origin_; }
    // The vector that one parameter unit covers.
    const Vector2d& directionVector() const { return dir_; }
    // The unit direction; zero when degenerate.
    Vector2d direction() const;
    const Interval& paramInterval() const { return params_; }
    bool isDegenerate() const { return dir_.length() <= kNoDirection; }

    Point2d evalPoint(double param) const { return origin_ + dir_ * param; }
    // The parameter of the foot of p on the underlying line (not bounded).
    double paramOf(const Point2d& p) const;
    // Within the parameter interval widened by the point tolerance (a distance).
    bool isWithinBounds(double param, const Tol& tol = Tol::global()) const;
    // On the piece within the point tolerance.
    bool isOn(const Point2d& p, const Tol& tol = Tol::global()) const;
    Point2d closestPointTo(const Point2d& p) const;
    double distanceTo(const Point2d& p) const;
    // The unbounded line through this piece.
    Line2d extended() const;

    bool isParallelTo(const LinearEnt2d& other, const Tol& tol = Tol::global()) const;
    bool isPerpendicularTo(const LinearEnt2d& other, const Tol& tol = Tol::global()) const;
    // On one common line (bounds ignored).
    bool isColinearTo(const LinearEnt2d& other, const Tol& tol = Tol::global()) const;

    // Where the two pieces, as bounded, meet in exactly one point. Colinear
    // pieces meet only when they touch end to end; an overlap along a stretch,
    // parallel or degenerate pieces give false.
    bool intersectWith(const LinearEnt2d& other, Point2d& result, const Tol& tol = Tol::global()) const;
    // Where the underlying unbounded lines meet.
    bool intersectExtendedWith(const LinearEnt2d& other, Point2d& result, const Tol& tol = Tol::global()) const;

    LinearEnt2d& transformBy(const Matrix2d& m);

protected:
    Point2d origin_;
    Vector2d dir_;
    Interval params_;
};

} // namespace cad
