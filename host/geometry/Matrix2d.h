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
    double scale() const;
    bool isEqualTo(const Matrix2d& m, const Tol& tol = Tol::global()) const;

    Matrix2d operator*(const Matrix2d& m) const;
    Point2d operator*(const Point2d& p) const;
    Vector2d operator*(const Vector2d& v) const;
    bool operator==(const Matrix2d& m) const { return isEqualTo(m); }
};

} // namespace cad
