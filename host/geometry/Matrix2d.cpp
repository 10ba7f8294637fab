/*
 * Builds, combines and applies 3x3 matrices for the plane, indexed entry[row][column] and
 * multiplying column vectors. The first two columns hold the images of the axes and the third the
 * translation. The factories start from the identity and fill the top two rows, leaving the bottom
 * row 0, 0, 1. Products apply the right-hand matrix first.
 */
#include "host/geometry/Matrix2d.h"

#include <algorithm>
#include <cmath>

namespace cad {

const Matrix2d Matrix2d::kIdentity;

Matrix2d::Matrix2d() { setToIdentity(); }

Matrix2d& Matrix2d::setToIdentity()
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            entry[r][c] = r == c ? 1.0 : 0.0;
    return *this;
}

Matrix2d Matrix2d::translation(const Vector2d& v)
{
    Matrix2d m;
    m.entry[0][2] = v.x;
    m.entry[1][2] = v.y;
    return m;
}

Matrix2d Matrix2d::rotation(double angle, const Point2d& center)
{
    Matrix2d m;
    const double c = std::cos(angle), s = std::sin(angle);
    m.entry[0][0] = c;
    m.entry[0][1] = -s;
    m.entry[1][0] = s;
    m.entry[1][1] = c;
    // The translation is center minus the rotated center, which keeps the center fixed. A quarter
    // turn about (1, 0) gives the translation (1, -1) and takes (2, 0) to (1, 1).
    m.entry[0][2] = center.x - (c * center.x - s * center.y);
    m.entry[1][2] = center.y - (s * center.x + c * center.y);
    return m;
}

Matrix2d Matrix2d::scaling(double factor, const Point2d& center)
{
    Matrix2d m;
    m.entry[0][0] = m.entry[1][1] = factor;
    // Keeps center in place: factor 2 about x = 3 gives -3, so 3 stays at 3 and 4 moves to 5.
    m.entry[0][2] = center.x * (1 - factor);
    m.entry[1][2] = center.y * (1 - factor);
    return m;
}

Matrix2d Matrix2d::mirroring(const Point2d& linePoint, const Vector2d& lineDirection)
{
    const Vector2d u = lineDirection.normal();
    Matrix2d m;
    // The linear part is twice the projection onto the unit direction u, minus the identity, so u
    // must have length 1.
    m.entry[0][0] = 2 * u.x * u.x - 1;
    m.entry[0][1] = 2 * u.x * u.y;
    m.entry[1][0] = 2 * u.x * u.y;
    m.entry[1][1] = 2 * u.y * u.y - 1;
    // Measures where the linear part sends the line point, so the translation can bring it back.
    // For the line y = 1 it goes to y = -1, the translation is 2, and y = 3 maps to -1.
    const Vector2d moved = m * linePoint.asVector();
    m.entry[0][2] = linePoint.x - moved.x;
    m.entry[1][2] = linePoint.y - moved.y;
    return m;
}

Matrix2d& Matrix2d::setCoordSystem(const Point2d& origin, const Vector2d& xAxis, const Vector2d& yAxis)
{
    // Also restores the bottom row, which the assignments below do not touch. The axes are stored
    // as given, so their lengths act as scales.
    setToIdentity();
    entry[0][0] = xAxis.x;
    entry[1][0] = xAxis.y;
    entry[0][1] = yAxis.x;
    entry[1][1] = yAxis.y;
    entry[0][2] = origin.x;
    entry[1][2] = origin.y;
    return *this;
}

void Matrix2d::getCoordSystem(Point2d& origin, Vector2d& xAxis, Vector2d& yAxis) const
{
    xAxis = {entry[0][0], entry[1][0]};
    yAxis = {entry[0][1], entry[1][1]};
    origin = {entry[0][2], entry[1][2]};
}

Matrix2d Matrix2d::alignCoordSys(const Point2d& fromOrigin, const Vector2d& fromX, const Vector2d& fromY,
                                 const Point2d& toOrigin, const Vector2d& toX, const Vector2d& toY)
{
    Matrix2d from, to;
    from.setCoordSystem(fromOrigin, fromX, fromY);
    to.setCoordSystem(toOrigin, toX, toY);
    // The inverse takes a point to coordinates in the from system, and to places those coordinates
    // in the target system.
    return to * from.inverse();
}

double Matrix2d::det() const
{
    const auto& m = entry;
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

Matrix2d Matrix2d::inverse() const
{
    const double d = det();
    Matrix2d r;
    // An exactly zero determinant yields the identity, with no error reported; callers that care
    // must test isSingular first. Otherwise the result is the transposed cofactors divided by the
    // determinant.
    if (d == 0.0)
        return r;
    const auto& m = entry;
    r.entry[0][0] = (m[1][1] * m[2][2] - m[1][2] * m[2][1]) / d;
    r.entry[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) / d;
    r.entry[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) / d;
    r.entry[1][0] = (m[1][2] * m[2][0] - m[1][0] * m[2][2]) / d;
    r.entry[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) / d;
    r.entry[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) / d;
    r.entry[2][0] = (m[1][0] * m[2][1] - m[1][1] * m[2][0]) / d;
    r.entry[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) / d;
    r.entry[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) / d;
    return r;
}

double Matrix2d::scale() const
{
    // The longer of the two axis images: scaling x by 2 and y by 3 gives 3.
    return std::max(std::hypot(entry[0][0], entry[1][0]), std::hypot(entry[0][1], entry[1][1]));
}

bool Matrix2d::isSingular(const Tol& tol) const
{
    const double axes = std::hypot(entry[0][0], entry[1][0]) * std::hypot(entry[0][1], entry[1][1]);
    // With the bottom row 0, 0, 1, the determinant divided by the two axis lengths is the sine of
    // the angle between the axes. A uniform scale of 1e-6 is thus not singular, though its
    // determinant is only 1e-12.
    return axes == 0.0 || std::fabs(det()) <= tol.equalVector() * axes;
}

bool Matrix2d::isScaledOrtho(const Tol& tol) const
{
    return Vector2d(entry[0][0], entry[1][0]).isPerpendicularTo(Vector2d(entry[0][1], entry[1][1]), tol);
}

bool Matrix2d::isUniScaledOrtho(const Tol& tol) const
{
    const double lx = std::hypot(entry[0][0], entry[1][0]);
    const double ly = std::hypot(entry[0][1], entry[1][1]);
    // The length difference is compared absolutely up to length 1 and relative to lx above it.
    // Mirrorings pass too, as the determinant's sign is not examined.
    return isScaledOrtho(tol) && std::fabs(lx - ly) <= tol.equalVector() * std::max(1.0, lx);
}

bool Matrix2d::isEqualTo(const Matrix2d& m, const Tol& tol) const
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (std::fabs(entry[r][c] - m.entry[r][c]) > tol.equalVector())
                return false;
    return true;
}

Matrix2d Matrix2d::operator*(const Matrix2d& m) const
{
    Matrix2d r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            double s = 0.0;
            for (int k = 0; k < 3; ++k)
                s += entry[i][k] * m.entry[k][j];
            r.entry[i][j] = s;
        }
    return r;
}

Point2d Matrix2d::operator*(const Point2d& p) const
{
    // Treats the matrix as affine: the bottom row is not read and there is no division by a third
    // coordinate.
    return {entry[0][0] * p.x + entry[0][1] * p.y + entry[0][2], entry[1][0] * p.x + entry[1][1] * p.y + entry[1][2]};
}

Vector2d Matrix2d::operator*(const Vector2d& v) const
{
    // The translation column is left out, because a vector is a displacement and does not change
    // when the plane is shifted.
    return {entry[0][0] * v.x + entry[0][1] * v.y, entry[1][0] * v.x + entry[1][1] * v.y};
}

} // namespace cad
