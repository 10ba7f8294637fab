/*
 * A 2D position, kept apart from Vector2d so that the operators follow affine rules: point minus
 * point is a vector, and point plus or minus vector is a point. Arithmetic is inline, while work
 * that needs Matrix2d or the maths library sits in the source file.
 */
#pragma once

#include "host/geometry/Vector2d.h"

namespace cad {

// Named only by reference here, so a declaration is enough.
class Matrix2d;

class CAD_API Point2d {
public:
    double x = 0.0, y = 0.0;

    constexpr Point2d() = default;
    constexpr Point2d(double xx, double yy) : x(xx), y(yy) {}

    static const Point2d kOrigin;

    double distanceTo(const Point2d& p) const;
    bool isEqualTo(const Point2d& p, const Tol& tol = Tol::global()) const;
    Point2d& rotateBy(double angle) { return rotateBy(angle, Point2d(0, 0)); }
    Point2d& rotateBy(double angle, const Point2d& center);
    Point2d& scaleBy(double factor) { return scaleBy(factor, Point2d(0, 0)); }
    Point2d& scaleBy(double factor, const Point2d& center);
    Point2d& transformBy(const Matrix2d& m);
    // The offset from (0, 0) to this point.
    Vector2d asVector() const { return {x, y}; }

    Point2d operator+(const Vector2d& v) const { return {x + v.x, y + v.y}; }
    Point2d operator-(const Vector2d& v) const { return {x - v.x, y - v.y}; }
    Vector2d operator-(const Point2d& p) const { return {x - p.x, y - p.y}; }
    Point2d& operator+=(const Vector2d& v) { x += v.x; y += v.y; return *this; }
    Point2d& operator-=(const Vector2d& v) { x -= v.x; y -= v.y; return *this; }
    // Equality within the global tolerance, so it is not transitive: a may equal b and b equal c
    // while a differs from c. Do not rely on it for hashing or ordering.
    bool operator==(const Point2d& p) const { return isEqualTo(p); }
    bool operator!=(const Point2d& p) const { return !isEqualTo(p); }
};

} // namespace cad
