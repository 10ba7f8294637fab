#pragma once

#include "host/geometry/Point3d.h"

namespace cad {

class Matrix3d;

// An unbounded plane: a point on it, two unit in-plane axes and the unit
// normal uAxis x vAxis. Built from a normal, the axes are those of the
// arbitrary-axis rule (Vector3d::perpVector), so they repeat for a normal.
class CAD_API Plane {
public:
    Plane() = default; // the world XY plane
    Plane(const Point3d& origin, const Vector3d& normal);
    // Axes as given, normalised but not made perpendicular. Parallel or zero
    // axes give the plane through origin with normal +Z.
    Plane(const Point3d& origin, const Vector3d& uAxis, const Vector3d& vAxis);
    // Three points in the (point on U axis, origin, point on V axis) form:
    // origin p2, first axis towards p1, second towards p3, normal
    // (p1 - p2) x (p3 - p2).
    Plane(const Point3d& pointOnU, const Point3d& origin, const Point3d& pointOnV);
    // a*x + b*y + c*z + d = 0
    Plane(double a, double b, double c, double d);

    static const Plane kXYPlane;
    static const Plane kYZPlane;
    static const Plane kZXPlane;

    const Point3d& pointOnPlane() const { return origin_; }
    const Vector3d& normal() const { return normal_; }
    void set(const Point3d& origin, const Vector3d& normal);
    void set(const Point3d& origin, const Vector3d& uAxis, const Vector3d& vAxis);
    // Origin and the two in-plane axes.
    void getCoordSystem(Point3d& origin, Vector3d& xAxis, Vector3d& yAxis) const;
    void getCoefficients(double& a, double& b, double& c, double& d) const;
    double signedDistanceTo(const Point3d& p) const;
    double distanceTo(const Point3d& p) const;
    bool isOn(const Point3d& p, const Tol& tol = Tol::global()) const;
    bool isParallelTo(const Plane& other, const Tol& tol = Tol::global()) const;
    bool isCoplanarTo(const Plane& other, const Tol& tol = Tol::global()) const;
    // Orthogonal projection onto the plane.
    Point3d closestPointTo(const Point3d& p) const;
    // Projection along a direction; false when the direction is parallel to the plane.
    bool project(const Point3d& p, const Vector3d& direction, Point3d& result) const;
    Point3d project(const Point3d& p) const { return closestPointTo(p); }
    // Intersection with the line through p along dir.
    bool intersectWith(const Point3d& p, const Vector3d& dir, Point3d& result,
                       const Tol& tol = Tol::global()) const;
    Plane& transformBy(const Matrix3d& m);

private:
    Point3d origin_;
    Vector3d uAxis_{1, 0, 0};
    Vector3d vAxis_{0, 1, 0};
    Vector3d normal_{0, 0, 1};
};

} // namespace cad
