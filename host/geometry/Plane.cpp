#include "host/geometry/Plane.h"

#include "host/geometry/Matrix3d.h"

#include <cmath>

namespace cad {

const Plane Plane::kXYPlane{Point3d::kOrigin, Vector3d::kZAxis};
const Plane Plane::kYZPlane{Point3d::kOrigin, Vector3d::kXAxis};
const Plane Plane::kZXPlane{Point3d::kOrigin, Vector3d::kYAxis};

Plane::Plane(const Point3d& origin, const Vector3d& normal) { set(origin, normal); }

Plane::Plane(const Point3d& p1, const Point3d& p2, const Point3d& p3)
{
    set(p1, (p2 - p1).crossProduct(p3 - p1));
}

Plane::Plane(double a, double b, double c, double d)
{
    const Vector3d n(a, b, c);
    const double l2 = n.lengthSqrd();
    set(l2 > 0.0 ? Point3d::kOrigin + n * (-d / l2) : Point3d::kOrigin, n);
}

void Plane::set(const Point3d& origin, const Vector3d& normal)
{
    origin_ = origin;
    normal_ = normal.isZeroLength() ? Vector3d::kZAxis : normal.normal();
}

void Plane::getCoordSystem(Point3d& origin, Vector3d& xAxis, Vector3d& yAxis) const
{
    origin = origin_;
    xAxis = normal_.perpVector();
    yAxis = normal_.crossProduct(xAxis).normal();
}

void Plane::getCoefficients(double& a, double& b, double& c, double& d) const
{
    a = normal_.x;
    b = normal_.y;
    c = normal_.z;
    d = -origin_.asVector().dotProduct(normal_);
}

double Plane::signedDistanceTo(const Point3d& p) const { return (p - origin_).dotProduct(normal_); }

double Plane::distanceTo(const Point3d& p) const { return std::fabs(signedDistanceTo(p)); }

bool Plane::isOn(const Point3d& p, const Tol& tol) const { return distanceTo(p) <= tol.equalPoint(); }

bool Plane::isParallelTo(const Plane& other, const Tol& tol) const { return normal_.isParallelTo(other.normal_, tol); }

bool Plane::isCoplanarTo(const Plane& other, const Tol& tol) const
{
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
    if (std::fabs(denom) <= tol.equalVector() * dir.length())
        return false;
    const double t = (origin_ - p).dotProduct(normal_) / denom;
    result = p + dir * t;
    return true;
}

Plane& Plane::transformBy(const Matrix3d& m)
{
    Point3d o;
    Vector3d x, y;
    getCoordSystem(o, x, y);
    const Point3d no = m * o;
    const Vector3d nx = m * x, ny = m * y;
    set(no, nx.crossProduct(ny));
    return *this;
}

} // namespace cad
