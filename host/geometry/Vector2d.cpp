/*
 * Implements lengths, angles, in-place changes and tolerant comparisons for 2D vectors. Two limits
 * are at work: normalize and isZeroLength use the caller's tolerance, while the direction tests
 * reject only vectors no longer than kNoDirection and then apply the tolerance to unit vectors.
 */
#include "host/geometry/Vector2d.h"

#include "host/geometry/Matrix2d.h"

#include <algorithm>
#include <cmath>

namespace cad {

const Vector2d Vector2d::kIdentity{0, 0};
const Vector2d Vector2d::kXAxis{1, 0};
const Vector2d Vector2d::kYAxis{0, 1};

// hypot avoids overflow and underflow in the squares of very large or small components.
double Vector2d::length() const { return std::hypot(x, y); }

double Vector2d::angle() const
{
    double a = std::atan2(y, x);
    if (a < 0.0)
        a += 2.0 * kPi;
    // A tiny negative angle plus 2*pi can round to exactly 2*pi; returning 0 keeps the range half
    // open. For (1, -1e-20) the sum rounds that way.
    return a >= 2.0 * kPi ? 0.0 : a;
}

double Vector2d::angleTo(const Vector2d& v) const
{
    const double l = length() * v.length();
    if (l == 0.0)
        return 0.0;
    // Both arguments carry the same factor |a| |b|, which cancels, so no normalising is needed.
    // Unlike an arc cosine of the dot product, this stays accurate near 0 and pi.
    return std::atan2(std::fabs(crossProduct(v)), dotProduct(v));
}

Vector2d Vector2d::normal(const Tol& tol) const
{
    Vector2d v = *this;
    return v.normalize(tol);
}

Vector2d& Vector2d::normalize(const Tol& tol)
{
    // A vector the tolerance calls zero stays as it is, so callers that test
    // isZeroLength with the same tolerance never see a blown-up direction.
    const double l = length();
    if (l > tol.equalVector()) {
        x /= l;
        y /= l;
    }
    return *this;
}

Vector2d& Vector2d::rotateBy(double a)
{
    const double c = std::cos(a), s = std::sin(a);
    // Held in a local because the next line still needs the old x. (1, 0) turned by pi/2 gives (0,
    // 1), up to rounding.
    const double nx = x * c - y * s;
    y = x * s + y * c;
    x = nx;
    return *this;
}

Vector2d& Vector2d::transformBy(const Matrix2d& m) { return *this = m * *this; }

bool Vector2d::isZeroLength(const Tol& tol) const { return length() <= tol.equalVector(); }

bool Vector2d::isUnitLength(const Tol& tol) const { return std::fabs(length() - 1.0) <= tol.equalVector(); }

namespace {

// See Vector3d: the tolerance is angular; only a vector without direction fails.
bool haveDirections(const Vector2d& a, const Vector2d& b)
{
    return a.length() > kNoDirection && b.length() > kNoDirection;
}

// Divides without a check; the tests below call it only after haveDirections has passed, relying
// on && to stop early.
Vector2d unit(const Vector2d& v) { return v / v.length(); }

} // namespace

bool Vector2d::isParallelTo(const Vector2d& v, const Tol& tol) const
{
    // The cross product of unit vectors is the sine of the angle between them, so opposite
    // directions count as parallel too.
    return haveDirections(*this, v) && std::fabs(unit(*this).crossProduct(unit(v))) <= tol.equalVector();
}

bool Vector2d::isCodirectionalTo(const Vector2d& v, const Tol& tol) const
{
    // The distance between the unit vectors is 2 sin(angle / 2), so a tolerance of 1.0 accepts up
    // to 60 degrees; opposite vectors are 2 apart.
    return haveDirections(*this, v) && (unit(*this) - unit(v)).length() <= tol.equalVector();
}

bool Vector2d::isPerpendicularTo(const Vector2d& v, const Tol& tol) const
{
    // Here the dot product is the cosine, which is 0 at a right angle.
    return haveDirections(*this, v) && std::fabs(unit(*this).dotProduct(unit(v))) <= tol.equalVector();
}

bool Vector2d::isEqualTo(const Vector2d& v, const Tol& tol) const
{
    // Compares the difference itself, so lengths matter, and two zero vectors are equal although
    // they fail the direction tests.
    return (*this - v).length() <= tol.equalVector();
}

} // namespace cad
