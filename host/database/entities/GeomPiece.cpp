/*
 * Answers geometric questions about single pieces and lists of pieces: nearest points, transforms,
 * projections and meetings. Pairs made of lines and circular arcs go to the exact intersector; a
 * pair with an elliptical arc or a spline is solved numerically. That search cuts both curves into
 * chords, takes chord pairs that come close as starting guesses, refines each guess on the true
 * curves and merges the results. List intersection skips pairs whose boxes are apart, and the
 * projected form flattens both lists, intersects them and lifts each point back onto its source
 * piece.
 */
#include "host/database/entities/GeomPiece.h"

#include "host/database/entities/CurveSupport.h"
#include "host/geometry/CurveCurveIntersector3d.h"
#include "host/geometry/Line3d.h"
#include "host/geometry/Matrix3d.h"
#include "host/geometry/Plane.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace cad {

namespace {

// Merges several lambdas into one callable for std::visit by inheriting their call operators. A
// lambda naming a concrete shape wins over a generic one, so an `auto` lambda acts as the fallback
// for the remaining shapes.
template <class... F> struct Overload : F... {
    using F::operator()...;
};
// Lets the lambda types be deduced from the braces, since they cannot be spelled out.
template <class... F> Overload(F...) -> Overload<F...>;

bool isExact(const GeomPiece::Shape& s)
{
    return std::holds_alternative<LinearEnt3d>(s) || std::holds_alternative<CircArc3d>(s);
}

// A piece as a parametric curve over a bounded range, with the parameters at
// which it is cut into chords for the search of candidate meetings.
struct ParamCurve {
    // Both functions hold their own copy of the shape, so the curve does not depend on the piece
    // it was made from.
    std::function<Point3d(double)> point;
    std::function<Vector3d(double)> deriv;
    double t0 = 0.0, t1 = 0.0;
    // Set for closed arcs; the period is then the whole range t1 - t0.
    bool periodic = false;
    DoubleArray samples;

    double clamp(double t) const
    {
        // An open curve stops at its ends, so a search step that overshoots lands on the end
        // point.
        if (!periodic)
            return std::clamp(t, t0, t1);
        const double period = t1 - t0;
        // fmod keeps the sign of its first argument, so values below t0 need one period added.
        // With a range of 0 to 6, t = -1 becomes 5 and t = 7 becomes 1.
        double r = std::fmod(t - t0, period);
        if (r < 0.0)
            r += period;
        return t0 + r;
    }
    // Largest distance between a chord's middle and the curve's.
    double chordDeviation() const
    {
        // Measured at the middle parameter of each chord. A full circle of radius 10 in 64 chords
        // gives about 0.012; a straight piece gives about zero.
        double dev = 0.0;
        for (std::size_t i = 0; i + 1 < samples.size(); ++i) {
            const Point3d a = point(samples[i]), b = point(samples[i + 1]);
            const Point3d mid = a + (b - a) * 0.5;
            dev = std::max(dev, mid.distanceTo(point((samples[i] + samples[i + 1]) / 2)));
        }
        return dev;
    }
};

// Returns count + 1 parameters, both ends included: 0 to 1 with a count of 4 gives 0, 0.25, 0.5,
// 0.75 and 1.
DoubleArray evenSamples(double t0, double t1, int count)
{
    DoubleArray ts;
    for (int i = 0; i <= count; ++i)
        ts.push_back(t0 + (t1 - t0) * i / count);
    return ts;
}

// One chord per 1/64 of a turn, so a quarter turn gets 16. Short sweeps still get four.
int turnChords(double sweep) { return std::max(4, static_cast<int>(std::ceil(sweep / (kPi / 32.0)))); }

// The part of a straight piece's parameter range inside the box; false when
// it misses the box.
bool clipToBox(const LinearEnt3d& line, const Extents3d& box, double& t0, double& t1)
{
    const Interval& range = line.paramInterval();
    // Huge finite limits stand in for an open end, so the max and min below work without special
    // cases.
    t0 = range.isBoundedBelow() ? range.lowerBound() : -1e300;
    t1 = range.isBoundedAbove() ? range.upperBound() : 1e300;
    const double o[3] = {line.pointOnLine().x, line.pointOnLine().y, line.pointOnLine().z};
    const double d[3] = {line.directionVector().x, line.directionVector().y, line.directionVector().z};
    const double lo[3] = {box.minPoint().x, box.minPoint().y, box.minPoint().z};
    const double hi[3] = {box.maxPoint().x, box.maxPoint().y, box.maxPoint().z};
    // Narrows the range axis by axis to where the line lies between the box's two planes. From the
    // origin along (2, 1, 0), a box from (1, 0, 0) to (4, 3, 0) allows 0.5 to 2 in x and 0 to 3 in
    // y, leaving 0.5 to 2.
    for (int k = 0; k < 3; ++k) {
        // A line parallel to the planes cannot be divided by its direction; it either lies between
        // them for its whole length or misses the box.
        if (std::fabs(d[k]) <= 1e-300) {
            if (o[k] < lo[k] || o[k] > hi[k])
                return false;
            continue;
        }
        double a = (lo[k] - o[k]) / d[k], b = (hi[k] - o[k]) / d[k];
        // A negative direction component meets the upper plane first.
        if (a > b)
            std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
    }
    // Equal limits still count: the line then touches the box in one point.
    return t0 <= t1;
}

// The curve of a piece; straight pieces are clipped to the box around the
// other piece. False when nothing of the piece can take part.
bool makeCurve(const GeomPiece::Shape& shape, const Extents3d& otherBox, ParamCurve& c)
{
    return std::visit(
        Overload{
            [&](const LinearEnt3d& l) {
                c.point = [l](double t) { return l.evalPoint(t); };
                c.deriv = [l](double) { return l.directionVector(); };
                if (!clipToBox(l, otherBox, c.t0, c.t1))
                    return false;
                // A straight piece is its own chord, so two samples are enough.
                c.samples = {c.t0, c.t1};
                return true;
            },
            [&](const CircArc3d& a) {
                c.point = [a](double t) { return a.evalPoint(t); };
                // refine needs the derivative by angle, so the tangent is scaled by the radius.
                c.deriv = [a](double t) { return a.tangent(t) * a.radius(); };
                c.t0 = a.startAng();
                c.t1 = a.endAng();
                c.periodic = a.isClosed();
                c.samples = evenSamples(c.t0, c.t1, turnChords(a.sweep()));
                return true;
            },
            [&](const EllipArc3d& e) {
                c.point = [e](double t) { return e.evalPoint(t); };
                c.deriv = [e](double t) { return e.firstDeriv(t); };
                c.t0 = e.startAng();
                c.t1 = e.endAng();
                c.periodic = e.isClosed();
                c.samples = evenSamples(c.t0, c.t1, turnChords(c.t1 - c.t0));
                return true;
            },
            [&](const NurbCurve3d& s) {
                c.point = [s](double t) { return s.evalPoint(t); };
                c.deriv = [s](double t) { return s.firstDeriv(t); };
                c.t0 = s.startParam();
                c.t1 = s.endParam();
                // Sixteen chords per knot span follow any span's turn closely.
                DoubleArray knots;
                // Drops knots outside the curve's range and repeated ones, which would give spans
                // of zero length: 0, 0, 0, 1, 2, 2, 2 leaves 0, 1, 2.
                for (double k : s.knots())
                    if (k >= c.t0 && k <= c.t1 && (knots.empty() || k > knots.back()))
                        knots.push_back(k);
                // Splines with many knots get fewer chords per span to limit the number of chord
                // pairs tested later.
                const int perSpan = knots.size() > 256 ? 4 : 16;
                for (std::size_t i = 0; i + 1 < knots.size(); ++i) {
                    const DoubleArray ts = evenSamples(knots[i], knots[i + 1], perSpan);
                    // Each span begins where the last one ended, so its first sample is skipped
                    // after the first span; keeping it would make a zero-length chord.
                    c.samples.insert(c.samples.end(), ts.begin() + (c.samples.empty() ? 0 : 1), ts.end());
                }
                // Fewer than two samples form no chord, so there would be nothing to search.
                return c.samples.size() >= 2;
            },
        },
        shape);
}

// Nearest points of two segments p0-p1 and q0-q1: fractions along each.
double segmentDistance(const Point3d& p0, const Point3d& p1, const Point3d& q0, const Point3d& q1, double& s, double& t)
{
    const Vector3d d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
    const double a = d1.dotProduct(d1), e = d2.dotProduct(d2), f = d2.dotProduct(r);
    // Segments with almost no length are treated as points, which avoids dividing by their squared
    // length.
    if (a <= 1e-300 && e <= 1e-300) {
        s = t = 0.0;
    } else if (a <= 1e-300) {
        s = 0.0;
        t = std::clamp(f / e, 0.0, 1.0);
    } else {
        const double c = d1.dotProduct(r);
        if (e <= 1e-300) {
            t = 0.0;
            s = std::clamp(-c / a, 0.0, 1.0);
        } else {
            const double b = d1.dotProduct(d2), denom = a * e - b * b;
            // denom nears zero for parallel segments, where no single nearest pair exists;
            // starting from s = 0 is then as good as any.
            s = denom > 1e-300 ? std::clamp((b * f - c * e) / denom, 0.0, 1.0) : 0.0;
            // Takes the best t for this s. If it falls outside 0 to 1, t is set to that end and s
            // is worked out again for it. For (0,0,0)-(4,0,0) and (1,1,0)-(1,3,0), s is 0.25 and t
            // is -0.5; t becomes 0, s stays 0.25 and the distance is 1.
            t = (b * s + f) / e;
            if (t < 0.0) {
                t = 0.0;
                s = std::clamp(-c / a, 0.0, 1.0);
            } else if (t > 1.0) {
                t = 1.0;
                s = std::clamp((b - c) / a, 0.0, 1.0);
            }
        }
    }
    return (p0 + d1 * s).distanceTo(q0 + d2 * t);
}

// Damped Gauss-Newton on |a(s) - b(t)|; true when the curves meet there.
bool refine(const ParamCurve& a, const ParamCurve& b, double& s, double& t, double tol)
{
    for (int i = 0; i < 80; ++i) {
        // Solves the 2 by 2 normal equations for the steps in s and t. The residual falls as b
        // advances, hence the minus signs in ab and gb.
        const Vector3d r = a.point(s) - b.point(t);
        const Vector3d da = a.deriv(s), db = b.deriv(t);
        const double aa = da.dotProduct(da), bb = db.dotProduct(db), ab = -da.dotProduct(db);
        const double ga = da.dotProduct(r), gb = -db.dotProduct(r);
        // Keeps the system solvable when the tangents are parallel and the undamped determinant
        // would vanish. It scales with the derivatives, so it hardly alters ordinary steps.
        const double damp = 1e-12 * (aa + bb) + 1e-300;
        const double det = (aa + damp) * (bb + damp) - ab * ab;
        // Written as a negated comparison so that a NaN determinant stops the loop too.
        if (!(std::fabs(det) > 0.0))
            break;
        const double ds = -((bb + damp) * ga - ab * gb) / det;
        const double dt = -((aa + damp) * gb - ab * ga) / det;
        // Holding both parameters in range keeps the search on the pieces; curves that would meet
        // only beyond an end fail the distance test below.
        const double ns = a.clamp(s + ds), nt = b.clamp(t + dt);
        const bool settled = std::fabs(ns - s) + std::fabs(nt - t) <= 1e-15 * (1.0 + std::fabs(s) + std::fabs(t));
        s = ns;
        t = nt;
        if (settled)
            break;
    }
    // The distance decides, not how the loop ended, so a run that used up its 80 steps can still
    // count as a meeting.
    return a.point(s).distanceTo(b.point(t)) <= tol;
}

// The parameter of b near t closest to p.
double localClosest(const ParamCurve& b, double t, const Point3d& p)
{
    for (int i = 0; i < 30; ++i) {
        const Vector3d d = b.deriv(t);
        const double dd = d.dotProduct(d);
        if (dd <= 1e-300)
            break;
        // Projects the remaining offset onto the tangent and moves t by that much. Starting at the
        // given t keeps the search on the nearby stretch of a curve that passes p more than once.
        const double nt = b.clamp(t + d.dotProduct(p - b.point(t)) / dd);
        if (std::fabs(nt - t) <= 1e-15 * (1.0 + std::fabs(t)))
            return nt;
        t = nt;
    }
    return t;
}

// Parallel tangents at a meeting point: the curves either touch there or
// run together along a stretch, which counts as no intersection.
bool runsTogether(const ParamCurve& a, const ParamCurve& b, double s, double t, double tol)
{
    const Vector3d da = a.deriv(s), db = b.deriv(t);
    const double la = da.length(), lb = db.length();
    // A clear angle between the tangents means a true crossing. A vanishing derivative gives no
    // direction to compare, so it is not taken for an overlap either.
    if (la <= 1e-300 || lb <= 1e-300 || da.crossProduct(db).length() > 1e-6 * la * lb)
        return false;
    // Probes a thousandth of the range to either side. On a full circle of radius 10 that point
    // lies about 0.0002 off the tangent line, so with a point tolerance of 1e-6, and thus a limit
    // of 1e-5, the contact counts as a touch.
    const double h = 1e-3 * (a.t1 - a.t0);
    int together = 0, tried = 0;
    for (double step : {-h, h}) {
        const double sh = s + step;
        // At the end of an open curve only the side that exists is probed.
        if (!a.periodic && (sh < a.t0 || sh > a.t1))
            continue;
        ++tried;
        const Point3d q = a.point(a.clamp(sh));
        if (b.point(localClosest(b, t, q)).distanceTo(q) <= 10.0 * tol)
            ++together;
    }
    // Every probe made has to stay on b; leaving it on one side is enough to keep the meeting.
    return tried > 0 && together == tried;
}

Point3dArray intersectNumerically(const GeomPiece& pa, const GeomPiece& pb, const Tol& tol)
{
    // Curved pieces first, so that straight ones can be clipped around them.
    Extents3d boxA = pa.boundBlock(), boxB = pb.boundBlock();
    ParamCurve a, b;
    double dev = 0.0;
    // Reads dev at the time of the call, so it has its full width only after both chord deviations
    // are known. Chords can lie off their curves by dev, and a tighter margin could miss real
    // meetings.
    const auto margin = [&] { return 2.0 * dev + 10.0 * tol.equalPoint(); };
    const auto grown = [&](Extents3d box) {
        const double m = margin();
        // The first call stretches the box towards positive, the second towards negative: with m =
        // 1, a side from 0 to 4 becomes -1 to 5.
        return box.expandBy(Vector3d(m, m, m)).expandBy(Vector3d(-m, -m, -m));
    };
    // At most one of the two is straight, because pairs of exact shapes are handled by the caller.
    // The box used for clipping therefore belongs to a curved, bounded piece.
    const bool aStraight = std::holds_alternative<LinearEnt3d>(pa.shape());
    const bool bStraight = std::holds_alternative<LinearEnt3d>(pb.shape());
    if (!aStraight && !makeCurve(pa.shape(), boxB, a))
        return {};
    if (!bStraight && !makeCurve(pb.shape(), boxA, b))
        return {};
    dev = (aStraight ? 0.0 : a.chordDeviation()) + (bStraight ? 0.0 : b.chordDeviation());
    if (aStraight && !makeCurve(pa.shape(), grown(boxB), a))
        return {};
    if (bStraight && !makeCurve(pb.shape(), grown(boxA), b))
        return {};

    Point3dArray pa3, pb3;
    // Chord ends are evaluated once here, not again for each pair in the double loop.
    for (double s : a.samples)
        pa3.push_back(a.point(s));
    for (double t : b.samples)
        pb3.push_back(b.point(t));
    // Near a tangency many candidates settle within the tolerance a little
    // apart along the curves; they are one contact point, the closest kept.
    struct Meeting {
        Point3d point;
        double residual;
        bool tangent;
    };
    std::vector<Meeting> found;
    const Point3d lo = boxA.minPoint(), hi = boxA.maxPoint();
    // Near a tangency the gap grows with the square of the distance along the curves, so a gap
    // within tolerance spans a stretch of about its square root. A tolerance of 1e-6 and a box
    // diagonal of 99 give 0.1.
    const double contactSpread = 10.0 * std::sqrt(tol.equalPoint() * (1.0 + lo.distanceTo(hi)));
    const auto keep = [&](const Meeting& m) {
        for (Meeting& f : found) {
            const double apart = f.point.distanceTo(m.point);
            // The wide spread applies only when both meetings are tangent; two plain crossings
            // that lie close together stay separate.
            if (apart <= tol.equalPoint() || (m.tangent && f.tangent && apart <= contactSpread)) {
                if (m.residual < f.residual)
                    f = m;
                return;
            }
        }
        found.push_back(m);
    };
    const double near = margin();
    for (std::size_t i = 0; i + 1 < pa3.size(); ++i) {
        Extents3d ca;
        ca.addPoint(pa3[i]).addPoint(pa3[i + 1]);
        for (std::size_t j = 0; j + 1 < pb3.size(); ++j) {
            Extents3d cb;
            cb.addPoint(pb3[j]).addPoint(pb3[j + 1]);
            // The cheap box test removes distant chord pairs before the segment distance is
            // computed.
            if (!ca.intersects(cb, near))
                continue;
            double fs = 0.0, ft = 0.0;
            if (segmentDistance(pa3[i], pa3[i + 1], pb3[j], pb3[j + 1], fs, ft) > near)
                continue;
            // The fraction along a chord is only a first guess for the curve's parameter; refine
            // corrects it.
            double s = a.samples[i] + (a.samples[i + 1] - a.samples[i]) * fs;
            double t = b.samples[j] + (b.samples[j + 1] - b.samples[j]) * ft;
            // refine has to come first, since it moves s and t onto the meeting that runsTogether
            // then examines.
            if (!refine(a, b, s, t, tol.equalPoint()) || runsTogether(a, b, s, t, tol.equalPoint()))
                continue;
            const Vector3d da = a.deriv(s), db = b.deriv(t);
            // Looser than the limit in runsTogether, because parameters settled near a tangency
            // are slightly off and their tangents not quite parallel.
            const bool tangent = da.crossProduct(db).length() <= 1e-4 * da.length() * db.length();
            keep({a.point(s), a.point(s).distanceTo(b.point(t)), tangent});
        }
    }
    Point3dArray points;
    for (const Meeting& m : found)
        points.push_back(m.point);
    return points;
}

Matrix3d projectionOnto(const Plane& plane)
{
    // Removes the part along the normal and adds back the plane's own offset; this needs a normal
    // of unit length. For the plane z = 5, (2, 3, 9) goes to (2, 3, 0) and then to (2, 3, 5).
    const Vector3d n = plane.normal();
    const double nn[3] = {n.x, n.y, n.z};
    Matrix3d m;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            m.entry[r][c] = (r == c ? 1.0 : 0.0) - nn[r] * nn[c];
    m.setTranslation(n * plane.pointOnPlane().asVector().dotProduct(n));
    return m;
}

void appendDistinct(Point3dArray& points, const Point3dArray& more, const Tol& tol)
{
    // Compares against points added in this same call as well, so duplicates within `more` are
    // dropped too. The two arrays must be different objects, since appending can move the elements
    // being looped over.
    for (const Point3d& p : more)
        if (std::none_of(points.begin(), points.end(), [&](const Point3d& q) { return q.isEqualTo(p, tol); }))
            points.push_back(p);
}

} // namespace

bool GeomPiece::isDegenerate() const
{
    return std::visit(Overload{[](const LinearEnt3d& l) { return l.isDegenerate(); },
                               [](const CircArc3d& a) { return a.isDegenerate(); },
                               [](const EllipArc3d& e) { return e.isDegenerate(); },
                               [](const NurbCurve3d& s) { return !s.isValid(); }},
                      shape_);
}

bool GeomPiece::isBounded() const
{
    // Only a straight piece can be unbounded; the other shapes count as bounded.
    const auto* line = std::get_if<LinearEnt3d>(&shape_);
    return !line || line->paramInterval().isBounded();
}

Extents3d GeomPiece::boundBlock() const
{
    return std::visit(Overload{[](const LinearEnt3d& l) {
                                   Extents3d e;
                                   if (l.paramInterval().isBounded())
                                       e.addPoint(l.evalPoint(l.paramInterval().lowerBound()))
                                           .addPoint(l.evalPoint(l.paramInterval().upperBound()));
                                   return e;
                               },
                               [](const auto& curve) { return curve.boundBlock(); }},
                      shape_);
}

Point3d GeomPiece::closestPointTo(const Point3d& p) const
{
    return std::visit(
        Overload{[&](const EllipArc3d& e) {
                     // paramOf gives the starting parameter, and the polishing is handed the
                     // curve's own range along with it.
                     return e.evalPoint(curvesupport::polishClosestParam(
                         [&](double t) { return e.evalPoint(t); }, [&](double t) { return e.firstDeriv(t); },
                         e.paramOf(p), e.startAng(), e.endAng(), p));
                 },
                 [&](const NurbCurve3d& s) {
                     return s.evalPoint(curvesupport::polishClosestParam(
                         [&](double t) { return s.evalPoint(t); }, [&](double t) { return s.firstDeriv(t); },
                         s.paramOf(p), s.startParam(), s.endParam(), p));
                 },
                 [&](const auto& curve) { return curve.closestPointTo(p); }},
        shape_);
}

bool GeomPiece::closestPointTo(const GeomPieceArray& pieces, const Point3d& p, Point3d& closest)
{
    // A negative value means that no piece has been measured yet; with an empty list `closest` is
    // left untouched. The strict comparison below keeps the first of equally near pieces.
    double best = -1.0;
    for (const GeomPiece& piece : pieces) {
        const Point3d q = piece.closestPointTo(p);
        const double d = q.distanceTo(p);
        if (best < 0.0 || d < best) {
            best = d;
            closest = q;
        }
    }
    return !(best < 0.0);
}

GeomPiece& GeomPiece::transformBy(const Matrix3d& m)
{
    if (auto* arc = std::get_if<CircArc3d>(&shape_)) {
        // The images of the arc's two axes show whether it stays circular: they must remain
        // equally long and perpendicular. Doubling x alone gives lengths 2 and 1, so the arc turns
        // elliptical.
        const Vector3d u = m * arc->refVec(), v = m * arc->normal().crossProduct(arc->refVec());
        const double lu = u.length(), lv = v.length();
        const bool conformal = std::fabs(lu - lv) <= 1e-12 * (lu + lv) && std::fabs(u.dotProduct(v)) <= 1e-12 * lu * lv;
        if (!conformal) {
            // Restates the circle as an ellipse with two equal radii, which can then take the
            // distortion.
            EllipArc3d e(arc->center(), arc->refVec(), arc->normal().crossProduct(arc->refVec()), arc->radius(),
                         arc->radius(), arc->startAng(), arc->endAng());
            // The assignment replaces the arc that `arc` points to, so the pointer must not be
            // used after it.
            shape_ = e.transformBy(m);
            return *this;
        }
    }
    std::visit([&](auto& curve) { curve.transformBy(m); }, shape_);
    return *this;
}

GeomPiece GeomPiece::projectedOnto(const Plane& plane) const
{
    GeomPiece copy = *this;
    return copy.transformBy(projectionOnto(plane));
}

Point3d GeomPiece::liftFrom(const GeomPiece& projected, const Point3d& p, const Vector3d& direction) const
{
    return std::visit(
        Overload{
            [&](const LinearEnt3d& l) {
                // The point of the piece nearest to the line through p along the direction.
                const Vector3d d = l.directionVector(), w = l.pointOnLine() - p;
                const Vector3d e = direction.normal();
                const double a = d.dotProduct(d), b = d.dotProduct(e), denom = a - b * b;
                // A piece that runs along the direction projects to a single point, so any of its
                // points would fit; the one nearest p is taken.
                if (denom <= 1e-12 * a)
                    return l.closestPointTo(p);
                // For a line from the origin along (1, 0, 1), direction z and p = (3, 0, 0), a is
                // 2, b is 1 and t is 3, giving (3, 0, 3).
                const double t = (b * e.dotProduct(w) - d.dotProduct(w)) / denom;
                return l.evalPoint(l.paramInterval().clamp(t));
            },
            [&](const NurbCurve3d& s) {
                // Projection keeps a spline's parameters.
                const auto* flat = std::get_if<NurbCurve3d>(&projected.shape_);
                // A parameter found on the flat spline can therefore be evaluated directly on this
                // one.
                return flat ? s.evalPoint(flat->paramOf(p)) : s.closestPointTo(p);
            },
            [&](const auto& planar) {
                const Plane own(planar.center(), planar.normal());
                Point3d onPlane;
                // Cuts the arc's own plane with the line through p. When the plane is seen edge-on
                // there is no single cut, so the point nearest p is used.
                if (std::fabs(planar.normal().normal().dotProduct(direction.normal())) > 1e-9 &&
                    own.intersectWith(p, direction, onPlane))
                    return planar.closestPointTo(onPlane);
                return planar.closestPointTo(p);
            },
        },
        shape_);
}

Point3dArray GeomPiece::intersect(const GeomPiece& a, const GeomPiece& b, const Tol& tol)
{
    if (a.isDegenerate() || b.isDegenerate())
        return {};
    if (isExact(a.shape_) && isExact(b.shape_))
        return std::visit(
            [&](const auto& x, const auto& y) -> Point3dArray {
                using X = std::decay_t<decltype(x)>;
                using Y = std::decay_t<decltype(y)>;
                // std::visit compiles this for all sixteen shape pairs, so the call must be
                // discarded at compile time for those other than lines and circular arcs. The
                // empty branch is not reached at run time, thanks to the isExact test.
                if constexpr ((std::is_same_v<X, LinearEnt3d> || std::is_same_v<X, CircArc3d>) &&
                              (std::is_same_v<Y, LinearEnt3d> || std::is_same_v<Y, CircArc3d>))
                    return CurveCurveIntersector3d::intersect(x, y, Extend::none, tol);
                else
                    return {};
            },
            a.shape_, b.shape_);
    return intersectNumerically(a, b, tol);
}

Point3dArray GeomPiece::intersect(const GeomPieceArray& a, const GeomPieceArray& b, const Tol& tol)
{
    // Boxes of the second list are computed once, as each is compared with every piece of the
    // first.
    std::vector<Extents3d> boxesB;
    for (const GeomPiece& piece : b)
        boxesB.push_back(piece.boundBlock());
    Point3dArray points;
    for (const GeomPiece& pa : a) {
        const Extents3d boxA = pa.boundBlock();
        for (std::size_t j = 0; j < b.size(); ++j) {
            // An unbounded piece has an empty box that would match nothing, so the box test
            // applies only when both are bounded.
            if (pa.isBounded() && b[j].isBounded() && !boxA.intersects(boxesB[j], tol.equalPoint()))
                continue;
            appendDistinct(points, intersect(pa, b[j], tol), tol);
        }
    }
    return points;
}

Point3dArray GeomPiece::intersectProjected(const GeomPieceArray& a, const GeomPieceArray& b, const Plane& plane,
                                           const Tol& tol)
{
    // Flattened once and reused for each piece of the first list.
    GeomPieceArray flatB;
    for (const GeomPiece& piece : b)
        flatB.push_back(piece.projectedOnto(plane));
    // Piece by piece of the first list, so each meeting lifts back onto the
    // piece it was found on.
    Point3dArray points;
    for (const GeomPiece& piece : a) {
        const GeomPiece flat = piece.projectedOnto(plane);
        Point3dArray lifted;
        for (const Point3d& p : intersect(GeomPieceArray{flat}, flatB, tol))
            lifted.push_back(piece.liftFrom(flat, p, plane.normal()));
        // Duplicates are judged after lifting, so two pieces that cross the same spot in
        // projection at different heights both keep their point.
        appendDistinct(points, lifted, tol);
    }
    return points;
}

} // namespace cad
