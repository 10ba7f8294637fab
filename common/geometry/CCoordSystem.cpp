/*
 * Holds a coordinate system as one matrix that takes local coordinates to world ones. The
 * constructors and the other Set overloads end in the Set that takes an origin and two axes, which
 * normalises them and derives z. Origin, axes and plane are read back by applying the matrix to
 * the world's own, so there is no second copy to keep in step.
 */
#include "common/geometry/CCoordSystem.h"

#include "common/geometry/CMathUtil.h"

#include <cmath>

using cad::Plane;
using cad::Point2d;
using cad::Point3d;
using cad::Vector3d;

CCoordSystem::CCoordSystem()
{
    Set(Point3d::kOrigin, Vector3d::kXAxis, Vector3d::kYAxis);
}

CCoordSystem::CCoordSystem(const Point3d& origin, const Vector3d& xAxis, const Vector3d& yAxis)
{
    Set(origin, xAxis, yAxis);
}

CCoordSystem::CCoordSystem(const Plane& plane)
{
    Set(plane);
}

CCoordSystem::CCoordSystem(const Point3d& p1, const Point3d& p2, const Point3d& p3)
{
    Set(p1, p2, p3);
}

CCoordSystem::CCoordSystem(const Point3d& origin, const Vector3d& normal)
{
    Set(origin, normal);
}

CCoordSystem::CCoordSystem(const Point3d& p1, const Point3d& p2)
{
    Set(p1, p2);
}

CCoordSystem::CCoordSystem(const Point2d& origin, const cad::Vector2d& xDirection)
{
    Set(origin, xDirection);
}

CCoordSystem::CCoordSystem(const Point2d& origin)
{
    Set(origin);
}

CCoordSystem::~CCoordSystem() = default;

void CCoordSystem::Set(const Point3d& origin, const Vector3d& xAxis, const Vector3d& yAxis)
{
    const Vector3d x = xAxis.normal();
    const Vector3d y = yAxis.normal();
    // The z axis is the cross product, which makes the system right-handed. x and y are not
    // squared to each other here, so callers should pass perpendicular, non-zero directions.
    m_matCoord.setCoordSystem(origin, x, y, x.crossProduct(y));
}

void CCoordSystem::Set(const Plane& plane)
{
    Point3d origin;
    Vector3d x, y;
    plane.getCoordSystem(origin, x, y);
    Set(origin, x, y);
}

void CCoordSystem::Set(const Point3d& p1, const Point3d& p2, const Point3d& p3)
{
    Set(Plane(p1, p2, p3));
}

void CCoordSystem::Set(const Point3d& origin, const Vector3d& normal)
{
    Set(Plane(origin, normal));
}

void CCoordSystem::Set(const Point3d& p1, const Point3d& p2)
{
    // The direction from p1 to p2 serves as the plane's normal, so the points must differ; the
    // plane itself picks x and y.
    Set(Plane(p1, p2 - p1));
}

void CCoordSystem::Set(const Point2d& origin, const cad::Vector2d& xDirection)
{
    const Vector3d x(xDirection.x, xDirection.y, 0);
    Vector3d y = x;
    // A quarter turn about world z gives the matching y: direction (3,4) leads to the axes
    // (0.6,0.8) and (-0.8,0.6) once normalised.
    y.rotateBy(CMathUtil::PI() / 2, Vector3d::kZAxis);
    Set(Point3d(origin, 0), x, y);
}

void CCoordSystem::Set(const Point2d& origin)
{
    Set(Plane(Point3d(origin, 0), Vector3d::kXAxis, Vector3d::kYAxis));
}

cad::Matrix3d CCoordSystem::GetTrnsltMtrx() const
{
    return m_matCoord;
}

cad::Matrix3d CCoordSystem::GetInvrsTrnsltMtrix() const
{
    return m_matCoord.inverse();
}

Point3d CCoordSystem::kOrigin() const
{
    return m_matCoord * Point3d::kOrigin;
}

Vector3d CCoordSystem::kXAxis() const
{
    return m_matCoord * Vector3d::kXAxis;
}

Vector3d CCoordSystem::kYAxis() const
{
    return m_matCoord * Vector3d::kYAxis;
}

Vector3d CCoordSystem::kZAxis() const
{
    return m_matCoord * Vector3d::kZAxis;
}

Plane CCoordSystem::xoyPlane() const
{
    return Plane(kOrigin(), kXAxis(), kYAxis());
}

Point3d CCoordSystem::ProjectionPoint(const Point3d& p) const
{
    // The point is dropped onto the plane in world coordinates first and then made local, so its
    // local z is 0 up to rounding. With world axes and origin (10,0,0), point (12,3,7) gives
    // (2,3,0).
    return GetInvrsTrnsltMtrix() * xoyPlane().closestPointTo(p);
}

cad::Status CCoordSystem::transformBy(const cad::Matrix3d& m)
{
    Plane plane = xoyPlane();
    plane.transformBy(m);
    // Going through Set brings the axes back to unit length, so a scale in m moves the origin
    // without stretching the axes.
    Set(plane);
    return cad::Status::ok;
}

bool CCoordSystem::operator==(const CCoordSystem& other) const
{
    // The z axes need no test, since z follows from x and y.
    return kOrigin().distanceTo(other.kOrigin()) < 1e-5 && kXAxis().angleTo(other.kXAxis()) < 1e-5 &&
           kYAxis().angleTo(other.kYAxis()) < 1e-5;
}

bool CCoordSystem::operator!=(const CCoordSystem& other) const
{
    return !(*this == other);
}

void CCoordSystem::ArbitraryAxisAlgorithm(const Vector3d& normal, Vector3d& xAxis, Vector3d& yAxis)
{
    // A normal this close to world z would make a cross product with z nearly vanish, so world y
    // is used instead. Normal (0,0,1) gives axes (1,0,0) and (0,1,0); normal (1,0,0) gives (0,1,0)
    // and (0,0,1). The normal should have unit length, as it enters both the limit and the y axis
    // unscaled.
    const double limit = 1.0 / 64;
    const bool nearZ = std::abs(normal.x) < limit && std::abs(normal.y) < limit;
    xAxis = (nearZ ? Vector3d::kYAxis : Vector3d::kZAxis).crossProduct(normal).normal();
    yAxis = normal.crossProduct(xAxis);
}

CCoordSystem CCoordSystem::CreateByYAndZAxis(const Point3d& origin, const Vector3d& yAxis, const Vector3d& zAxis)
{
    Vector3d x = yAxis;
    // Turning y back a quarter about z gives x: (0,1,0) about (0,0,1) becomes (1,0,0). zAxis
    // serves just for this turn; the stored z is computed again from x and y.
    x.rotateBy(-CMathUtil::PI() / 2, zAxis);
    return CCoordSystem(origin, x, yAxis);
}

CCoordSystem CCoordSystem::CreateByXAndZAxis(const Point3d& origin, const Vector3d& xAxis, const Vector3d& zAxis)
{
    Vector3d y = xAxis;
    // Here the turn is forwards, from x to y, which keeps the same handedness as above.
    y.rotateBy(CMathUtil::PI() / 2, zAxis);
    return CCoordSystem(origin, xAxis, y);
}
