/*
 * Builds, inverts, tests and applies 4x4 transforms of space. The factories start from an
 * identity, fill the 3x3 linear part and put the shift in column 3, so the bottom row stays 0 0 0
 * 1. The tests read the linear part back as three axis vectors through getCoordSystem. Changes of
 * frame are all composed the same way: a local-to-world matrix, and the inverse of another one.
 * convertToLocal uses that to reduce a space transform to a 2D one inside a plane.
 */
#include "host/geometry/Matrix3d.h"

#include "host/geometry/Matrix2d.h"
#include "host/geometry/Plane.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace cad {

const Matrix3d Matrix3d::kIdentity;

Matrix3d::Matrix3d() { setToIdentity(); }

Matrix3d& Matrix3d::setToIdentity()
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            entry[r][c] = r == c ? 1.0 : 0.0;
    return *this;
}

Matrix3d Matrix3d::translation(const Vector3d& v)
{
    Matrix3d m;
    return m.setTranslation(v);
}

// Replaces column 3 and leaves the linear part alone, so a shift already present is lost, not
// added to.
Matrix3d& Matrix3d::setTranslation(const Vector3d& v)
{
    entry[0][3] = v.x;
    entry[1][3] = v.y;
    entry[2][3] = v.z;
    return *this;
}

Matrix3d Matrix3d::rotation(double angle, const Vector3d& axis, const Point3d& center)
{
    Matrix3d m;
    const Vector3d u = axis.normal();
    if (u.isZeroLength())
        return m;
    // Rotation about a unit axis by the axis-angle formula. For a quarter turn about Z, c = 0, s =
    // 1 and t = 1, so entry[0][1] = -1 and entry[1][0] = 1: X goes to Y, which is
    // counter-clockwise seen from the tip of the axis.
    const double c = std::cos(angle), s = std::sin(angle), t = 1.0 - c;
    m.entry[0][0] = t * u.x * u.x + c;
    m.entry[0][1] = t * u.x * u.y - s * u.z;
    m.entry[0][2] = t * u.x * u.z + s * u.y;
    m.entry[1][0] = t * u.x * u.y + s * u.z;
    m.entry[1][1] = t * u.y * u.y + c;
    m.entry[1][2] = t * u.y * u.z - s * u.x;
    m.entry[2][0] = t * u.x * u.z - s * u.y;
    m.entry[2][1] = t * u.y * u.z + s * u.x;
    m.entry[2][2] = t * u.z * u.z + c;
    // Keep the centre fixed: p' = R (p - c) + c.
    const Vector3d rc = m * center.asVector();
    m.setTranslation(center.asVector() - rc);
    return m;
}

Matrix3d Matrix3d::scaling(double factor, const Point3d& center)
{
    return scaling(factor, factor, factor, center);
}

Matrix3d Matrix3d::scaling(double sx, double sy, double sz, const Point3d& center)
{
    Matrix3d m;
    m.entry[0][0] = sx;
    m.entry[1][1] = sy;
    m.entry[2][2] = sz;
    // This shift keeps the centre fixed. With sx = 2 and center.x = 3 it is -3, so x = 3 stays at
    // 3 and x = 5 goes to 7.
    m.setTranslation({center.x * (1 - sx), center.y * (1 - sy), center.z * (1 - sz)});
    return m;
}

Matrix3d Matrix3d::mirroring(const Plane& plane)
{
    // Computes I - 2nn' plus the shift 2dn, which is a reflection only for a unit normal. For the
    // plane z = 5, d = 5 and z' = -z + 10, so 7 goes to 3.
    const Vector3d n = plane.normal();
    const double d = plane.pointOnPlane().asVector().dotProduct(n);
    Matrix3d m;
    const double nv[3] = {n.x, n.y, n.z};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c)
            m.entry[r][c] = (r == c ? 1.0 : 0.0) - 2.0 * nv[r] * nv[c];
        m.entry[r][3] = 2.0 * d * nv[r];
    }
    return m;
}

Matrix3d Matrix3d::mirroring(const Point3d& point)
{
    // Negating three axes reverses handedness, so det() is -1. The mirror in a line below is a
    // rotation and keeps det() at 1.
    return scaling(-1.0, point);
}

Matrix3d Matrix3d::mirroring(const Point3d& linePoint, const Vector3d& lineDirection)
{
    // A half turn about the line.
    return rotation(kPi, lineDirection, linePoint);
}

Matrix3d& Matrix3d::setCoordSystem(const Point3d& origin, const Vector3d& xAxis, const Vector3d& yAxis,
                                   const Vector3d& zAxis)
{
    // Resets the bottom row to 0 0 0 1, which the loop below doesn't touch. The axes are stored as
    // given, neither normalised nor squared up, so their lengths and skew become part of the
    // transform.
    setToIdentity();
    const Vector3d cols[3] = {xAxis, yAxis, zAxis};
    for (int c = 0; c < 3; ++c) {
        entry[0][c] = cols[c].x;
        entry[1][c] = cols[c].y;
        entry[2][c] = cols[c].z;
    }
    return setTranslation(origin.asVector());
}

void Matrix3d::getCoordSystem(Point3d& origin, Vector3d& xAxis, Vector3d& yAxis, Vector3d& zAxis) const
{
    xAxis = {entry[0][0], entry[1][0], entry[2][0]};
    yAxis = {entry[0][1], entry[1][1], entry[2][1]};
    zAxis = {entry[0][2], entry[1][2], entry[2][2]};
    origin = {entry[0][3], entry[1][3], entry[2][3]};
}

Matrix3d Matrix3d::alignCoordSys(const Point3d& fromOrigin, const Vector3d& fromX, const Vector3d& fromY,
                                 const Vector3d& fromZ, const Point3d& toOrigin, const Vector3d& toX,
                                 const Vector3d& toY, const Vector3d& toZ)
{
    Matrix3d from, to;
    from.setCoordSystem(fromOrigin, fromX, fromY, fromZ);
    to.setCoordSystem(toOrigin, toX, toY, toZ);
    // The inverse turns a world point into coordinates of the first system, and to places those
    // coordinates in the second: fromOrigin + 2 fromX lands on toOrigin + 2 toX. The from axes
    // must be independent for the inverse to exist.
    return to * from.inverse();
}

Matrix3d Matrix3d::planeToWorld(const Vector3d& normal)
{
    // Gives a right-handed frame whose origin is the world origin. The normal alone doesn't say
    // how far out the plane lies, so convertToLocal adds the elevation afterwards with
    // setTranslation.
    const Vector3d z = normal.normal();
    const Vector3d x = z.perpVector();
    const Vector3d y = z.crossProduct(x).normal();
    Matrix3d m;
    return m.setCoordSystem(Point3d::kOrigin, x, y, z);
}

Matrix3d Matrix3d::worldToPlane(const Vector3d& normal) { return planeToWorld(normal).inverse(); }

Matrix3d Matrix3d::planeToWorld(const Plane& plane)
{
    Point3d o;
    Vector3d x, y;
    plane.getCoordSystem(o, x, y);
    Matrix3d m;
    return m.setCoordSystem(o, x, y, plane.normal());
}

Matrix3d Matrix3d::worldToPlane(const Plane& plane) { return planeToWorld(plane).inverse(); }

Matrix3d Matrix3d::inverse() const
{
    // Gauss-Jordan with partial pivoting on the full 4x4 matrix.
    double a[4][8];
    // The right half starts as the identity and receives the same row operations as the left. Once
    // the left half is the identity, the right half is the inverse.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            a[r][c] = entry[r][c];
            a[r][c + 4] = r == c ? 1.0 : 0.0;
        }
    for (int k = 0; k < 4; ++k) {
        int pivot = k;
        // Taking the largest entry of the column avoids dividing by a zero on the diagonal, as in
        // a quarter turn, and limits rounding error.
        for (int r = k + 1; r < 4; ++r)
            if (std::fabs(a[r][k]) > std::fabs(a[pivot][k]))
                pivot = r;
        if (std::fabs(a[pivot][k]) < 1e-300)
            return Matrix3d(); // singular: identity, as callers test isSingular first
        if (pivot != k)
            for (int c = 0; c < 8; ++c)
                std::swap(a[k][c], a[pivot][c]);
        // Copied first, because the loop overwrites a[k][k] at c == k. The factor f below is
        // copied for the same reason.
        const double d = a[k][k];
        for (int c = 0; c < 8; ++c)
            a[k][c] /= d;
        for (int r = 0; r < 4; ++r) {
            if (r == k || a[r][k] == 0.0)
                continue;
            const double f = a[r][k];
            for (int c = 0; c < 8; ++c)
                a[r][c] -= f * a[k][c];
        }
    }
    Matrix3d m;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            m.entry[r][c] = a[r][c + 4];
    return m;
}

Matrix3d& Matrix3d::invert() { return *this = inverse(); }

Matrix3d Matrix3d::transpose() const
{
    Matrix3d m;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            m.entry[r][c] = entry[c][r];
    return m;
}

double Matrix3d::det() const
{
    // Cofactor expansion of the 4x4 determinant.
    const auto& m = entry;
    // The s values are 2x2 minors of the upper two rows, the c values those of the lower two. With
    // a bottom row of 0 0 0 1 the sum equals the determinant of the 3x3 linear part, so a
    // translation has no effect on it.
    double s0 = m[0][0] * m[1][1] - m[1][0] * m[0][1];
    double s1 = m[0][0] * m[1][2] - m[1][0] * m[0][2];
    double s2 = m[0][0] * m[1][3] - m[1][0] * m[0][3];
    double s3 = m[0][1] * m[1][2] - m[1][1] * m[0][2];
    double s4 = m[0][1] * m[1][3] - m[1][1] * m[0][3];
    double s5 = m[0][2] * m[1][3] - m[1][2] * m[0][3];
    double c5 = m[2][2] * m[3][3] - m[3][2] * m[2][3];
    double c4 = m[2][1] * m[3][3] - m[3][1] * m[2][3];
    double c3 = m[2][1] * m[3][2] - m[3][1] * m[2][2];
    double c2 = m[2][0] * m[3][3] - m[3][0] * m[2][3];
    double c1 = m[2][0] * m[3][2] - m[3][0] * m[2][2];
    double c0 = m[2][0] * m[3][1] - m[3][0] * m[2][1];
    return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
}

bool Matrix3d::isSingular(const Tol& tol) const
{
    // Relative to the axis lengths, so that a tiny but regular scaling is not
    // taken for a collapse: the test is on the volume of the unit axes.
    Point3d o;
    Vector3d x, y, z;
    getCoordSystem(o, x, y, z);
    const double axes = x.length() * y.length() * z.length();
    // A uniform scaling by 0.001 has det() 1e-9 and an axis product of 1e-9, a ratio of 1, so it
    // counts as regular. The zero test comes first for a collapsed axis.
    return axes == 0.0 || std::fabs(det()) <= tol.equalVector() * axes;
}

bool Matrix3d::isScaledOrtho(const Tol& tol) const
{
    Point3d o;
    Vector3d x, y, z;
    getCoordSystem(o, x, y, z);
    return x.isPerpendicularTo(y, tol) && y.isPerpendicularTo(z, tol) && z.isPerpendicularTo(x, tol);
}

bool Matrix3d::isUniScaledOrtho(const Tol& tol) const
{
    if (!isScaledOrtho(tol))
        return false;
    Point3d o;
    Vector3d x, y, z;
    getCoordSystem(o, x, y, z);
    const double lx = x.length();
    // The allowed difference is absolute for axes up to length 1 and grows in proportion above
    // that.
    const double t = tol.equalVector() * std::max(1.0, lx);
    return std::fabs(lx - y.length()) <= t && std::fabs(lx - z.length()) <= t;
}

bool Matrix3d::isEqualTo(const Matrix3d& m, const Tol& tol) const
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (std::fabs(entry[r][c] - m.entry[r][c]) > tol.equalVector())
                return false;
    return true;
}

double Matrix3d::scale() const
{
    Point3d o;
    Vector3d x, y, z;
    getCoordSystem(o, x, y, z);
    return std::max({x.length(), y.length(), z.length()});
}

Matrix2d Matrix3d::convertToLocal(Vector3d& normal, double& elevation) const
{
    // The unit length matters because elevation is a distance measured along n.
    const Vector3d n = normal.length() > kNoDirection ? normal / normal.length() : Vector3d::kZAxis;
    Matrix3d from = planeToWorld(n);
    from.setTranslation(n * elevation);
    // The image plane's normal is the normal carried as a normal (inverse
    // transpose): the image of X x Y, turned round when the transform mirrors.
    Vector3d newNormal = (*this * (from * Vector3d::kXAxis)).crossProduct(*this * (from * Vector3d::kYAxis));
    if (newNormal.length() <= kNoDirection)
        newNormal = n; // the plane collapses to a line: keep the old normal
    else
        newNormal = newNormal / newNormal.length() * (det() < 0.0 ? -1.0 : 1.0);
    // Any point of the image plane has the same dot product with its unit normal, so the image of
    // the old local origin will do.
    const double newElevation = (*this * (from * Point3d::kOrigin)).asVector().dotProduct(newNormal);
    Matrix3d to = planeToWorld(newNormal);
    to.setTranslation(newNormal * newElevation);
    // Read from the right: old plane coordinates to world, the transform itself, then world to new
    // plane coordinates.
    const Matrix3d local = to.inverse() * *this * from;
    Matrix2d m;
    // Points of the plane have local z = 0 before and after, so row 2 and column 2 can be dropped.
    // The shift moves from column 3 to column 2 of the 2D matrix.
    m.entry[0][0] = local.entry[0][0];
    m.entry[0][1] = local.entry[0][1];
    m.entry[0][2] = local.entry[0][3];
    m.entry[1][0] = local.entry[1][0];
    m.entry[1][1] = local.entry[1][1];
    m.entry[1][2] = local.entry[1][3];
    normal = newNormal;
    elevation = newElevation;
    return m;
}

Matrix3d Matrix3d::operator*(const Matrix3d& m) const
{
    // Collected in a separate matrix, so either operand may be the matrix that later receives the
    // result, as in operator*=.
    Matrix3d r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            double s = 0.0;
            for (int k = 0; k < 4; ++k)
                s += entry[i][k] * m.entry[k][j];
            r.entry[i][j] = s;
        }
    return r;
}

Point3d Matrix3d::operator*(const Point3d& p) const
{
    const double x = entry[0][0] * p.x + entry[0][1] * p.y + entry[0][2] * p.z + entry[0][3];
    const double y = entry[1][0] * p.x + entry[1][1] * p.y + entry[1][2] * p.z + entry[1][3];
    const double z = entry[2][0] * p.x + entry[2][1] * p.y + entry[2][2] * p.z + entry[2][3];
    const double w = entry[3][0] * p.x + entry[3][1] * p.y + entry[3][2] * p.z + entry[3][3];
    // An affine matrix gives w = 1 exactly and skips the division. A zero w is returned undivided.
    if (w != 1.0 && w != 0.0)
        return {x / w, y / w, z / w};
    return {x, y, z};
}

Vector3d Matrix3d::operator*(const Vector3d& v) const
{
    // Column 3 is left out because directions and differences don't move with a translation.
    return {entry[0][0] * v.x + entry[0][1] * v.y + entry[0][2] * v.z,
            entry[1][0] * v.x + entry[1][1] * v.y + entry[1][2] * v.z,
            entry[2][0] * v.x + entry[2][1] * v.y + entry[2][2] * v.z};
}

} // namespace cad
