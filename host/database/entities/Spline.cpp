/*
 * Keeps a curve as NURBS data, optionally with the fit points and tangents it was made from, and
 * answers curve queries, edits, drawing and filing from it. The NURBS curve is what queries
 * evaluate; while fit points exist they are the editing handles, and refit() rebuilds the curve
 * after one moves. Setting control points directly drops the fit points, because the two would no
 * longer agree. Most edits build a new curve aside and replace the old one only when it is valid.
 * Splitting goes through a homogeneous copy of the curve, so that the pieces follow the original
 * exactly instead of approximating it.
 */
#include "host/database/entities/Spline.h"

#include "host/base/RxClass.h"
#include "host/database/entities/CurveSupport.h"
#include "host/database/entities/DxfFieldReader.h"
#include "host/database/entities/DxfFieldWriter.h"
#include "host/database/entities/DxfWriteIf.h"
#include "host/database/entities/GeomPiece.h"
#include "host/filer/DwgFiler.h"
#include "host/geometry/CurveMath.h"
#include "host/geometry/Matrix3d.h"
#include "host/gi/GiCommonDraw.h"
#include "host/platform/CommandLineOutput.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace cad {

CAD_RX_DEFINE_HOST_CLASS(Spline, Curve, L"SPLINE", [] { return new Spline(); })

using namespace curvesupport;

namespace {

// Samples per knot span for drawing, areas and offsets.
constexpr int kSamplesPerSpan = 32;

using Homogeneous = std::array<double, 4>; // x*w, y*w, z*w, w

// A NURBS curve in homogeneous form, for exact splitting by knot insertion.
struct HomogeneousCurve {
    int degree = 0;
    // Holds as many knots as there are points plus degree plus one; insert() and split() keep that
    // balance.
    DoubleArray knots;
    std::vector<Homogeneous> points;
    // Remembered because the points carry a weight here even when the source curve had none.
    bool rational = false;

    explicit HomogeneousCurve(const NurbCurve3d& c) : degree(c.degree()), knots(c.knots()), rational(c.isRational())
    {
        const Point3dArray& cps = c.controlPoints();
        for (std::size_t i = 0; i < cps.size(); ++i) {
            // A curve without weights counts as weight 1 throughout. Point (2,3,0) with weight 2
            // is stored as (4,6,0,2), so that rational curves can be blended linearly like plain
            // ones.
            const double w = c.weights().empty() ? 1.0 : c.weights()[i];
            points.push_back({cps[i].x * w, cps[i].y * w, cps[i].z * w, w});
        }
    }

    NurbCurve3d curve() const
    {
        Point3dArray cps;
        DoubleArray weights;
        for (const Homogeneous& h : points) {
            // Dividing by the weight undoes the constructor's product: (4,6,0,2) gives back
            // (2,3,0) and weight 2. The weights themselves are dropped for a curve that was not
            // rational.
            cps.emplace_back(h[0] / h[3], h[1] / h[3], h[2] / h[3]);
            weights.push_back(h[3]);
        }
        return NurbCurve3d(degree, knots, cps, rational ? weights : DoubleArray());
    }

    // Compares exactly, so split() first moves its parameter onto a knot that is nearly equal.
    int multiplicity(double u) const { return static_cast<int>(std::count(knots.begin(), knots.end(), u)); }

    // Boehm's insertion of one knot.
    void insert(double u)
    {
        const int n = static_cast<int>(points.size());
        // k is the span holding u, with knots[k] <= u < knots[k + 1]; the clamp keeps it among
        // spans that have a full set of control points. Take degree 2, knots 0 0 0 1 1 1 and u =
        // 0.25: upper_bound gives 3, so k is 2.
        const int k = std::clamp(static_cast<int>(std::upper_bound(knots.begin(), knots.end(), u) - knots.begin()) - 1,
                                 degree, n - 1);
        std::vector<Homogeneous> q(n + 1);
        for (int i = 0; i <= n; ++i) {
            // Points up to k - degree stay, those after k move up by one, and the degree points
            // between are blended from neighbours. In the example the new points are P0, 0.25 P1 +
            // 0.75 P0, 0.25 P2 + 0.75 P1 and P2.
            if (i <= k - degree) {
                q[i] = points[i];
            } else if (i > k) {
                q[i] = points[i - 1];
            } else {
                const double span = knots[i + degree] - knots[i];
                // Repeated knots can make the span zero; the factor 0 then takes the previous
                // point instead of dividing by zero.
                const double a = span > 0.0 ? (u - knots[i]) / span : 0.0;
                for (int c = 0; c < 4; ++c)
                    q[i][c] = a * points[i][c] + (1.0 - a) * points[i - 1][c];
            }
        }
        // Placed after the point loop, which needs the knots as they were before the insertion.
        knots.insert(knots.begin() + k + 1, u);
        points = std::move(q);
    }

    // The parts before and after u (inside the parameter range).
    void split(double u, HomogeneousCurve& before, HomogeneousCurve& after) const
    {
        HomogeneousCurve c = *this;
        for (double k : knots)
            if (std::fabs(k - u) <= 1e-12 * (1.0 + std::fabs(u)))
                u = k; // cut at an existing knot rather than beside it
        // A knot repeated degree times makes the curve pass through a control point, and that is
        // where it can be cut without changing its shape.
        while (c.multiplicity(u) < degree)
            c.insert(u);
        // j is the last copy of u, and the point at j - degree lies on the curve. Degree 2 with
        // knots 0 0 0 1 1 1 cut at 0.25 gives knots 0 0 0 0.25 0.25 1 1 1 and five points, so j is
        // 4 and the shared point is number 2.
        const int j = static_cast<int>(std::upper_bound(c.knots.begin(), c.knots.end(), u) - c.knots.begin()) - 1;
        // Copies the degree and the rational flag to both parts; their points and knots are
        // replaced next.
        before = after = c;
        // Both parts take the shared point, and each gets one more copy of u to complete its end
        // knots. In the example the first has points 0 to 2 with knots 0 0 0 0.25 0.25 0.25, the
        // second points 2 to 4 with knots 0.25 0.25 0.25 1 1 1.
        before.points.assign(c.points.begin(), c.points.begin() + (j - degree + 1));
        before.knots.assign(c.knots.begin(), c.knots.begin() + j + 1);
        before.knots.push_back(u);
        after.points.assign(c.points.begin() + (j - degree), c.points.end());
        after.knots.assign(c.knots.begin() + (j - degree + 1), c.knots.end());
        after.knots.insert(after.knots.begin(), u);
    }
};

// Cuts off what lies before from, then what lies after to. The knots keep their values, so the
// piece still runs from from to to in the parameters of the whole curve.
NurbCurve3d subCurve(const NurbCurve3d& curve, double from, double to)
{
    HomogeneousCurve piece(curve);
    const double eps = 1e-12 * (1.0 + std::fabs(curve.endParam() - curve.startParam()));
    // These are only placeholders for split() to fill; the type has no default constructor.
    HomogeneousCurve before(curve), after(curve);
    // A cut at an end, or within eps of it, is skipped, since split() needs a parameter inside the
    // range.
    if (from > curve.startParam() + eps) {
        piece.split(from, before, after);
        piece = after;
    }
    if (to < curve.endParam() - eps) {
        piece.split(to, before, after);
        piece = before;
    }
    return piece.curve();
}

} // namespace

Spline::Spline(const Point3dArray& fitPoints, int degree, double fitTolerance)
{
    setFitData(fitPoints, degree, fitTolerance, Vector3d(), Vector3d());
}

Spline::Spline(const Point3dArray& fitPoints, const Vector3d& startTangent, const Vector3d& endTangent, int degree,
               double fitTolerance)
{
    setFitData(fitPoints, degree, fitTolerance, startTangent, endTangent);
}

Spline::Spline(int degree, bool rational, bool closed, bool periodic, const Point3dArray& controlPoints,
               const DoubleArray& knots, const DoubleArray& weights, double controlPointTolerance,
               double knotTolerance)
{
    setNurbsData(degree, rational, closed, periodic, controlPoints, knots, weights, controlPointTolerance,
                 knotTolerance);
}

Status Spline::setNurbsData(int degree, bool rational, bool closed, bool periodic, const Point3dArray& controlPoints,
                            const DoubleArray& knots, const DoubleArray& weights, double controlPointTolerance,
                            double knotTolerance)
{
    // Weights given for a spline not marked rational are ignored. The curve is checked before
    // write access is asked for, so bad input leaves the spline untouched.
    NurbCurve3d curve(degree, knots, controlPoints, rational ? weights : DoubleArray());
    if (!curve.isValid())
        return Status::invalidInput;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    curve_ = std::move(curve);
    closed_ = closed;
    periodic_ = periodic;
    controlPointTolerance_ = controlPointTolerance;
    knotTolerance_ = knotTolerance;
    // The control points now define the shape, and old fit points would otherwise still serve as
    // grips and be used by refit().
    fitPoints_.clear();
    startTangent_ = endTangent_ = Vector3d();
    fitTolerance_ = 0.0;
    return Status::ok;
}

Status Spline::getNurbsData(int& degree, bool& rational, bool& closed, bool& periodic, Point3dArray& controlPoints,
                            DoubleArray& knots, DoubleArray& weights, double& controlPointTolerance,
                            double& knotTolerance) const
{
    degree = curve_.degree();
    rational = curve_.isRational();
    closed = closed_;
    periodic = periodic_;
    controlPoints = curve_.controlPoints();
    knots = curve_.knots();
    weights = curve_.weights();
    controlPointTolerance = controlPointTolerance_;
    knotTolerance = knotTolerance_;
    return Status::ok;
}

Status Spline::setFitData(const Point3dArray& fitPoints, int degree, double fitTolerance, const Vector3d& startTangent,
                          const Vector3d& endTangent)
{
    // The negated comparison also refuses a tolerance that is not a number, which a plain test for
    // less than zero would let through.
    if (fitPoints.size() < 2 || degree < 1 || !(fitTolerance >= 0.0))
        return Status::invalidInput;
    NurbCurve3d curve = NurbCurve3d::fromFitPoints(fitPoints, startTangent, endTangent, degree, fitTolerance);
    if (!curve.isValid())
        return Status::invalidInput;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    curve_ = std::move(curve);
    fitPoints_ = fitPoints;
    startTangent_ = startTangent;
    endTangent_ = endTangent;
    fitTolerance_ = fitTolerance;
    // Closure follows from the fit points themselves: the first and last must coincide.
    closed_ = fitPoints.front().isEqualTo(fitPoints.back());
    periodic_ = false;
    return Status::ok;
}

Status Spline::getFitData(Point3dArray& fitPoints, int& degree, double& fitTolerance, Vector3d& startTangent,
                          Vector3d& endTangent) const
{
    if (!hasFitData())
        return Status::notApplicable;
    fitPoints = fitPoints_;
    // The degree is kept only in the curve, not with the fit data.
    degree = curve_.degree();
    fitTolerance = fitTolerance_;
    startTangent = startTangent_;
    endTangent = endTangent_;
    return Status::ok;
}

Status Spline::purgeFitData()
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    // The curve and its closed state stay as they are; only the way it was defined goes. Grips
    // then fall on the control points.
    fitPoints_.clear();
    startTangent_ = endTangent_ = Vector3d();
    fitTolerance_ = 0.0;
    return Status::ok;
}

// Rebuilds the curve from the current fit points, tangents and tolerance at the present degree,
// but at least 1. Callers get write access and change the fit points first. If no valid curve
// results, the old one stays in place.
Status Spline::refit()
{
    NurbCurve3d curve =
        NurbCurve3d::fromFitPoints(fitPoints_, startTangent_, endTangent_, std::max(curve_.degree(), 1), fitTolerance_);
    if (!curve.isValid())
        return Status::degenerateGeometry;
    curve_ = std::move(curve);
    return Status::ok;
}

Status Spline::getControlPointAt(int index, Point3d& point) const
{
    if (index < 0 || index >= numControlPoints())
        return Status::invalidIndex;
    point = curve_.controlPoints()[index];
    return Status::ok;
}

Status Spline::setControlPointAt(int index, const Point3d& point)
{
    if (index < 0 || index >= numControlPoints())
        return Status::invalidIndex;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    // The curve is rebuilt around a changed copy of its points, with degree, knots and weights
    // unchanged, so the parameter range stays the same.
    Point3dArray cps = curve_.controlPoints();
    cps[index] = point;
    curve_ = NurbCurve3d(curve_.degree(), curve_.knots(), cps, curve_.weights());
    fitPoints_.clear(); // the curve no longer passes through them
    return Status::ok;
}

Status Spline::getFitPointAt(int index, Point3d& point) const
{
    if (index < 0 || index >= numFitPoints())
        return Status::invalidIndex;
    point = fitPoints_[index];
    return Status::ok;
}

Status Spline::setFitPointAt(int index, const Point3d& point)
{
    // A spline without fit data has no valid index here, so refit() is not reached with an empty
    // list.
    if (index < 0 || index >= numFitPoints())
        return Status::invalidIndex;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    fitPoints_[index] = point;
    return refit();
}

Status Spline::getSamplePoints(int numSamples, Point3dArray& points) const
{
    if (isNull())
        return Status::degenerateGeometry;
    if (numSamples < 2)
        return Status::invalidInput;
    points = curve_.samplePoints(numSamples);
    return Status::ok;
}

Point3dArray Spline::densePoints() const
{
    // With no repeated inner knots this is the number of knot spans. Degree 3 with 7 control
    // points gives 4 spans, hence 4 * 32 + 1 = 129 samples; the extra one is the end of the last
    // interval. The cap limits the work for very large splines.
    const int spans = std::max(1, numControlPoints() - curve_.degree());
    return curve_.samplePoints(std::min(spans * kSamplesPerSpan, 100000) + 1);
}

bool Spline::getPlaneNormal(Vector3d& normal) const
{
    // The control points decide planarity, as the curve is a weighted mean of them. Fit points
    // stand in while there is no valid curve.
    const Point3dArray& pts = curve_.isValid() ? curve_.controlPoints() : fitPoints_;
    if (pts.empty())
        return false;
    // The plane through the first point, the farthest from it and the
    // farthest from their line; collinear points take the plane facing Z
    // when they can.
    const auto farthest = [&](auto distance) {
        return *std::max_element(pts.begin(), pts.end(),
                                 [&](const Point3d& a, const Point3d& b) { return distance(a) < distance(b); });
    };
    const Point3d& p0 = pts.front();
    const Point3d p1 = farthest([&](const Point3d& p) { return p.distanceTo(p0); });
    const Vector3d d = p1 - p0;
    // The cross product with d grows with the distance from the line through p0 and p1, so the
    // largest one marks the point farthest from that line.
    const Point3d p2 = farthest([&](const Point3d& p) { return (p - p0).crossProduct(d).length(); });
    Vector3d n = d.crossProduct(p2 - p0);
    // A cross product grows with the square of the size of the shape, so the limit for collinear
    // points grows with d squared as well.
    if (n.length() <= kNoDirection * (1.0 + d.lengthSqrd())) {
        // Points that coincide or lie on a horizontal line fit a plane facing Z. A line that
        // rises, such as one along (0,0,1), cannot, and takes some normal square to itself.
        if (d.length() <= kNoDirection || std::fabs(d.normal().z) <= Tol::global().equalVector())
            n = Vector3d::kZAxis;
        else
            n = d.perpVector();
    }
    n = n.normal();
    // Of the two opposite normals one is chosen by sign: +Z first, then +Y, then +X. So (0,0,-1)
    // becomes (0,0,1) and (0,-1,0) becomes (0,1,0), and the result does not depend on which way
    // the points run.
    if (n.z < 0.0 || (n.z == 0.0 && (n.y < 0.0 || (n.y == 0.0 && n.x < 0.0))))
        n = -n;
    const double tol = std::max(Tol::global().equalPoint(), controlPointTolerance_);
    // Three points fix the plane; the rest still have to lie in it. The result is written only
    // once they all pass.
    for (const Point3d& p : pts)
        if (std::fabs((p - p0).dotProduct(n)) > tol)
            return false;
    normal = n;
    return true;
}

// A spline counts as closed by its flag or by its geometry, so a curve whose ends meet is closed
// even when the flag is not set.
bool Spline::isClosed() const { return closed_ || (curve_.isValid() && curve_.isClosed()); }

bool Spline::isPlanar() const
{
    Vector3d n;
    return getPlaneNormal(n);
}

Status Spline::getPlane(Plane& plane) const
{
    Vector3d n;
    // The null check is needed although fit points alone could give a normal, because the plane's
    // origin is a control point.
    if (isNull() || !getPlaneNormal(n))
        return Status::notApplicable;
    plane = Plane(curve_.controlPoints().front(), n);
    return Status::ok;
}

Status Spline::getStartParam(double& param) const
{
    if (isNull())
        return Status::degenerateGeometry;
    param = curve_.startParam();
    return Status::ok;
}

Status Spline::getEndParam(double& param) const
{
    if (isNull())
        return Status::degenerateGeometry;
    param = curve_.endParam();
    return Status::ok;
}

Status Spline::getStartPoint(Point3d& point) const
{
    if (isNull())
        return Status::degenerateGeometry;
    point = curve_.startPoint();
    return Status::ok;
}

Status Spline::getEndPoint(Point3d& point) const
{
    if (isNull())
        return Status::degenerateGeometry;
    point = curve_.endPoint();
    return Status::ok;
}

Status Spline::getPointAtParam(double param, Point3d& point) const
{
    if (isNull())
        return Status::degenerateGeometry;
    if (!inRange(param, curve_.startParam(), curve_.endParam()))
        return Status::invalidInput;
    point = curve_.evalPoint(param);
    return Status::ok;
}

Status Spline::getParamAtPoint(const Point3d& point, double& param) const
{
    if (isNull())
        return Status::degenerateGeometry;
    // Starts from the curve's own estimate and refines it with points and derivatives. The result
    // is accepted only if the curve there lies within the global point tolerance of the given
    // point; otherwise param is left alone.
    const double t = polishClosestParam([&](double u) { return curve_.evalPoint(u); },
                                        [&](double u) { return curve_.firstDeriv(u); }, curve_.paramOf(point),
                                        curve_.startParam(), curve_.endParam(), point);
    if (curve_.evalPoint(t).distanceTo(point) > Tol::global().equalPoint())
        return Status::notOnCurve;
    param = t;
    return Status::ok;
}

Status Spline::getDistAtParam(double param, double& dist) const
{
    if (isNull())
        return Status::degenerateGeometry;
    if (!inRange(param, curve_.startParam(), curve_.endParam()))
        return Status::invalidInput;
    // The clamp keeps the measured stretch on the curve for any parameter that inRange accepts at
    // the very ends.
    dist = curve_.length(curve_.startParam(), std::clamp(param, curve_.startParam(), curve_.endParam()));
    return Status::ok;
}

Status Spline::getParamAtDist(double dist, double& param) const
{
    if (isNull())
        return Status::degenerateGeometry;
    if (!inRange(dist, 0.0, curve_.length()))
        return Status::invalidInput;
    param = curve_.paramAtLength(curve_.startParam(), std::max(dist, 0.0));
    return Status::ok;
}

Status Spline::getFirstDeriv(double param, Vector3d& deriv) const
{
    if (isNull())
        return Status::degenerateGeometry;
    if (!inRange(param, curve_.startParam(), curve_.endParam()))
        return Status::invalidInput;
    deriv = curve_.firstDeriv(param);
    return Status::ok;
}

Status Spline::getSecondDeriv(double param, Vector3d& deriv) const
{
    if (isNull())
        return Status::degenerateGeometry;
    const double t0 = curve_.startParam(), t1 = curve_.endParam();
    if (!inRange(param, t0, t1))
        return Status::invalidInput;
    // Central difference of the first derivative, one-sided at the ends.
    const double h = 1e-5 * (t1 - t0);
    // On a range of 0 to 10 the step is 0.0001. In the middle b - a is 0.0002; at parameter 0 it
    // is 0.0001, because a stops at the start. Dividing by b - a rather than by 2h keeps both
    // cases right.
    const double a = std::max(t0, param - h), b = std::min(t1, param + h);
    deriv = (curve_.firstDeriv(b) - curve_.firstDeriv(a)) / (b - a);
    return Status::ok;
}

Status Spline::getOffsetCurves(double offsetDist, EntityArray& offsetCurves) const
{
    Vector3d n;
    if (isNull())
        return Status::degenerateGeometry;
    if (!getPlaneNormal(n))
        return Status::notApplicable;
    const int spans = std::max(1, numControlPoints() - curve_.degree());
    // The sample count grows with the knot spans and is capped at 20000 intervals. The normal from
    // getPlaneNormal fixes the plane in which the points are moved.
    const Point3dArray pts = offsetSamples([&](double t) { return curve_.evalPoint(t); },
                                           [&](double t) { return curve_.firstDeriv(t); }, curve_.startParam(),
                                           curve_.endParam(), n, offsetDist, std::min(spans * kSamplesPerSpan, 20000));
    // The result is a new spline fitted through the offset samples at the same degree, so it
    // approximates the true offset. It is handed over through offsetCurves and not deleted here.
    auto* spline = new Spline(pts, curve_.degree());
    spline->setPropertiesFrom(this);
    offsetCurves.push_back(spline);
    return Status::ok;
}

Status Spline::getSplitCurves(const DoubleArray& params, EntityArray& curveSegments) const
{
    if (isNull())
        return Status::degenerateGeometry;
    const DoubleArray bounds = splitBounds(params, curve_.startParam(), curve_.endParam());
    for (std::size_t i = 0; i + 1 < bounds.size(); ++i) {
        // Cloning first carries over the entity properties and tolerances; the curve is then
        // replaced by its part.
        auto* piece = Spline::cast(clone());
        piece->curve_ = subCurve(curve_, bounds[i], bounds[i + 1]);
        // More than two bounds mean a real cut. Bounds 0, 0.4, 1 give two open pieces, whose fit
        // data would describe the whole curve and is dropped. With just the two ends the single
        // piece keeps its fit data and flags.
        if (bounds.size() > 2) {
            piece->fitPoints_.clear();
            piece->startTangent_ = piece->endTangent_ = Vector3d();
            piece->closed_ = piece->periodic_ = false;
        }
        curveSegments.push_back(piece);
    }
    return Status::ok;
}

Status Spline::getArea(double& area) const
{
    if (isNull())
        return Status::degenerateGeometry;
    // Half the integral of (P - P0) x P' over the curve: the closing chord
    // from the end back to P0 adds nothing to it.
    const Point3d origin = curve_.startPoint();
    DoubleArray spans;
    // Collects each distinct knot in the parameter range: 0 0 0 0 1 2 2 2 2 gives 0, 1, 2. The
    // curve is smooth within a span but may bend sharply at a knot, so each span is integrated by
    // itself.
    for (double k : curve_.knots())
        if (k >= curve_.startParam() && k <= curve_.endParam() && (spans.empty() || k > spans.back()))
            spans.push_back(k);
    Vector3d sum;
    for (std::size_t i = 0; i + 1 < spans.size(); ++i) {
        // The integrator works on a single number, so the vector is integrated one axis at a time.
        const auto component = [&](int axis) {
            return curvemath::integrate(
                [&](double t) {
                    const Vector3d c = (curve_.evalPoint(t) - origin).crossProduct(curve_.firstDeriv(t));
                    return axis == 0 ? c.x : axis == 1 ? c.y : c.z;
                },
                spans[i], spans[i + 1]);
        };
        sum += Vector3d(component(0), component(1), component(2));
    }
    // The length drops the direction, so the area is positive whichever way the curve runs. For
    // straight sides through (0,0), (1,0), (1,1), (0,1) the spans give 0, 1 and 1, hence area 1.
    area = sum.length() / 2.0;
    return Status::ok;
}

Status Spline::reverseCurve()
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    if (!isNull()) {
        Point3dArray cps = curve_.controlPoints();
        DoubleArray weights = curve_.weights();
        const DoubleArray& knots = curve_.knots();
        DoubleArray mirrored;
        // Each knot k becomes first + last - k, taken from the back so that the values still rise.
        // Knots 0 0 0 1 4 4 4 become 0 0 0 3 4 4 4, with the same range as before.
        for (auto it = knots.rbegin(); it != knots.rend(); ++it)
            mirrored.push_back(knots.front() + knots.back() - *it);
        std::reverse(cps.begin(), cps.end());
        std::reverse(weights.begin(), weights.end());
        curve_ = NurbCurve3d(curve_.degree(), mirrored, cps, weights);
    }
    std::reverse(fitPoints_.begin(), fitPoints_.end());
    // The old end tangent becomes the start tangent, and both turn round since they point along
    // the curve. Start (1,0,0) and end (0,1,0) become start (0,-1,0) and end (-1,0,0).
    std::swap(startTangent_, endTangent_);
    startTangent_ = -startTangent_;
    endTangent_ = -endTangent_;
    return Status::ok;
}

Status Spline::getSpline(Spline*& spline) const
{
    spline = Spline::cast(clone());
    return spline ? Status::ok : Status::outOfMemory;
}

bool Spline::subWorldDraw(GiWorldDraw* wd)
{
    if (!isNull())
        wd->geometry().polyline(densePoints());
    return true;
}

Status Spline::subGetGeomExtents(Extents3d& extents) const
{
    if (isNull())
        return Status::invalidExtents;
    extents = curve_.boundBlock();
    return Status::ok;
}

Status Spline::subTransformBy(const Matrix3d& xform)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    curve_.transformBy(xform);
    // The fit data moves with the curve; otherwise the next refit() would put the curve back in
    // its old place.
    for (Point3d& p : fitPoints_)
        p.transformBy(xform);
    startTangent_ = xform * startTangent_;
    endTangent_ = xform * endTangent_;
    return Status::ok;
}

Status Spline::subGetGripPoints(Point3dArray& grips, IntArray&, IntArray&) const
{
    // Grip numbers are positions in this list, so subMoveGripPointsAt has to choose between fit
    // points and control points by the same test.
    const Point3dArray& pts = hasFitData() ? fitPoints_ : curve_.controlPoints();
    grips.insert(grips.end(), pts.begin(), pts.end());
    return Status::ok;
}

Status Spline::subMoveGripPointsAt(const IntArray& indices, const Vector3d& offset)
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    if (hasFitData()) {
        // Numbers out of range are skipped. The points move first and the curve is refitted once
        // after the loop.
        for (int i : indices)
            if (i >= 0 && i < numFitPoints())
                fitPoints_[i] += offset;
        return refit();
    }
    Point3dArray cps = curve_.controlPoints();
    for (int i : indices)
        if (i >= 0 && i < numControlPoints())
            cps[i] += offset;
    curve_ = NurbCurve3d(curve_.degree(), curve_.knots(), cps, curve_.weights());
    return Status::ok;
}

Status Spline::subGetOsnapPoints(OsnapMode mode, GsMarker, const Point3d& pickPoint, const Point3d& lastPoint,
                                 const Matrix3d&, Point3dArray& snapPoints, IntArray&) const
{
    if (isNull())
        return Status::ok;
    switch (mode) {
    case OsnapMode::end:
        snapPoints.push_back(curve_.startPoint());
        // On a closed spline the two ends are the same place, so one snap is enough.
        if (!isClosed())
            snapPoints.push_back(curve_.endPoint());
        break;
    case OsnapMode::near: snapPoints.push_back(curve_.closestPointTo(pickPoint)); break;
    // Where the nearest point lies inside a smooth curve, the line to it from lastPoint meets the
    // curve at a right angle.
    case OsnapMode::perpendicular: snapPoints.push_back(curve_.closestPointTo(lastPoint)); break;
    default: break;
    }
    return Status::ok;
}

Status Spline::subGetGeomPieces(GeomPieceArray& pieces, bool) const
{
    if (!isNull())
        pieces.push_back(curve_);
    return Status::ok;
}

void Spline::subList() const
{
    Curve::subList();
    // Periodic is named ahead of closed, so a spline that is both is listed as periodic.
    std::wstring text = L"\n          Degree: " + std::to_wstring(degree()) + L"\n      Properties: " +
                        (isPlanar() ? L"Planar, " : L"") + (isRational() ? L"Rational, " : L"Non-Rational, ") +
                        (isPeriodic() ? L"Periodic" : isClosed() ? L"Closed" : L"Open");
    text += L"\n  Number of control points: " + std::to_wstring(numControlPoints());
    for (const Point3d& p : curve_.controlPoints())
        text += L"\n                  " + pointText(p);
    if (hasFitData()) {
        text += L"\n  Number of fit points: " + std::to_wstring(numFitPoints());
        for (const Point3d& p : fitPoints_)
            text += L"\n                  " + pointText(p);
    }
    printToCommandLine(text);
}

Status Spline::dwgOutFields(DwgFiler* filer) const
{
    if (const Status s = Curve::dwgOutFields(filer); s != Status::ok)
        return s;
    const auto writeDoubles = [&](const DoubleArray& values) {
        filer->writeInt32(static_cast<std::int32_t>(values.size()));
        for (double v : values)
            filer->writeDouble(v);
    };
    const auto writePoints = [&](const Point3dArray& pts) {
        filer->writeInt32(static_cast<std::int32_t>(pts.size()));
        for (const Point3d& p : pts)
            filer->writePoint3d(p);
    };
    // The order here has to match dwgInFields. Each list is preceded by its count, and a curve
    // without weights writes a count of 0, which reads back as not rational.
    filer->writeInt16(static_cast<std::int16_t>(curve_.degree()));
    writeDoubles(curve_.knots());
    writePoints(curve_.controlPoints());
    writeDoubles(curve_.weights());
    filer->writeBool(closed_);
    filer->writeBool(periodic_);
    filer->writeDouble(controlPointTolerance_);
    filer->writeDouble(knotTolerance_);
    writePoints(fitPoints_);
    filer->writeVector3d(startTangent_);
    filer->writeVector3d(endTangent_);
    filer->writeDouble(fitTolerance_);
    return filer->filerStatus();
}

Status Spline::dwgInFields(DwgFiler* filer)
{
    if (const Status s = Curve::dwgInFields(filer); s != Status::ok)
        return s;
    // Counts are trusted only as far as the stream holds items.
    const auto readDoubles = [&](DoubleArray& values) {
        std::int32_t n = 0;
        filer->readInt32(&n);
        values.clear();
        // Nothing is reserved from the count, so a huge one costs no memory up front, and a
        // negative one reads no items.
        for (std::int32_t i = 0; i < n && filer->filerStatus() == Status::ok; ++i) {
            double v = 0.0;
            filer->readDouble(&v);
            values.push_back(v);
        }
    };
    const auto readPoints = [&](Point3dArray& pts) {
        std::int32_t n = 0;
        filer->readInt32(&n);
        pts.clear();
        for (std::int32_t i = 0; i < n && filer->filerStatus() == Status::ok; ++i) {
            Point3d p;
            filer->readPoint3d(&p);
            pts.push_back(p);
        }
    };
    std::int16_t degree = 0;
    DoubleArray knots, weights;
    Point3dArray cps;
    filer->readInt16(&degree);
    readDoubles(knots);
    readPoints(cps);
    readDoubles(weights);
    filer->readBool(&closed_);
    filer->readBool(&periodic_);
    filer->readDouble(&controlPointTolerance_);
    filer->readDouble(&knotTolerance_);
    readPoints(fitPoints_);
    filer->readVector3d(&startTangent_);
    filer->readVector3d(&endTangent_);
    filer->readDouble(&fitTolerance_);
    // The curve's parts are read into locals and put together only after the whole record was read
    // without error; otherwise the old curve stays.
    if (filer->filerStatus() == Status::ok)
        curve_ = NurbCurve3d(degree, knots, cps, weights);
    return filer->filerStatus();
}

namespace {

// Spline flags of drawing files.
constexpr int kSplineClosed = 1;
constexpr int kSplinePeriodic = 2;
constexpr int kSplineRational = 4;
constexpr int kSplinePlanar = 8;
constexpr int kSplineLinear = 16;

// The groups of a drawing file that a spline makes from its curve.
struct SplineDxfHead {
    Vector3d normal;
    bool planar = false;
    std::int32_t flags = 0;
    // Stands when a file gives no degree.
    std::int32_t degree = 3;
    // The three counts are for writing; dxfInFields goes by the lengths of the lists it has read.
    std::int16_t knots = 0;
    std::int16_t controlPoints = 0;
    std::int16_t fitPoints = 0;
};

// What a spline files besides its head.
template <class Real, class Vector, class Reals, class Points, class FitPoints> struct SplineDxfData {
    // References let one field list serve both directions: writing binds the spline's constant
    // members, reading binds locals and members to be filled.
    Real& knotTolerance;
    Real& controlPointTolerance;
    Real& fitTolerance;
    Vector& startTangent;
    Vector& endTangent;
    Reals& knots;
    Reals& weights;
    Points& controlPoints;
    FitPoints& fitPoints;
};

// Deduces the template types from the arguments, so that callers need not spell out which are
// constant.
template <class Real, class Vector, class Reals, class Points, class FitPoints>
SplineDxfData<Real, Vector, Reals, Points, FitPoints> splineDxfData(Real& knotTolerance, Real& controlPointTolerance,
                                                                    Real& fitTolerance, Vector& startTangent,
                                                                    Vector& endTangent, Reals& knots, Reals& weights,
                                                                    Points& controlPoints, FitPoints& fitPoints)
{
    return {knotTolerance, controlPointTolerance, fitTolerance, startTangent, endTangent,
            knots,         weights,               controlPoints, fitPoints};
}

// The drawing-file groups of a spline, in file order: the normal of a planar
// spline, flags, degree, counts, tolerances, the fit tolerance and tangents of
// a spline with fit data, then knots, weights of a rational spline, control
// points and fit points.
template <class Visit, class Data> void forEachSplineField(const Visit& visit, SplineDxfHead& head, const Data& d)
{
    const bool fitData = !d.fitPoints.empty();
    visit(DxfSubclass{L"AcDbSpline"});
    visit(dxfField(210, head.normal, dxfWriteIf(head.planar)));
    visit(dxfField(70, head.flags));
    visit(dxfField(71, head.degree));
    visit(dxfField(72, head.knots));
    visit(dxfField(73, head.controlPoints));
    visit(dxfField(74, head.fitPoints));
    visit(dxfField(42, d.knotTolerance));
    visit(dxfField(43, d.controlPointTolerance));
    visit(dxfField(44, d.fitTolerance, dxfWriteIf(fitData)));
    // A tangent of zero length is none.
    visit(dxfField(12, d.startTangent, dxfWriteIf(fitData && d.startTangent.length() > 0.0)));
    visit(dxfField(13, d.endTangent, dxfWriteIf(fitData && d.endTangent.length() > 0.0)));
    visit(dxfRepeated(40, d.knots));
    // Depends on the flags, so a writer has to fill in the head before the visit.
    visit(dxfRepeated(41, d.weights, dxfWriteIf((head.flags & kSplineRational) != 0)));
    visit(dxfRepeated(10, d.controlPoints));
    visit(dxfRepeated(11, d.fitPoints));
}

} // namespace

Status Spline::dxfOutFields(DxfFiler* filer) const
{
    if (const Status s = Curve::dxfOutFields(filer); s != Status::ok)
        return s;
    SplineDxfHead head;
    head.planar = getPlaneNormal(head.normal);
    // The flags add up: a closed, rational, planar spline gives 1 + 4 + 8 = 13, and an open planar
    // one of degree 1 without weights gives 8 + 16 = 24.
    head.flags = (closed_ ? kSplineClosed : 0) | (periodic_ ? kSplinePeriodic : 0) |
                 (isRational() ? kSplineRational : 0) | (head.planar ? kSplinePlanar : 0) |
                 (head.planar && curve_.degree() == 1 ? kSplineLinear : 0);
    head.degree = curve_.degree();
    head.knots = static_cast<std::int16_t>(curve_.knots().size());
    head.controlPoints = static_cast<std::int16_t>(curve_.controlPoints().size());
    head.fitPoints = static_cast<std::int16_t>(fitPoints_.size());
    forEachSplineField(DxfFieldWriter(filer), head,
                       splineDxfData(knotTolerance_, controlPointTolerance_, fitTolerance_, startTangent_,
                                     endTangent_, curve_.knots(), curve_.weights(), curve_.controlPoints(),
                                     fitPoints_));
    return filer->filerStatus();
}

Status Spline::dxfInFields(DxfFiler* filer)
{
    if (const Status s = Curve::dxfInFields(filer); s != Status::ok)
        return s;
    assertWriteEnabled();
    SplineDxfHead head;
    DoubleArray knots, weights;
    Point3dArray cps;
    // Old fit data is cleared first, so that a file without those groups leaves none behind.
    fitPoints_.clear();
    startTangent_ = endTangent_ = Vector3d();
    fitTolerance_ = 0.0;
    const auto data = splineDxfData(knotTolerance_, controlPointTolerance_, fitTolerance_, startTangent_, endTangent_,
                                    knots, weights, cps, fitPoints_);
    const Status s = readDxfFields(filer, [&](const auto& visit) { forEachSplineField(visit, head, data); });
    closed_ = (head.flags & kSplineClosed) != 0;
    periodic_ = (head.flags & kSplinePeriodic) != 0;
    // Control points define the curve whenever the file has them, and weights count only with the
    // rational flag. A file with fit points alone gets a curve fitted to them, which takes at
    // least two; with less than that the curve is left empty.
    if (!cps.empty())
        curve_ = NurbCurve3d(head.degree, knots, cps, (head.flags & kSplineRational) ? weights : DoubleArray());
    else if (fitPoints_.size() >= 2)
        curve_ = NurbCurve3d::fromFitPoints(fitPoints_, startTangent_, endTangent_, head.degree, fitTolerance_);
    else
        curve_ = NurbCurve3d();
    return s;
}

} // namespace cad
