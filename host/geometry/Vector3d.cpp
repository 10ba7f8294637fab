/*
 * Implements lengths, angles, perpendiculars, in-place changes and tolerant comparisons for 3D
 * vectors. As in 2D, the direction tests reduce both vectors to unit length and read the tolerance
 * as an angular one, while isEqualTo and isZeroLength use it as a length. Rotation is done by
 * building a Matrix3d and passing it to transformBy.
 */
#include "host/geometry/Vector3d.h"

#include "host/geometry/Matrix3d.h"

#include <cmath>

namespace cad {

const Vector3d Vector3d::kIdentity{0, 0, 0};
const Vector3d Vector3d::kXAxis{1, 0, 0};
const Vector3d Vector3d::kYAxis{0, 1, 0};
const Vector3d Vector3d::kZAxis{0, 0, 1};

double Vector3d::length() const { return std::sqrt(lengthSqrd()); }

Vector3d Vector3d::crossProduct(const Vector3d& v) const
{
    // Right-handed: X with Y gives Z. Swapping the operands flips the sign, and parallel vectors
    // give zero.
    return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x};
}

double Vector3d::angleTo(const Vector3d& v) const
{
    // Sine and cosine share the factor |a| |b|, so neither vector needs unit length. A zero vector
    // gives 0, since atan2(0, 0) is 0.
    return std::atan2(crossProduct(v).length(), dotProduct(v));
}

double Vector3d::angleTo(const Vector3d& v, const Vector3d& reference) const
{
    double a = angleTo(v);
    // A cross product pointing against the reference means the shorter way round is clockwise, so
    // the angle is taken from the other side. From +X to -Y about +Z: the unsigned angle is pi/2,
    // the cross product (0, 0, -1), the result 3*pi/2. Only the sign counts, so the reference may
    // have any length.
    if (crossProduct(v).dotProduct(reference) < 0.0)
        a = 2.0 * kPi - a;
    // An angle too small to change 2*pi when subtracted would give 2*pi itself; it becomes 0 to
    // keep the range half open.
    return a >= 2.0 * kPi ? 0.0 : a;
}

Vector3d Vector3d::perpVector() const
{
    // The arbitrary-axis rule of drawing files: repeatable for a given normal.
    const double limit = 1.0 / 64.0;
    // Unit length matters here, because the limit below is applied to the components.
    const Vector3d n = normal();
    // Close to the Z axis, Z x n would be almost zero and its direction unstable, so Y is used
    // there. The normal +Z gives Y x Z = +X, and the normal +X gives Z x X = +Y. Changing the
    // limit would turn the axes of planes built from a normal alone.
    Vector3d ax = (std::fabs(n.x) < limit && std::fabs(n.y) < limit) ? kYAxis.crossProduct(n)
                                                                     : kZAxis.crossProduct(n);
    return ax.normalize();
}

Vector3d Vector3d::normal(const Tol& tol) const
{
    Vector3d v = *this;
    return v.normalize(tol);
}

Vector3d& Vector3d::normalize(const Tol& tol)
{
    // As Vector2d::normalize: a zero-length vector (by the tolerance) is kept.
    const double l = length();
    if (l > tol.equalVector()) {
        x /= l;
        y /= l;
        z /= l;
    }
    return *this;
}

Vector3d& Vector3d::rotateBy(double angle, const Vector3d& axis)
{
    // The axis passes through the world origin, as no center is given.
    return transformBy(Matrix3d::rotation(angle, axis));
}

Vector3d& Vector3d::transformBy(const Matrix3d& m) { return *this = m * *this; }

bool Vector3d::isZeroLength(const Tol& tol) const { return length() <= tol.equalVector(); }

bool Vector3d::isUnitLength(const Tol& tol) const { return std::fabs(length() - 1.0) <= tol.equalVector(); }

namespace {

// The direction tests take the tolerance as an angular one (callers pass
// coarse ones such as 1.0); only a vector with no direction at all fails them.
bool haveDirections(const Vector3d& a, const Vector3d& b)
{
    // Uses the fixed limit and not the tolerance: with a coarse tolerance such as 1.0, unit
    // vectors would otherwise count as having no direction.
    return a.length() > kNoDirection && b.length() > kNoDirection;
}

// Has no zero check of its own; callers test haveDirections first.
Vector3d unit(const Vector3d& v) { return v / v.length(); }

} // namespace

bool Vector3d::isParallelTo(const Vector3d& v, const Tol& tol) const
{
    // Length of the cross product of unit vectors, the sine of the angle, so opposite vectors pass
    // as well.
    return haveDirections(*this, v) && unit(*this).crossProduct(unit(v)).length() <= tol.equalVector();
}

bool Vector3d::isCodirectionalTo(const Vector3d& v, const Tol& tol) const
{
    // The gap between the unit vectors is 2 sin(angle / 2), about the angle itself when small, and
    // it grows to 2 for opposite vectors.
    return haveDirections(*this, v) && (unit(*this) - unit(v)).length() <= tol.equalVector();
}

bool Vector3d::isPerpendicularTo(const Vector3d& v, const Tol& tol) const
{
    // The cosine of the angle, near 0 at a right angle on either side.
    return haveDirections(*this, v) && std::fabs(unit(*this).dotProduct(unit(v))) <= tol.equalVector();
}

bool Vector3d::isEqualTo(const Vector3d& v, const Tol& tol) const
{
    // One limit on the length of the difference, not one for each component.
    return (*this - v).length() <= tol.equalVector();
}

} // namespace cad
