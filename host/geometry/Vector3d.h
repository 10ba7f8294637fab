/*
 * A 3D displacement or direction, the counterpart of Vector2d with the same division between
 * methods that change the vector and those that return a new one. Simple arithmetic is inline;
 * what needs a root, a tolerance or Matrix3d is in the source file. Planes take their normals and
 * axes from these operations, so the handedness of crossProduct and the choice made in perpVector
 * decide how planes are oriented.
 */
#pragma once

#include "host/geometry/Vector2d.h"

namespace cad {

// Declared only, since this header uses it by reference; the source file includes the full class.
class Matrix3d;

class CAD_API Vector3d {
public:
    double x = 0.0, y = 0.0, z = 0.0;

    constexpr Vector3d() = default;
    constexpr Vector3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}

    // The zero vector: adding it changes nothing. It has no direction, so the parallel,
    // codirectional and perpendicular tests are false for it.
    static const Vector3d kIdentity;
    static const Vector3d kXAxis;
    static const Vector3d kYAxis;
    static const Vector3d kZAxis;

    double length() const;
    // Cheaper than length where only a comparison or a ratio is needed.
    double lengthSqrd() const { return x * x + y * y + z * z; }
    // Unsigned angle to another vector, in [0, pi].
    double angleTo(const Vector3d& v) const;
    // Angle to another vector measured counterclockwise about the reference
    // axis, in [0, 2*pi).
    double angleTo(const Vector3d& v, const Vector3d& reference) const;
    // Equals |a| |b| cos(angle); with a unit v it is the signed length of this vector along v.
    double dotProduct(const Vector3d& v) const { return x * v.x + y * v.y + z * v.z; }
    Vector3d crossProduct(const Vector3d& v) const;
    // Some vector perpendicular to this one (the arbitrary-axis choice for
    // normals, so results are repeatable).
    Vector3d perpVector() const;
    // Returns a copy at unit length, but a vector no longer than the tolerance is returned as it
    // is; check isZeroLength first where a unit vector is required.
    Vector3d normal(const Tol& tol = Tol::global()) const;
    Vector3d& normalize(const Tol& tol = Tol::global());
    // The angle is in radians, and the vector itself changes.
    Vector3d& rotateBy(double angle, const Vector3d& axis);
    Vector3d& negate() { x = -x; y = -y; z = -z; return *this; }
    Vector3d& transformBy(const Matrix3d& m);
    // Drops z without rescaling, so a unit vector may become shorter, and one along Z becomes
    // zero.
    Vector2d convert2d() const { return {x, y}; }
    bool isZeroLength(const Tol& tol = Tol::global()) const;
    bool isUnitLength(const Tol& tol = Tol::global()) const;
    // True for the same and for opposite directions; isCodirectionalTo accepts the same sense
    // only.
    bool isParallelTo(const Vector3d& v, const Tol& tol = Tol::global()) const;
    bool isCodirectionalTo(const Vector3d& v, const Tol& tol = Tol::global()) const;
    bool isPerpendicularTo(const Vector3d& v, const Tol& tol = Tol::global()) const;
    bool isEqualTo(const Vector3d& v, const Tol& tol = Tol::global()) const;

    Vector3d operator-() const { return {-x, -y, -z}; }
    Vector3d operator+(const Vector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
    Vector3d operator-(const Vector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
    Vector3d operator*(double s) const { return {x * s, y * s, z * s}; }
    // Does not test for zero, so the caller must rule out s == 0.
    Vector3d operator/(double s) const { return {x / s, y / s, z / s}; }
    Vector3d& operator+=(const Vector3d& v) { x += v.x; y += v.y; z += v.z; return *this; }
    Vector3d& operator-=(const Vector3d& v) { x -= v.x; y -= v.y; z -= v.z; return *this; }
    Vector3d& operator*=(double s) { x *= s; y *= s; z *= s; return *this; }
    // Tolerant comparison of the components as a whole, lengths included: (1, 0, 0) and (2, 0, 0)
    // are parallel but not equal under the default tolerance.
    bool operator==(const Vector3d& v) const { return isEqualTo(v); }
    bool operator!=(const Vector3d& v) const { return !isEqualTo(v); }
};

inline Vector3d operator*(double s, const Vector3d& v) { return v * s; }

} // namespace cad
