/*
 * Represents an elliptical arc by a centre, two perpendicular unit axes with radii, and a
 * parameter range. Construction, set and transformBy all pass through setConjugate, which finds
 * the principal axes and then has setAngles store the range. The rest reads that state: evalPoint
 * and firstDeriv supply the point and speed from which lengths, nearest parameters and samples are
 * computed.
 */
#include "host/geometry/EllipArc3d.h"

#include "host/geometry/CurveMath.h"
#include "host/geometry/Matrix3d.h"

#include <algorithm>
#include <cmath>

namespace cad {

EllipArc3d::EllipArc3d(const Point3d& center, const Vector3d& majorAxis, const Vector3d& minorAxis,
                       double majorRadius, double minorRadius, double startAngle, double endAngle)
{
    set(center, majorAxis, minorAxis, majorRadius, minorRadius, startAngle, endAngle);
}

EllipArc3d EllipArc3d::fromMajorAxisVector(const Point3d& center, const Vector3d& normal,
                                           const Vector3d& majorAxisVector, double radiusRatio, double startAngle,
                                           double endAngle)
{
    // The vector's length is the major radius and the ratio scales it; set reduces both axis
    // vectors to unit length, so the cross product needs no scaling here.
    const double a = majorAxisVector.length();
    return EllipArc3d(center, majorAxisVector, normal.crossProduct(majorAxisVector), a, a * std::fabs(radiusRatio),
                      startAngle, endAngle);
}

EllipArc3d& EllipArc3d::set(const Point3d& center, const Vector3d& majorAxis, const Vector3d& minorAxis,
                            double majorRadius, double minorRadius, double startAngle, double endAngle)
{
    Vector3d major = majorAxis.length() > kNoDirection ? majorAxis / majorAxis.length() : Vector3d::kXAxis;
    // Removes the part of the minor axis that lies along the major one, so a skewed input still
    // gives perpendicular axes.
    Vector3d minor = minorAxis - major * minorAxis.dotProduct(major);
    // Without a usable minor direction, any one perpendicular to the major axis.
    minor = minor.length() > kNoDirection ? minor / minor.length() : major.perpVector().crossProduct(major).normal();
    return setConjugate(center, major * std::fabs(majorRadius), minor * std::fabs(minorRadius), startAngle, endAngle);
}

EllipArc3d& EllipArc3d::setConjugate(const Point3d& c, const Vector3d& u, const Vector3d& v, double startAngle,
                                     double endAngle)
{
    // Rotate the parameter so that the semi-diameters become the principal
    // axes: tan(2 t0) = 2 u.v / (u.u - v.v).
    const double t0 = 0.5 * std::atan2(2.0 * u.dotProduct(v), u.lengthSqrd() - v.lengthSqrd());
    Vector3d major = u * std::cos(t0) + v * std::sin(t0);
    Vector3d minor = v * std::cos(t0) - u * std::sin(t0);
    double shift = t0;
    // Keeps the major radius the larger. Exchanging the axes advances the parameter by a quarter
    // turn, and the negated old major axis keeps the points and their direction unchanged.
    if (minor.length() > major.length()) {
        const Vector3d m = major;
        major = minor;
        minor = -m;
        shift += kPi / 2;
    }
    center_ = c;
    majorRadius_ = major.length();
    minorRadius_ = minor.length();
    // A collapsed radius has no direction to divide out. The major axis then keeps its former
    // value, while a lost minor axis is rebuilt perpendicular to a usable major one.
    if (majorRadius_ > kNoDirection)
        majorAxis_ = major / majorRadius_;
    if (minorRadius_ > kNoDirection)
        minorAxis_ = minor / minorRadius_;
    else if (majorRadius_ > kNoDirection)
        minorAxis_ = majorAxis_.perpVector().crossProduct(majorAxis_).normal();
    // Both angles move by the same shift, so the ends stay at the same points in space.
    return setAngles(startAngle - shift, endAngle - shift);
}

EllipArc3d& EllipArc3d::setAngles(double startAngle, double endAngle)
{
    startAngle_ = std::isfinite(startAngle) ? startAngle : 0.0;
    // The end is stored above the start by at most one turn: 3*pi/2 to pi/2 is kept as 3*pi/2 to
    // 5*pi/2. A non-finite end gives the full ellipse.
    endAngle_ = startAngle_ + curvemath::sweepOf(startAngle_, endAngle);
    return *this;
}

bool EllipArc3d::isClosed() const { return endAngle_ - startAngle_ >= kTwoPi - 1e-12; }

bool EllipArc3d::isCircular(const Tol& tol) const { return std::fabs(majorRadius_ - minorRadius_) <= tol.equalPoint(); }

Point3d EllipArc3d::evalPoint(double t) const
{
    return center_ + majorAxis_ * (majorRadius_ * std::cos(t)) + minorAxis_ * (minorRadius_ * std::sin(t));
}

Vector3d EllipArc3d::firstDeriv(double t) const
{
    return minorAxis_ * (minorRadius_ * std::cos(t)) - majorAxis_ * (majorRadius_ * std::sin(t));
}

double EllipArc3d::length(double fromParam, double toParam) const
{
    // Signed arc length, negative when toParam comes first; the bounds are ordered because
    // integrate returns 0 for a reversed interval.
    const double sign = toParam < fromParam ? -1.0 : 1.0;
    return sign * curvemath::integrate([this](double t) { return firstDeriv(t).length(); },
                                       std::min(fromParam, toParam), std::max(fromParam, toParam));
}

double EllipArc3d::paramAtLength(double fromParam, double len) const
{
    const double from = std::clamp(fromParam, startAngle_, endAngle_);
    if (isDegenerate() || len <= 0.0)
        return from;
    // Lengths beyond the rest of the arc stop at its end, which also guarantees that the bisection
    // below has its answer between lo and hi.
    if (length(from, endAngle_) <= len)
        return endAngle_;
    // Bisection on the monotone arc length: robust where the speed is small.
    double lo = from, hi = endAngle_;
    for (int i = 0; i < 100 && hi - lo > 1e-14; ++i) {
        const double mid = (lo + hi) / 2;
        (length(from, mid) < len ? lo : hi) = mid;
    }
    return (lo + hi) / 2;
}

double EllipArc3d::paramOf(const Point3d& p) const
{
    // Over a full ellipse, 72 intervals put the scan samples 5 degrees of parameter apart. The
    // result stays within the arc's range.
    return curvemath::closestParam([this](double t) { return evalPoint(t); }, startAngle_, endAngle_, p, 72);
}

bool EllipArc3d::isOn(const Point3d& p, const Tol& tol) const
{
    return closestPointTo(p).distanceTo(p) <= tol.equalPoint();
}

Extents3d EllipArc3d::boundBlock() const
{
    return curvemath::trigExtents(center_, majorAxis_ * majorRadius_, minorAxis_ * minorRadius_, startAngle_,
                                  endAngle_);
}

Point3dArray EllipArc3d::samplePoints(int count) const
{
    // At least two points are needed, or count - 1 would divide by zero. Both ends are included,
    // so a closed ellipse repeats its first point up to rounding.
    count = std::max(count, 2);
    Point3dArray pts;
    pts.reserve(count);
    for (int i = 0; i < count; ++i)
        pts.push_back(evalPoint(startAngle_ + (endAngle_ - startAngle_) * i / (count - 1)));
    return pts;
}

EllipArc3d& EllipArc3d::transformBy(const Matrix3d& m)
{
    // A transformed pair of axes may no longer be perpendicular but still spans the ellipse as c +
    // u*cos(t) + v*sin(t), so setConjugate derives new principal axes and shifts the angles to
    // match.
    return setConjugate(m * center_, m * (majorAxis_ * majorRadius_), m * (minorAxis_ * minorRadius_), startAngle_,
                        endAngle_);
}

} // namespace cad
