/*
 * Builds planes from several kinds of definition and answers distance, projection and intersection
 * queries on them. Every constructor here ends in one of the two set overloads, which leave the
 * normal at unit length. signedDistanceTo depends on that, and distanceTo, isOn and closestPointTo
 * are built on it in turn. transformBy also goes through set, so the normal is rebuilt rather than
 * mapped.
 */
#include "host/geometry/Plane.h"

#include "host/geometry/Matrix3d.h"

#include <cmath>

namespace cad {

// These run as dynamic initialisers, but the points and axes they read have constexpr constructors
// with constant arguments, so those are ready first whatever the order of the source files.
const Plane Plane::kXYPlane{Point3d::kOrigin, Vector3d::kXAxis, Vector3d::kYAxis};
const Plane Plane::kYZPlane{Point3d::kOrigin, Vector3d::kYAxis, Vector3d::kZAxis};
const Plane Plane::kZXPlane{Point3d::kOrigin, Vector3d::kZAxis, Vector3d::kXAxis};

Plane::Plane(const Point3d& origin, const Vector3d& normal) { set(origin, normal); }

Plane::Plane(const Point3d& origin, const Vector3d& uAxis, const Vector3d& vAxis) { set(origin, uAxis, vAxis); }

Plane::Plane(const Point3d& pointOnU, const Point3d& origin, const Point3d& pointOnV)
{
    set(origin, pointOnU - origin, pointOnV - origin);
}

Plane::Plane(double a, double b, double c, double d)
{
    // The origin is the point of the plane nearest the world origin. For 0, 0, 2, -6: l2 is 4, the
    // factor 6 / 4 = 1.5, the origin (0, 0, 3). A zero normal gives the XY plane and d is ignored.
    const Vector3d n(a, b, c);
    const double l2 = n.lengthSqrd();
    set(l2 > 0.0 ? Point3d::kOrigin + n * (-d / l2) : Point3d::kOrigin, n);
}

void Plane::set(const Point3d& origin, const Vector3d& normal)
{
    origin_ = origin;
    // Divides by the length directly because Vector3d::normal would leave a vector shorter than
    // the tolerance unscaled; here a normal of length 1e-9 still counts.
    normal_ = normal.length() > kNoDirection ? normal / normal.length() : Vector3d::kZAxis;
    uAxis_ = normal_.perpVector();
    vAxis_ = normal_.crossProduct(uAxis_).normal();
}

void Plane::set(const Point3d& origin, const Vector3d& uAxis, const Vector3d& vAxis)
{
    const Vector3d n = uAxis.crossProduct(vAxis);
    // The cross product's length is |u| |v| sin(angle), so this limits the sine whatever the axis
    // lengths. Zero axes give 0 <= 0 and leave here too, before the divisions below.
    if (n.length() <= kNoDirection * uAxis.length() * vAxis.length()) {
        set(origin, Vector3d::kZAxis);
        return;
    }
    origin_ = origin;
    uAxis_ = uAxis / uAxis.length();
    vAxis_ = vAxis / vAxis.length();
    normal_ = n / n.length();
}

void Plane::getCoordSystem(Point3d& origin, Vector3d& xAxis, Vector3d& yAxis) const
{
    origin = origin_;
    xAxis = uAxis_;
    yAxis = vAxis_;
}

void Plane::getCoefficients(double& a, double& b, double& c, double& d) const
{
    a = normal_.x;
    b = normal_.y;
    c = normal_.z;
    // The coefficients belong to the unit normal, so a plane made from 0, 0, 2, -6 comes back as
    // 0, 0, 1, -3.
    d = -origin_.asVector().dotProduct(normal_);
}

// Positive on the side the normal points to; a true distance only because the normal has unit
// length.
double Plane::signedDistanceTo(const Point3d& p) const { return (p - origin_).dotProduct(normal_); }

double Plane::distanceTo(const Point3d& p) const { return std::fabs(signedDistanceTo(p)); }

bool Plane::isOn(const Point3d& p, const Tol& tol) const { return distanceTo(p) <= tol.equalPoint(); }

bool Plane::isParallelTo(const Plane& other, const Tol& tol) const { return normal_.isParallelTo(other.normal_, tol); }

bool Plane::isCoplanarTo(const Plane& other, const Tol& tol) const
{
    // Planes with opposite normals count as coplanar, since the parallel test ignores the sense.
    return isParallelTo(other, tol) && isOn(other.origin_, tol);
}

Point3d Plane::closestPointTo(const Point3d& p) const { return p - normal_ * signedDistanceTo(p); }

bool Plane::project(const Point3d& p, const Vector3d& direction, Point3d& result) const
{
    return intersectWith(p, direction, result);
}

bool Plane::intersectWith(const Point3d& p, const Vector3d& dir, Point3d& result, const Tol& tol) const
{
    const double denom = dir.dotProduct(normal_);
    // Scaled by the length of dir, so the test is on the angle to the plane. A zero dir also
    // returns false, and result is then left untouched.
    if (std::fabs(denom) <= tol.equalVector() * dir.length())
        return false;
    // In units of dir, and negative when the plane lies behind p. From (0, 0, 5) along (0, 0, -2)
    // to the XY plane: -5 / -2 = 2.5, which lands on z = 0.
    const double t = (origin_ - p).dotProduct(normal_) / denom;
    result = p + dir * t;
    return true;
}

// The normal is recomputed from the mapped axes, so it stays perpendicular to them under uneven
// scaling. Axes that become parallel fall back to a +Z normal.
Plane& Plane::transformBy(const Matrix3d& m)
{
    set(m * origin_, m * uAxis_, m * vAxis_);
    return *this;
}

} // namespace cad
