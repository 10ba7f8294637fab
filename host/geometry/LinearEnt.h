#pragma once

#include "host/geometry/Interval.h"
#include "host/geometry/Point3d.h"

namespace cad {

// A straight piece: the points origin + t * directionVector for the
// parameters t of an interval, over the plane or space types (LinearEnt2d,
// LinearEnt3d; Ent is that class). Lines (unbounded), rays ([0, inf)) and
// segments ([0, 1], from start to end) are its kinds. A piece whose direction
// vector has no length is degenerate: it is its origin, meets nothing and is
// parallel to nothing.
template <typename Ent, typename Point, typename Vector, typename Line, typename Matrix>
class CAD_API LinearEnt {
public:
    LinearEnt(const Point& origin, const Vector& directionVector, const Interval& params)
        : origin_(origin), dir_(directionVector), params_(params)
    {
    }

    const Point& pointOnLine() const { return origin_; }
    // The vector that one parameter unit covers.
    const Vector& directionVector() const { return dir_; }
    // The unit direction; zero when degenerate.
    Vector direction() const;
    const Interval& paramInterval() const { return params_; }
    bool isDegenerate() const { return dir_.length() <= kNoDirection; }

    Point evalPoint(double param) const { return origin_ + dir_ * param; }
    // The parameter of the foot of p on the underlying line (not bounded).
    double paramOf(const Point& p) const;
    // Within the parameter interval widened by the point tolerance (a distance).
    bool isWithinBounds(double param, const Tol& tol = Tol::global()) const;
    // On the piece within the point tolerance.
    bool isOn(const Point& p, const Tol& tol = Tol::global()) const;
    Point closestPointTo(const Point& p) const;
    double distanceTo(const Point& p) const;
    // The unbounded line through this piece.
    Line extended() const;

    bool isParallelTo(const Ent& other, const Tol& tol = Tol::global()) const;
    bool isPerpendicularTo(const Ent& other, const Tol& tol = Tol::global()) const;
    // On one common line (bounds ignored).
    bool isColinearTo(const Ent& other, const Tol& tol = Tol::global()) const;

    // Where the underlying unbounded lines meet.
    bool intersectExtendedWith(const Ent& other, Point& result, const Tol& tol = Tol::global()) const;

    Ent& transformBy(const Matrix& m);

protected:
    // Where parallel pieces meet: colinear ones touching end to end; an
    // overlap along a stretch or apart gives false.
    bool touchesEndToEnd(const Ent& other, Point& result, const Tol& tol) const;

    Point origin_;
    Vector dir_;
    Interval params_;
};

} // namespace cad
