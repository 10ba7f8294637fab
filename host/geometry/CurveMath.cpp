/*
 * Provides the angle, quadrature, nearest-point and bounding computations behind the curve
 * classes. The functions keep no state, and curves reach the general ones through a callback that
 * evaluates a parameter. Angle handling rests on normalizeAngle, which sweepOf uses to measure
 * sweeps and trigExtents to place extreme points after the start.
 */
#include "host/geometry/CurveMath.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace cad::curvemath {

double normalizeAngle(double angle)
{
    if (!std::isfinite(angle))
        return 0.0;
    double a = std::fmod(angle, kTwoPi);
    if (a < 0.0)
        a += kTwoPi;
    // Adding 2*pi to a tiny negative such as -1e-20 rounds to 2*pi itself, which lies outside the
    // half-open range, so it becomes 0.
    return a >= kTwoPi ? 0.0 : a;
}

double sweepOf(double startAngle, double endAngle)
{
    const double d = endAngle - startAngle;
    if (!std::isfinite(d) || d == 0.0)
        return kTwoPi;
    // Whole turns given with rounding noise stay whole turns; a tiny positive
    // sweep (a nearly straight arc) stays tiny.
    const double turns = std::round(d / kTwoPi);
    // Without this, 4*pi + 1e-13 would reduce to a sweep of about 1e-13 instead of a full turn.
    if (turns >= 1.0 && std::fabs(d - turns * kTwoPi) <= 1e-12 * std::max(1.0, std::fabs(d)))
        return kTwoPi;
    // An end below the start wraps forward: from 350 to 10 degrees the difference is -340, giving
    // a sweep of 20.
    const double sweep = normalizeAngle(d);
    return sweep == 0.0 ? kTwoPi : sweep;
}

namespace {

// Seven-point Gauss-Legendre rule. The nodes belong to [-1, 1], so they are mapped through mid and
// half, and the sum is scaled by half.
double gauss7(const std::function<double(double)>& f, double a, double b)
{
    static constexpr std::array<double, 7> x = {0.0, 0.4058451513773972, -0.4058451513773972, 0.7415311855993945,
                                                 -0.7415311855993945, 0.9491079123427585, -0.9491079123427585};
    static constexpr std::array<double, 7> w = {0.4179591836734694, 0.3818300505051189, 0.3818300505051189,
                                                0.2797053914892766, 0.2797053914892766, 0.1294849661688697,
                                                0.1294849661688697};
    const double half = (b - a) / 2, mid = (a + b) / 2;
    double s = 0.0;
    for (std::size_t i = 0; i < x.size(); ++i)
        s += w[i] * f(mid + half * x[i]);
    return s * half;
}

// Accepts the two halves once their sum agrees with the estimate for the whole; otherwise splits
// again, handing each half its own estimate and half the tolerance so the total stays within tol.
// The depth limit ends the recursion regardless.
double adaptive(const std::function<double(double)>& f, double a, double b, double whole, double tol, int depth)
{
    const double m = (a + b) / 2;
    const double left = gauss7(f, a, m), right = gauss7(f, m, b);
    if (depth <= 0 || std::fabs(left + right - whole) <= tol)
        return left + right;
    return adaptive(f, a, m, left, tol / 2, depth - 1) + adaptive(f, m, b, right, tol / 2, depth - 1);
}

} // namespace

double integrate(const std::function<double(double)>& f, double a, double b)
{
    // Reversed bounds give 0, not a negative integral, so callers must order them and apply the
    // sign themselves.
    if (!(b > a))
        return 0.0;
    const double whole = gauss7(f, a, b);
    return adaptive(f, a, b, whole, std::max(1e-12, std::fabs(whole) * 1e-12), 30);
}

double closestParam(const std::function<Point3d(double)>& eval, double t0, double t1, const Point3d& p, int samples)
{
    if (!(t1 > t0))
        return t0;
    samples = std::max(samples, 2);
    const double h = (t1 - t0) / samples;
    auto dist2 = [&](double t) { return (eval(t) - p).lengthSqrd(); };
    int best = 0;
    double bestD = dist2(t0);
    for (int i = 1; i <= samples; ++i) {
        const double d = dist2(t0 + h * i);
        if (d < bestD) {
            bestD = d;
            best = i;
        }
    }
    // The minimum is sought between the neighbours of the best sample, clamped to the range when
    // that sample is an end. A nearer point missed by the scan is not recovered, so samples must
    // suit the curve.
    double a = std::max(t0, t0 + h * (best - 1)), b = std::min(t1, t0 + h * (best + 1));
    const double g = (std::sqrt(5.0) - 1) / 2;
    double c = b - g * (b - a), d = a + g * (b - a);
    double fc = dist2(c), fd = dist2(d);
    const double stop = 1e-13 * std::max(1.0, std::fabs(t1 - t0));
    // Each pass reuses one interior value and evaluates one new one. On [0, 1], c is 0.382 and d
    // 0.618; dropping the right part makes b 0.618, whose new d is 0.382, the old c.
    for (int i = 0; i < 100 && b - a > stop; ++i) {
        if (fc < fd) {
            b = d;
            d = c;
            fd = fc;
            c = b - g * (b - a);
            fc = dist2(c);
        } else {
            a = c;
            c = d;
            fc = fd;
            d = a + g * (b - a);
            fd = dist2(d);
        }
    }
    const double t = (a + b) / 2;
    // The ends may be nearer than the interior minimum the search found.
    if (dist2(t0) < dist2(t))
        return t0;
    if (dist2(t1) < dist2(t))
        return t1;
    return t;
}

bool touchingParam(const Interval& mine, const Interval& other, double base, double k, double slack, double& param)
{
    // The sign of k sends a missing bound to the correct infinity, as a negative k reverses the
    // other piece.
    const double a = other.isBoundedBelow() ? base + k * other.lowerBound() : -k * HUGE_VAL;
    const double b = other.isBoundedAbove() ? base + k * other.upperBound() : k * HUGE_VAL;
    const double lo = std::max(mine.isBoundedBelow() ? mine.lowerBound() : -HUGE_VAL, std::min(a, b));
    const double hi = std::min(mine.isBoundedAbove() ? mine.upperBound() : HUGE_VAL, std::max(a, b));
    // Slack admits a small gap as well as a small overlap. With mine [0, 5], other [0, 3], base 8
    // and k -1, the other maps to [5, 8], so lo and hi are both 5 and the pieces touch there.
    if (!std::isfinite(lo) || !std::isfinite(hi) || hi < lo - slack || hi - lo > slack)
        return false;
    param = (lo + hi) / 2;
    return true;
}

Extents3d trigExtents(const Point3d& c, const Vector3d& u, const Vector3d& v, double t0, double t1)
{
    auto at = [&](double t) { return c + u * std::cos(t) + v * std::sin(t); };
    Extents3d e;
    e.addPoint(at(t0));
    e.addPoint(at(t1));
    const double uc[3] = {u.x, u.y, u.z}, vc[3] = {v.x, v.y, v.z};
    for (int axis = 0; axis < 3; ++axis) {
        if (uc[axis] == 0.0 && vc[axis] == 0.0)
            continue;
        // d/dt (u cos t + v sin t) = 0 at t = atan2(v, u) and that plus pi.
        const double base = std::atan2(vc[axis], uc[axis]);
        for (int k = 0; k < 2; ++k) {
            // Takes the first occurrence at or after t0, so arcs crossing 2*pi work. For t0 =
            // 3*pi/2, t1 = 5*pi/2 and base 0, t is 2*pi and is added, while the opposite extreme
            // at 3*pi is skipped.
            const double t = t0 + normalizeAngle(base + k * kPi - t0);
            if (t <= t1)
                e.addPoint(at(t));
        }
    }
    return e;
}

} // namespace cad::curvemath
