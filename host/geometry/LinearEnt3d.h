#pragma once

#include "host/geometry/Interval.h"
#include "host/geometry/Point3d.h"

namespace cad {

class Line3d;
class Plane;

// A straight piece of space: origin + t * directionVector for the parameters
// t of an interval. Line3d (unbounded), Ray3d ([0, inf)) and LineSeg3d
// ([0, 1], from start to end) are its kinds. Degenerate pieces (no length of
// direction vector) are their origin and meet nothing.
class CAD_API LinearEnt3d {
public:
    LinearEnt3d(const Point3d& origin, const Vector3d& directionVector, const Interval& params);

    const Point3d& pointOnLine() const { return origin_; }
    const Vector3d& directionVector() const { return dir_; }
    Vector3d direction() const;
    const Interval& paramInterval() const { return params_; }
    bool isDegenerate() const { return dir_.length() <= kNoDirection; }

    Point3d evalPoint(double param) const { return origin_ + dir_ * param; }
    double paramOf(const Point3d& p) const;
    bool isWithinBounds(double param, const Tol& tol = Tol::global()) const;
    bool isOn(const Point3d& p, const Tol& tol = Tol::global()) const;
    Point3d closestPointTo(const Point3d& p) const;
    double distanceTo(const Point3d& p) const;
    // The nearest points of this piece and another (both bounded); false for
    // parallel or degenerate pieces, whose nearest points are not unique.
    bool closestPointsTo(const LinearEnt3d& other, Point3d& onThis, Point3d& onOther,
                         const Tol& tol = Tol::global()) const;
    Line3d extended() const;

    bool isParallelTo(const LinearEnt3d& other, const Tol& tol = Tol::global()) const;
    bool isPerpendicularTo(const LinearEnt3d& other, const Tol& tol = Tol::global()) const;
    bool isColinearTo(const LinearEnt3d& other, const Tol& tol = Tol::global()) const;

    // Where the bounded pieces meet in one point (within the point
    // tolerance); colinear pieces only when touching end to end.
    bool intersectWith(const LinearEnt3d& other, Point3d& result, const Tol& tol = Tol::global()) const;
    bool intersectExtendedWith(const LinearEnt3d& other, Point3d& result, const Tol& tol = Tol::global()) const;
    // Where the bounded piece crosses the plane; false when parallel to it.
    bool intersectWith(const Plane& plane, Point3d& result, const Tol& tol = Tol::global()) const;

    LinearEnt3d& transformBy(const Matrix3d& m);

protected:
    Point3d origin_;
    Vector3d dir_;
    Interval params_;
};

} // namespace cad
