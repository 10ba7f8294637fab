/*
 * Describes an arc by a center and two axis vectors and derives points, bounds and samples from
 * the parameter t. fromCircular builds the axes and puts the direction of travel into axisB, so
 * the other methods can count on a positive sweep. Since an affine map acts on the center and axes
 * alone, transformedBy leaves the sweep as it is.
 */
#include "host/graphics/GiArcPrimitive.h"

#include "host/geometry/Matrix3d.h"
#include "host/geometry/Tol.h"

#include <cmath>

namespace cad {

bool GiArcPrimitive::fromCircular(const Point3d& center, double radius, const Vector3d& normal,
                                  const Vector3d& startVector, double sweep, GiArcPrimitive& arc)
{
    // Written as !(radius > 0.0) so that a NaN radius is refused too.
    if (!(radius > 0.0) || normal.length() < kNoDirection || sweep == 0.0 || !std::isfinite(sweep))
        return false;
    const Vector3d n = normal.normal();
    // The start direction projected into the arc's plane; the arbitrary axis
    // when it lies along the normal.
    Vector3d a = startVector - n * startVector.dotProduct(n);
    if (a.length() < kNoDirection)
        a = n.perpVector();
    a = a.normal() * radius;
    // b lies a quarter turn counterclockwise from a about n. Negating it reverses the travel: with
    // n = +Z, a = +X and sweep -π/2, b becomes -Y and the arc ends at center - Y.
    Vector3d b = n.crossProduct(a);
    if (sweep < 0.0)
        b = -b;
    arc.center = center;
    arc.axisA = a;
    arc.axisB = b;
    arc.sweep = std::min(std::fabs(sweep), kTwoPi);
    return true;
}

bool GiArcPrimitive::isClosed() const { return sweep >= kTwoPi - 1e-12; }

bool GiArcPrimitive::isCircular(double tol) const
{
    const double la = axisA.length(), lb = axisB.length();
    // Both tests are relative to the axis lengths, so the result does not depend on the size of
    // the arc.
    return std::fabs(la - lb) <= tol * std::max(la, lb) && std::fabs(axisA.dotProduct(axisB)) <= tol * la * lb;
}

Point3d GiArcPrimitive::pointAt(double t) const { return center + axisA * std::cos(t) + axisB * std::sin(t); }

Extents3d GiArcPrimitive::bounds() const
{
    Extents3d box;
    box.addPoint(startPoint());
    box.addPoint(endPoint());
    const double a[3] = {axisA.x, axisA.y, axisA.z};
    const double b[3] = {axisB.x, axisB.y, axisB.z};
    // Each coordinate a·cos t + b·sin t is extreme where tan t = b / a.
    for (int k = 0; k < 3; ++k) {
        if (a[k] == 0.0 && b[k] == 0.0)
            continue;
        // atan2 gives only one extreme in (-π, π]; the others lie half turns away. For t0 = -π/2
        // on a full circle, the candidates π/2 and 3π/2 are the ones within the sweep.
        const double t0 = std::atan2(b[k], a[k]);
        for (double t : {t0, t0 + kPi, t0 + kTwoPi, t0 - kPi}) {
            if (t >= 0.0 && t <= sweep)
                box.addPoint(pointAt(t));
        }
    }
    return box;
}

Point3dArray GiArcPrimitive::samples(double maxStep) const
{
    // Rounds up so that no step exceeds maxStep, which is held to at least 0.001: a sweep of 1.0
    // with a step of 0.3 gives 4 steps and 5 points. A full circle repeats its first point at the
    // end.
    const int n = std::max(1, static_cast<int>(std::ceil(sweep / std::max(maxStep, 1e-3))));
    Point3dArray pts;
    pts.reserve(n + 1);
    for (int i = 0; i <= n; ++i)
        pts.push_back(pointAt(sweep * i / n));
    return pts;
}

GiArcPrimitive GiArcPrimitive::transformedBy(const Matrix3d& xform) const
{
    return GiArcPrimitive{xform * center, xform * axisA, xform * axisB, sweep};
}

} // namespace cad
