/*
 * A 3D position with the same split between points and vectors as in 2D: differences are Vector3d,
 * and only vectors can be added to a point. The overloads without a center forward to the ones
 * with it, using the world origin. The array aliases for points, vectors and numbers are defined
 * here too, so other geometry headers get them by including this one.
 */
#pragma once

#include "host/geometry/Point2d.h"
#include "host/geometry/Vector3d.h"

#include <vector>

namespace cad {

class Matrix3d;

class CAD_API Point3d {
public:
    double x = 0.0, y = 0.0, z = 0.0;

    constexpr Point3d() = default;
    constexpr Point3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}
    // Explicit, so a 2D point does not turn into a 3D one unnoticed; without zz it lies at z = 0.
    constexpr explicit Point3d(const Point2d& p, double zz = 0.0) : x(p.x), y(p.y), z(zz) {}

    static const Point3d kOrigin;

    double distanceTo(const Point3d& p) const;
    bool isEqualTo(const Point3d& p, const Tol& tol = Tol::global()) const;
    // The axis passes through the world origin here; the overload below takes a point for it to
    // pass through.
    Point3d& rotateBy(double angle, const Vector3d& axis) { return rotateBy(angle, axis, Point3d(0, 0, 0)); }
    Point3d& rotateBy(double angle, const Vector3d& axis, const Point3d& center);
    Point3d& scaleBy(double factor) { return scaleBy(factor, Point3d(0, 0, 0)); }
    Point3d& scaleBy(double factor, const Point3d& center);
    Point3d& transformBy(const Matrix3d& m);
    Vector3d asVector() const { return {x, y, z}; }
    // Drops z, so points above one another become the same 2D point.
    Point2d convert2d() const { return {x, y}; }

    Point3d operator+(const Vector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
    Point3d operator-(const Vector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
    Vector3d operator-(const Point3d& p) const { return {x - p.x, y - p.y, z - p.z}; }
    Point3d& operator+=(const Vector3d& v) { x += v.x; y += v.y; z += v.z; return *this; }
    Point3d& operator-=(const Vector3d& v) { x -= v.x; y -= v.y; z -= v.z; return *this; }
    // Compares by distance within the global tolerance, so changing that tolerance changes the
    // result of existing comparisons.
    bool operator==(const Point3d& p) const { return isEqualTo(p); }
    bool operator!=(const Point3d& p) const { return !isEqualTo(p); }
};

using Point2dArray = std::vector<Point2d>;
using Point3dArray = std::vector<Point3d>;
using Vector3dArray = std::vector<Vector3d>;
using DoubleArray = std::vector<double>;
using IntArray = std::vector<int>;

} // namespace cad
