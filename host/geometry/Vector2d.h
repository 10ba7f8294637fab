/*
 * A 2D displacement or direction with inline arithmetic; lengths, angles and tolerant tests are in
 * the source file. Methods such as normalize, rotateBy and negate change the vector and return it
 * for chaining, while normal, perpVector and the arithmetic operators return a new one.
 * Comparisons without an explicit tolerance read the global one at the time of the call.
 */
#pragma once

#include "host/geometry/Tol.h"

namespace cad {

class Matrix2d;

class CAD_API Vector2d {
public:
    double x = 0.0, y = 0.0;

    constexpr Vector2d() = default;
    constexpr Vector2d(double xx, double yy) : x(xx), y(yy) {}

    // The zero vector, which is the identity for addition.
    static const Vector2d kIdentity;
    static const Vector2d kXAxis;
    static const Vector2d kYAxis;

    double length() const;
    // Avoids the root; compare it with a squared limit.
    double lengthSqrd() const { return x * x + y * y; }
    // Angle from +X, counterclockwise, in [0, 2*pi).
    double angle() const;
    // Unsigned angle to another vector, in [0, pi].
    double angleTo(const Vector2d& v) const;
    double dotProduct(const Vector2d& v) const { return x * v.x + y * v.y; }
    // The z component of the 3D cross product: positive when v lies counterclockwise from this
    // vector, zero when they are parallel. (1, 0) with (0, 1) gives 1.
    double crossProduct(const Vector2d& v) const { return x * v.y - y * v.x; }
    // A quarter turn counterclockwise with the length kept: (1, 0) becomes (0, 1).
    Vector2d perpVector() const { return {-y, x}; }
    // A normalised copy, not a perpendicular; a vector within the tolerance of zero comes back
    // unscaled, so the result is not certain to have unit length.
    Vector2d normal(const Tol& tol = Tol::global()) const;
    Vector2d& normalize(const Tol& tol = Tol::global());
    Vector2d& rotateBy(double angle);
    Vector2d& negate() { x = -x; y = -y; return *this; }
    Vector2d& transformBy(const Matrix2d& m);
    bool isZeroLength(const Tol& tol = Tol::global()) const;
    bool isUnitLength(const Tol& tol = Tol::global()) const;
    // Accepts both senses; use isCodirectionalTo where the sense matters. The tolerance limits the
    // angle and not the length.
    bool isParallelTo(const Vector2d& v, const Tol& tol = Tol::global()) const;
    bool isCodirectionalTo(const Vector2d& v, const Tol& tol = Tol::global()) const;
    bool isPerpendicularTo(const Vector2d& v, const Tol& tol = Tol::global()) const;
    bool isEqualTo(const Vector2d& v, const Tol& tol = Tol::global()) const;

    Vector2d operator-() const { return {-x, -y}; }
    Vector2d operator+(const Vector2d& v) const { return {x + v.x, y + v.y}; }
    Vector2d operator-(const Vector2d& v) const { return {x - v.x, y - v.y}; }
    Vector2d operator*(double s) const { return {x * s, y * s}; }
    // No check for zero: a divisor of 0 gives infinities or NaN under IEEE arithmetic.
    Vector2d operator/(double s) const { return {x / s, y / s}; }
    Vector2d& operator+=(const Vector2d& v) { x += v.x; y += v.y; return *this; }
    Vector2d& operator-=(const Vector2d& v) { x -= v.x; y -= v.y; return *this; }
    Vector2d& operator*=(double s) { x *= s; y *= s; return *this; }
    // Tolerant and therefore not transitive, as for points, but measured against equalVector
    // instead of equalPoint.
    bool operator==(const Vector2d& v) const { return isEqualTo(v); }
    bool operator!=(const Vector2d& v) const { return !isEqualTo(v); }
};

// Lets the factor stand on the left as well.
inline Vector2d operator*(double s, const Vector2d& v) { return v * s; }

} // namespace cad
