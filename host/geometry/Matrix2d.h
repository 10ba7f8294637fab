/*
 * Represents shifts, turns, scalings and mirrors of the plane as one matrix type, so that they
 * combine by multiplication. Vectors are columns, so in a product the right-hand factor acts
 * first. The in-place operations are built on the value-returning ones: each computes a complete
 * new matrix and then assigns it, which lets a matrix be its own operand.
 */
#pragma once

#include "host/geometry/Point2d.h"

namespace cad {

// A 3x3 affine transform of the plane acting on column vectors.
class CAD_API Matrix2d {
public:
    double entry[3][3];

    Matrix2d(); // identity
    static const Matrix2d kIdentity;

    static Matrix2d translation(const Vector2d& v);
    static Matrix2d rotation(double angle, const Point2d& center = Point2d());
    static Matrix2d scaling(double factor, const Point2d& center = Point2d());
    static Matrix2d mirroring(const Point2d& linePoint, const Vector2d& lineDirection);
    static Matrix2d alignCoordSys(const Point2d& fromOrigin, const Vector2d& fromX, const Vector2d& fromY,
                                  const Point2d& toOrigin, const Vector2d& toX, const Vector2d& toY);

    Matrix2d& setToIdentity();
    Matrix2d& setCoordSystem(const Point2d& origin, const Vector2d& xAxis, const Vector2d& yAxis);
    void getCoordSystem(Point2d& origin, Vector2d& xAxis, Vector2d& yAxis) const;
    Matrix2d inverse() const;
    Matrix2d& invert() { return *this = inverse(); }
    double det() const;
    // The largest length of the images of the unit axes.
    double scale() const;
    bool isSingular(const Tol& tol = Tol::global()) const;
    bool isScaledOrtho(const Tol& tol = Tol::global()) const;
    bool isUniScaledOrtho(const Tol& tol = Tol::global()) const;
    bool isEqualTo(const Matrix2d& m, const Tol& tol = Tol::global()) const;
    Vector2d translationPart() const { return {entry[0][2], entry[1][2]}; }
    // Adds left as a step after the present transform, while postMultBy adds its argument as a
    // step before it. If this holds a rotation, preMultBy of a translation turns first and shifts
    // second.
    Matrix2d& preMultBy(const Matrix2d& left) { return *this = left * *this; }
    Matrix2d& postMultBy(const Matrix2d& right) { return *this = *this * right; }

    Matrix2d operator*(const Matrix2d& m) const;
    Point2d operator*(const Point2d& p) const;
    Vector2d operator*(const Vector2d& v) const;
    Matrix2d& operator*=(const Matrix2d& m) { return *this = *this * m; }
    bool operator==(const Matrix2d& m) const { return isEqualTo(m); }
    bool operator!=(const Matrix2d& m) const { return !isEqualTo(m); }
};

} // namespace cad
