/*
 * Evaluates, measures, searches and fits NURBS curves in space. The constructor checks the
 * definition once and stores the verdict in valid_, and the queries fall back to neutral results
 * when it is false. Evaluation clamps the parameter, finds its knot span and blends the degree + 1
 * control points that act there. Length, closest point and bounds work span by span on top of
 * that, since the curve is smooth inside a span. fromFitPoints goes the other way, solving a
 * linear system made of the same basis functions for the control points.
 */
#include "host/geometry/NurbCurve3d.h"

#include "host/geometry/CurveMath.h"
#include "host/geometry/Matrix3d.h"

#include <algorithm>
#include <cmath>

namespace cad {

namespace {

// Non-zero basis functions of degree p at t in knot span `span`, and their
// first derivatives.
void basisFunctions(int span, double t, int p, const DoubleArray& u, DoubleArray& n, DoubleArray& dn)
{
    // Column j of the upper triangle holds the basis values of degree j, each column built from
    // the one before. Degree 1 with knots 0 0 1 1 and t = 0.25 in span 1 gives the values 0.75 and
    // 0.25 and the derivatives -1 and 1. Result j belongs to control point span - p + j.
    std::vector<DoubleArray> ndu(p + 1, DoubleArray(p + 1, 0.0));
    DoubleArray left(p + 1), right(p + 1);
    ndu[0][0] = 1.0;
    for (int j = 1; j <= p; ++j) {
        left[j] = t - u[span + 1 - j];
        right[j] = u[span + j] - t;
        double saved = 0.0;
        for (int r = 0; r < j; ++r) {
            ndu[j][r] = right[r + 1] + left[j - r]; // lower triangle: knot differences
            const double temp = ndu[j][r] == 0.0 ? 0.0 : ndu[r][j - 1] / ndu[j][r];
            ndu[r][j] = saved + right[r + 1] * temp;
            saved = left[j - r] * temp;
        }
        ndu[j][j] = saved;
    }
    n.assign(p + 1, 0.0);
    dn.assign(p + 1, 0.0);
    for (int j = 0; j <= p; ++j)
        n[j] = ndu[j][p];
    // Degree 0 is constant, so the zeros assigned above stand, and column p - 1 used below would
    // not exist.
    if (p == 0)
        return;
    // N'_{i,p} = p (N_{i,p-1} / (u_{i+p} - u_i) - N_{i+1,p-1} / (u_{i+p+1} - u_{i+1}))
    for (int r = 0; r <= p; ++r) {
        // The first and last functions have one term each, because the other lower-degree
        // neighbour is zero in this span.
        double d = 0.0;
        if (r >= 1 && ndu[p][r - 1] != 0.0)
            d += ndu[r - 1][p - 1] / ndu[p][r - 1];
        if (r <= p - 1 && ndu[p][r] != 0.0)
            d -= ndu[r][p - 1] / ndu[p][r];
        dn[r] = p * d;
    }
}

// Gaussian elimination with partial pivoting; false when singular.
bool solve(std::vector<DoubleArray>& a, std::vector<Point3d>& rhs)
{
    // Works in place: a is reduced to a triangle and rhs ends up holding the solution. The three
    // coordinates share the one matrix and are solved together.
    const int n = static_cast<int>(a.size());
    for (int k = 0; k < n; ++k) {
        int pivot = k;
        for (int r = k + 1; r < n; ++r)
            if (std::fabs(a[r][k]) > std::fabs(a[pivot][k]))
                pivot = r;
        if (std::fabs(a[pivot][k]) < 1e-14)
            return false;
        // The right-hand side must change places along with its row, or the equations get mixed
        // up.
        std::swap(a[k], a[pivot]);
        std::swap(rhs[k], rhs[pivot]);
        for (int r = k + 1; r < n; ++r) {
            const double f = a[r][k] / a[k][k];
            if (f == 0.0)
                continue;
            for (int c = k; c < n; ++c)
                a[r][c] -= f * a[k][c];
            rhs[r] = rhs[r] - rhs[k].asVector() * f;
        }
    }
    // Goes upwards from the last row, so that rhs[c] for c > k already holds solved values.
    for (int k = n - 1; k >= 0; --k) {
        Vector3d s = rhs[k].asVector();
        for (int c = k + 1; c < n; ++c)
            s -= rhs[c].asVector() * a[k][c];
        rhs[k] = Point3d::kOrigin + s / a[k][k];
    }
    return true;
}

} // namespace

NurbCurve3d::NurbCurve3d(int degree, const DoubleArray& knots, const Point3dArray& controlPoints,
                         const DoubleArray& weights)
    : degree_(degree), knots_(knots), controlPoints_(controlPoints), weights_(weights)
{
    // A bad definition isn't reported by an exception; it only leaves valid_ false.
    valid_ = checkDefinition();
}

bool NurbCurve3d::checkDefinition() const
{
    const std::size_t n = controlPoints_.size();
    // A cubic with 4 control points needs 4 + 3 + 1 = 8 knots. This count also keeps the knot
    // indices used below in range.
    if (degree_ < 1 || n < static_cast<std::size_t>(degree_) + 1 || knots_.size() != n + degree_ + 1)
        return false;
    // No weights means all are 1. Positive weights keep the divisor in evaluate above zero and the
    // curve inside the box of its control points, which paramOf relies on.
    if (!weights_.empty() && (weights_.size() != n || *std::min_element(weights_.begin(), weights_.end()) <= 0.0))
        return false;
    if (!std::is_sorted(knots_.begin(), knots_.end()))
        return false;
    return knots_[n] > knots_[degree_];
}

bool NurbCurve3d::isRational() const
{
    // Equal weights cancel in the quotient, so they don't make the curve rational. With no weights
    // the lambda is never called, so front() isn't reached.
    return std::any_of(weights_.begin(), weights_.end(), [&](double w) { return w != weights_.front(); });
}

double NurbCurve3d::startParam() const { return valid_ ? knots_[degree_] : 0.0; }

double NurbCurve3d::endParam() const { return valid_ ? knots_[controlPoints_.size()] : 0.0; }

int NurbCurve3d::spanOf(double t) const
{
    // Expects a valid curve and a t not below startParam(); evaluate clamps before calling.
    const int n = static_cast<int>(controlPoints_.size()) - 1;
    if (t >= knots_[n + 1])
        return n; // the last non-empty span holds the end
    // Finds the first knot above t and steps back one, which passes over empty spans at repeated
    // knots. For degree 2 with knots 0 0 0 0.5 1 1 1, t = 0.5 gives span 3, the one that begins at
    // 0.5.
    const auto it = std::upper_bound(knots_.begin() + degree_, knots_.begin() + n + 1, t);
    return static_cast<int>(it - knots_.begin()) - 1;
}

void NurbCurve3d::evaluate(double t, Point3d& point, Vector3d* deriv) const
{
    // The outputs are set before the validity test, so an invalid curve yields the origin and a
    // zero derivative.
    point = Point3d::kOrigin;
    if (deriv)
        *deriv = Vector3d();
    if (!valid_)
        return;
    t = std::clamp(t, startParam(), endParam());
    const int span = spanOf(t);
    DoubleArray n, dn;
    basisFunctions(span, t, degree_, knots_, n, dn);
    Vector3d a, da;
    double w = 0.0, dw = 0.0;
    for (int j = 0; j <= degree_; ++j) {
        const int i = span - degree_ + j;
        const double wi = weights_.empty() ? 1.0 : weights_[i];
        a += controlPoints_[i].asVector() * (n[j] * wi);
        da += controlPoints_[i].asVector() * (dn[j] * wi);
        w += n[j] * wi;
        dw += dn[j] * wi;
    }
    const Vector3d c = a / w;
    point = Point3d::kOrigin + c;
    // Quotient rule for a / w. Without weights w is 1 and dw is 0 up to rounding, which leaves da.
    if (deriv)
        *deriv = (da - c * dw) / w;
}

Point3d NurbCurve3d::evalPoint(double param) const
{
    Point3d p;
    evaluate(param, p, nullptr);
    return p;
}

Vector3d NurbCurve3d::firstDeriv(double param) const
{
    Point3d p;
    Vector3d d;
    evaluate(param, p, &d);
    return d;
}

DoubleArray NurbCurve3d::breaks() const
{
    DoubleArray b;
    if (!valid_)
        return b;
    // Repeated knots give one break: degree 2 with knots 0 0 0 0.5 0.5 1 1 1 yields 0, 0.5 and 1.
    for (std::size_t i = degree_; i <= controlPoints_.size(); ++i)
        if (b.empty() || knots_[i] > b.back())
            b.push_back(knots_[i]);
    return b;
}

double NurbCurve3d::length(double fromParam, double toParam) const
{
    if (!valid_)
        return 0.0;
    const double lo = std::clamp(std::min(fromParam, toParam), startParam(), endParam());
    const double hi = std::clamp(std::max(fromParam, toParam), startParam(), endParam());
    // Per knot span, where the curve is smooth.
    double total = 0.0;
    const DoubleArray b = breaks();
    for (std::size_t i = 0; i + 1 < b.size(); ++i) {
        // Cuts the span down to the wanted range; a span outside it gives z <= a and is skipped.
        const double a = std::max(lo, b[i]), z = std::min(hi, b[i + 1]);
        if (z > a)
            total += curvemath::integrate([this](double t) { return firstDeriv(t).length(); }, a, z);
    }
    return toParam < fromParam ? -total : total;
}

double NurbCurve3d::paramAtLength(double fromParam, double len) const
{
    const double from = std::clamp(fromParam, startParam(), endParam());
    if (!valid_ || len <= 0.0)
        return from;
    // A length beyond what is left of the curve stops at the end, so the bisection below has its
    // target inside the bracket.
    if (length(from, endParam()) <= len)
        return endParam();
    double lo = from, hi = endParam();
    for (int i = 0; i < 100 && hi - lo > 1e-14 * std::max(1.0, std::fabs(hi)); ++i) {
        // Length from the start never decreases with the parameter, so one comparison tells which
        // half to keep.
        const double mid = (lo + hi) / 2;
        (length(from, mid) < len ? lo : hi) = mid;
    }
    return (lo + hi) / 2;
}

double NurbCurve3d::paramOf(const Point3d& p) const
{
    if (!valid_)
        return 0.0;
    // Searched per span so that the bracket never straddles a kink. A span
    // lies in the box of its control points (positive weights), so spans
    // whose box is farther than the best point found are skipped.
    struct Span {
        double from, to, boxDistance;
    };
    std::vector<Span> spans;
    for (std::size_t k = degree_; k < controlPoints_.size(); ++k) {
        if (knots_[k + 1] <= knots_[k])
            continue;
        Extents3d box;
        // Only these degree + 1 control points influence span k.
        for (std::size_t i = k - degree_; i <= k; ++i)
            box.addPoint(controlPoints_[i]);
        const Point3d lo = box.minPoint(), hi = box.maxPoint();
        // On each axis this is the gap to the box, or 0 within it: for a box from 0 to 2 and p.x =
        // 5 it is max(-5, 0, 3) = 3.
        const Vector3d out(std::max({lo.x - p.x, 0.0, p.x - hi.x}), std::max({lo.y - p.y, 0.0, p.y - hi.y}),
                           std::max({lo.z - p.z, 0.0, p.z - hi.z}));
        spans.push_back({knots_[k], knots_[k + 1], out.length()});
    }
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.boxDistance < b.boxDistance; });
    double best = startParam(), bestD = HUGE_VAL;
    for (const Span& span : spans) {
        // The spans are sorted by box distance, so the remaining ones are at least as far and the
        // search can end. bestD starts infinite, which lets the first span through.
        if (span.boxDistance > bestD)
            break;
        const double t = curvemath::closestParam([this](double s) { return evalPoint(s); }, span.from, span.to, p, 16);
        const double d = evalPoint(t).distanceTo(p);
        if (d < bestD) {
            bestD = d;
            best = t;
        }
    }
    return best;
}

bool NurbCurve3d::isOn(const Point3d& p, const Tol& tol) const
{
    return valid_ && closestPointTo(p).distanceTo(p) <= tol.equalPoint();
}

Extents3d NurbCurve3d::boundBlock() const
{
    Extents3d e;
    const DoubleArray b = breaks();
    for (std::size_t i = 0; i + 1 < b.size(); ++i)
        for (int k = 0; k <= 32; ++k)
            e.addPoint(evalPoint(b[i] + (b[i + 1] - b[i]) * k / 32));
    return e;
}

Point3dArray NurbCurve3d::samplePoints(int count) const
{
    // At least two points keep the divisor count - 1 above zero and include both ends. The spacing
    // is even in the parameter, not in length.
    count = std::max(count, 2);
    Point3dArray pts;
    pts.reserve(count);
    for (int i = 0; i < count; ++i)
        pts.push_back(evalPoint(startParam() + (endParam() - startParam()) * i / (count - 1)));
    return pts;
}

NurbCurve3d& NurbCurve3d::transformBy(const Matrix3d& m)
{
    // An affine map of the control points maps the curve itself, so knots and weights stay as they
    // are. Tangents are vectors and ignore the translation.
    for (Point3d& p : controlPoints_)
        p = m * p;
    for (Point3d& p : fitPoints_)
        p = m * p;
    startTangent_ = m * startTangent_;
    endTangent_ = m * endTangent_;
    return *this;
}

NurbCurve3d NurbCurve3d::fromFitPoints(const Point3dArray& fitPoints, const Vector3d& startTangent,
                                       const Vector3d& endTangent, int degree, double fitTolerance)
{
    // Successive points that coincide are dropped, since they would get equal parameters and so
    // equal rows in the system. The full list is still kept in fitPoints_.
    Point3dArray q;
    for (const Point3d& p : fitPoints)
        if (q.empty() || p.distanceTo(q.back()) > kNoDirection)
            q.push_back(p);
    NurbCurve3d curve;
    curve.fitPoints_ = fitPoints;
    curve.startTangent_ = startTangent;
    curve.endTangent_ = endTangent;
    curve.fitTolerance_ = fitTolerance;
    if (q.size() < 2 || degree < 1)
        return curve;

    const int n = static_cast<int>(q.size()) - 1;
    // Both tangents must have a direction to take part in the fit; a single one is stored but not
    // used.
    const bool tangents = startTangent.length() > kNoDirection && endTangent.length() > kNoDirection;
    const int m = tangents ? n + 2 : n; // last control point index
    // The degree drops when there are too few points: two points without tangents give a straight
    // segment of degree 1.
    const int p = std::min(degree, m);

    // Chord-length parameters.
    DoubleArray params(n + 1, 0.0);
    double total = 0.0;
    for (int k = 1; k <= n; ++k)
        total += q[k].distanceTo(q[k - 1]);
    for (int k = 1; k <= n; ++k)
        params[k] = params[k - 1] + q[k].distanceTo(q[k - 1]) / total;
    // Removes the rounding error of the running sum, so the last point sits exactly on the end
    // knot.
    params[n] = 1.0;

    // Averaged knots over the parameters, the end ones doubled when tangents
    // add two unknowns.
    DoubleArray ext = params;
    if (tangents) {
        ext.insert(ext.begin(), 0.0);
        ext.push_back(1.0);
    }
    DoubleArray knots(m + p + 2, 0.0);
    // Averaging p neighbouring parameters keeps the knots in step with the data, so that the
    // system can be solved. Five points at 0, 0.25, 0.5, 0.75 and 1 with p = 3 get one inner knot,
    // 0.5.
    for (int j = 1; j <= m - p; ++j) {
        double s = 0.0;
        for (int i = j; i <= j + p - 1; ++i)
            s += ext[i];
        knots[j + p] = s / p;
    }
    for (int j = m + 1; j <= m + p + 1; ++j)
        knots[j] = 1.0;

    // Its control points are placeholders; it serves only to look up spans.
    NurbCurve3d basis(p, knots, Point3dArray(m + 1), {});
    std::vector<DoubleArray> a;
    std::vector<Point3d> rhs;
    auto addRow = [&](double t, bool derivative, const Point3d& value) {
        DoubleArray row(m + 1, 0.0), nf, dn;
        const int span = basis.spanOf(t);
        basisFunctions(span, t, p, knots, nf, dn);
        for (int j = 0; j <= p; ++j)
            row[span - p + j] = derivative ? dn[j] : nf[j];
        a.push_back(row);
        rhs.push_back(value);
    };
    for (int k = 0; k <= n; ++k) {
        addRow(params[k], false, q[k]);
        if (tangents && (k == 0 || k == n)) {
            // Only the direction of the given tangent counts. Its length is set to the total chord
            // length, a natural speed for a parameter running from 0 to 1.
            const Vector3d d = (k == 0 ? startTangent : endTangent).normal() * total;
            addRow(params[k], true, Point3d::kOrigin + d);
        }
    }
    // If the system is singular, the caller gets a curve that carries the fit data but no control
    // points from the fit.
    if (!solve(a, rhs))
        return curve;
    NurbCurve3d result(p, knots, rhs, {});
    result.fitPoints_ = curve.fitPoints_;
    result.startTangent_ = startTangent;
    result.endTangent_ = endTangent;
    result.fitTolerance_ = fitTolerance;
    return result;
}

} // namespace cad
