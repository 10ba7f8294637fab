/*
 * Implements a boundary edge that holds one of four shapes: a line, a circular arc, an ellipse arc
 * or a spline. Lines and arcs are 2D types, while ellipses and splines are 3D types read back
 * through flat(), which drops z. Sampling turns a shape into points, and the bulge and comparison
 * methods fall back on it for ellipses and splines. The drawing filer stores the shape's own
 * fields, whereas the DXF form uses degrees, with arc angles converted by arcToFile() and
 * arcFromFile(). Each reader appends at most one finished edge to the caller's list.
 */
#include "host/database/entities/BoundaryEdge.h"

#include "host/database/entities/DxfGroupCursor.h"
#include "host/database/entities/ReadCounted.h"
#include "host/filer/DwgFiler.h"
#include "host/filer/DxfFiler.h"

#include "host/geometry/CurveMath.h"
#include "host/geometry/Matrix2d.h"
#include "host/geometry/Matrix3d.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace cad {

namespace {

constexpr int kMaxSamples = 100000;

Point2d flat(const Point3d& p) { return Point2d(p.x, p.y); }
Point2d flat(const Point2d& p) { return p; }

// Splits [t0, t1] until every chord is within the deviation of the curve;
// appends the points after t0.
void refine(const std::function<Point3d(double)>& eval, double t0, const Point3d& p0, double t1, const Point3d& p1,
            double deviation, int depth, Point2dArray& out)
{
    // Only the middle of the parameter range is tested, so an S-shaped span whose middle lies on
    // its chord would pass as straight; sampleCurve() counters this by starting from several
    // pieces. The depth of 20 given there limits one piece to 2^20 chords.
    const double tm = (t0 + t1) / 2;
    const Point3d pm = eval(tm);
    const Point3d chordMid = p0 + (p1 - p0) * 0.5;
    if (depth > 0 && out.size() < kMaxSamples && pm.distanceTo(chordMid) > deviation) {
        refine(eval, t0, p0, tm, pm, deviation, depth - 1, out);
        refine(eval, tm, pm, t1, p1, deviation, depth - 1, out);
        return;
    }
    // Only the far end is added, since the near end came from the span before; taking the first
    // half before the second keeps the points in curve order.
    out.push_back(flat(p1));
}

// Samples a curve from t0 to t1: `pieces` equal steps first, so that no
// bend is missed, each refined as far as needed.
Point2dArray sampleCurve(const std::function<Point3d(double)>& eval, double t0, double t1, int pieces,
                         double deviation)
{
    Point2dArray out{flat(eval(t0))};
    // The floor keeps a deviation of 0 from splitting on rounding noise down to the full depth.
    const double tol = std::max(deviation, 1e-12);
    Point3d prev = eval(t0);
    for (int i = 1; i <= pieces; ++i) {
        const double t = t0 + (t1 - t0) * i / pieces;
        const Point3d p = eval(t);
        refine(eval, t0 + (t1 - t0) * (i - 1) / pieces, prev, t, p, tol, 20, out);
        prev = p;
    }
    return out;
}

// Segments for an arc of this radius and sweep within the deviation.
int arcSegments(double radius, double sweep, double deviation)
{
    // Here the formula below fails: a deviation of 0 would give a step of 0, and one above twice
    // the radius has no arc cosine. Quarter turns are used instead, so a full circle gets 4
    // segments.
    if (radius <= deviation || deviation <= 0.0)
        return std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / (kPi / 2))));
    // A chord spanning this angle lies off the arc by exactly the deviation at its middle. Radius
    // 10 and deviation 0.1 give a step of about 0.283, so a full circle takes 23 segments.
    const double step = 2.0 * std::acos(1.0 - deviation / radius);
    return std::clamp(static_cast<int>(std::ceil(std::fabs(sweep) / step)), 1, kMaxSamples);
}

Matrix3d lift(const Matrix2d& m)
{
    Matrix3d out;
    out.entry[0][0] = m.entry[0][0];
    out.entry[0][1] = m.entry[0][1];
    out.entry[1][0] = m.entry[1][0];
    out.entry[1][1] = m.entry[1][1];
    out.entry[0][3] = m.entry[0][2];
    out.entry[1][3] = m.entry[1][2];
    return out;
}

} // namespace

Point2d BoundaryEdge::startPoint() const
{
    return std::visit([](const auto& c) { return flat(c.startPoint()); }, shape_);
}

Point2d BoundaryEdge::endPoint() const
{
    return std::visit([](const auto& c) { return flat(c.endPoint()); }, shape_);
}

bool BoundaryEdge::isClosed() const
{
    if (const CircArc2d* a = arc())
        return a->isClosed();
    if (const EllipArc3d* e = ellipse())
        return e->isClosed();
    if (const NurbCurve3d* s = spline())
        return s->isClosed();
    return false;
}

double BoundaryEdge::length() const
{
    return std::visit([](const auto& c) { return c.length(); }, shape_);
}

// Both ends are included, so there are at least two points, and a closed edge ends on its first
// point again. A line ignores the deviation.
Point2dArray BoundaryEdge::samplePoints(double deviation) const
{
    if (const LineSeg2d* l = line())
        return {l->startPoint(), l->endPoint()};
    if (const CircArc2d* a = arc()) {
        const int n = arcSegments(a->radius(), a->sweep(), deviation);
        Point2dArray out;
        for (int i = 0; i <= n; ++i)
            out.push_back(a->evalPoint(a->startAng() + a->sweep() * i / n));
        return out;
    }
    if (const EllipArc3d* e = ellipse()) {
        const int n = arcSegments(e->majorRadius(), e->endAng() - e->startAng(), deviation);
        return sampleCurve([e](double t) { return e->evalPoint(t); }, e->startAng(), e->endAng(), n, deviation);
    }
    const NurbCurve3d* s = spline();
    // Two pieces per control point, at least 4: a spline with 7 control points starts from 14.
    const int pieces = std::max(4, static_cast<int>(s->controlPoints().size()) * 2);
    return sampleCurve([s](double t) { return s->evalPoint(t); }, s->startParam(), s->endParam(), pieces, deviation);
}

// The last point of the edge is left out because the next edge of the loop starts there; points
// and bulges grow by the same number.
void BoundaryEdge::appendBulgeVertices(Point2dArray& points, DoubleArray& bulges, double deviation) const
{
    if (const LineSeg2d* l = line()) {
        points.push_back(l->startPoint());
        bulges.push_back(0.0);
        return;
    }
    // The 1e-9 taken off below keeps a half turn that rounding made slightly too long from
    // becoming two segments.
    if (const CircArc2d* a = arc()) {
        // Half turns at most per segment, so that a full circle keeps two.
        const int n = std::max(1, static_cast<int>(std::ceil(a->sweep() / kPi - 1e-9)));
        // A bulge is the tangent of a quarter of the segment's angle, negative when clockwise. A
        // full circle has n = 2 and bulges of tan(pi / 4) = 1; a sweep of 1.5 pi also gives 2
        // segments, each with tan(3 pi / 16), about 0.668.
        const double b = std::tan(a->sweep() / n / 4.0) * (a->isClockWise() ? -1.0 : 1.0);
        for (int i = 0; i < n; ++i) {
            points.push_back(a->evalPoint(a->startAng() + a->sweep() * i / n));
            bulges.push_back(b);
        }
        return;
    }
    const Point2dArray samples = samplePoints(deviation);
    points.insert(points.end(), samples.begin(), samples.end() - 1);
    bulges.insert(bulges.end(), samples.size() - 1, 0.0);
}

Extents2d BoundaryEdge::boundBlock() const
{
    if (const LineSeg2d* l = line())
        return Extents2d().addPoint(l->startPoint()).addPoint(l->endPoint());
    if (const CircArc2d* a = arc())
        return a->boundBlock();
    const Extents3d e = ellipse() ? ellipse()->boundBlock() : spline()->boundBlock();
    return Extents2d(flat(e.minPoint()), flat(e.maxPoint()));
}

BoundaryEdge& BoundaryEdge::reverse()
{
    if (LineSeg2d* l = std::get_if<LineSeg2d>(&shape_)) {
        l->reverse();
    } else if (CircArc2d* a = std::get_if<CircArc2d>(&shape_)) {
        a->reverse();
    } else if (EllipArc3d* e = std::get_if<EllipArc3d>(&shape_)) {
        // The same points run backwards: t -> -t with the minor axis flipped.
        *e = EllipArc3d(e->center(), e->majorAxis(), -e->minorAxis(), e->majorRadius(), e->minorRadius(),
                        -e->endAng(), -e->startAng());
    } else if (NurbCurve3d* s = std::get_if<NurbCurve3d>(&shape_)) {
        DoubleArray knots;
        // Each knot k becomes sum - k, which keeps the parameter range and the rising order: 0 0 0
        // 1 3 3 3 becomes 0 0 0 2 3 3 3.
        const double sum = s->knots().front() + s->knots().back();
        for (auto it = s->knots().rbegin(); it != s->knots().rend(); ++it)
            knots.push_back(sum - *it);
        Point3dArray cps(s->controlPoints().rbegin(), s->controlPoints().rend());
        DoubleArray weights(s->weights().rbegin(), s->weights().rend());
        *s = NurbCurve3d(s->degree(), knots, cps, weights);
    }
    return *this;
}

Status BoundaryEdge::transformBy(const Matrix2d& m)
{
    if (LineSeg2d* l = std::get_if<LineSeg2d>(&shape_)) {
        *l = LineSeg2d(m * l->startPoint(), m * l->endPoint());
    } else if (CircArc2d* a = std::get_if<CircArc2d>(&shape_)) {
        // A non-uniform scale would make an ellipse of the arc, which this shape cannot hold, so
        // the arc is left unchanged and the call fails. The other shapes take the matrix as it is.
        if (!m.isUniScaledOrtho())
            return Status::cannotScaleNonUniformly;
        a->transformBy(m);
    } else if (EllipArc3d* e = std::get_if<EllipArc3d>(&shape_)) {
        e->transformBy(lift(m));
    } else if (NurbCurve3d* s = std::get_if<NurbCurve3d>(&shape_)) {
        s->transformBy(lift(m));
    }
    return Status::ok;
}

bool BoundaryEdge::isEqualTo(const BoundaryEdge& other, const Tol& tol) const
{
    // Direction counts: an open edge and its reverse differ, because start is compared with start
    // and end with end.
    if (type() != other.type() || !startPoint().isEqualTo(other.startPoint(), tol) ||
        !endPoint().isEqualTo(other.endPoint(), tol))
        return false;
    if (const CircArc2d* a = arc()) {
        const CircArc2d* b = other.arc();
        return a->center().isEqualTo(b->center(), tol) && std::fabs(a->radius() - b->radius()) <= tol.equalPoint() &&
               a->isClockWise() == b->isClockWise() && std::fabs(a->sweep() - b->sweep()) <= tol.equalVector();
    }
    if (type() == Type::line)
        return true;
    // Curves: compare a few points along them.
    const Point2dArray p = samplePoints(1e20), q = other.samplePoints(1e20);
    // The huge deviation turns refinement off, leaving one step per quarter turn of an ellipse and
    // the first pieces of a spline. The sizes must be compared first, as std::equal would
    // otherwise read past the end of a shorter second list.
    return p.size() == q.size() &&
           std::equal(p.begin(), p.end(), q.begin(), [&](const Point2d& x, const Point2d& y) {
               return x.isEqualTo(y, tol);
           });
}

CircArc2d BoundaryEdge::arcFromFile(const Point2d& center, double radius, double startAngle, double endAngle,
                                    bool counterclockwise)
{
    // Any angle a file gives is taken modulo whole turns: stepping by turns
    // never ends on a huge one, and a huge start would swallow the sweep
    // added to it.
    const double start = std::fabs(startAngle) <= kTwoPi ? startAngle : curvemath::normalizeAngle(startAngle);
    // The sweep is taken from the angles as given, not from the normalized start, and the end is
    // then start plus sweep, so it may exceed a full turn.
    const double sweep = curvemath::sweepOf(startAngle, endAngle);
    return CircArc2d(center, radius, start, start + sweep, Vector2d::kXAxis, !counterclockwise);
}

void BoundaryEdge::arcToFile(const CircArc2d& arc, double& startAngle, double& endAngle, bool& counterclockwise)
{
    counterclockwise = !arc.isClockWise();
    const double ref = arc.refVec().angle();
    // Takes the angle from the reference direction to the x axis. With the reference at 90 degrees
    // and a start of 0, a counterclockwise arc starts at 90; a clockwise one, whose angles grow
    // the other way, starts at -90, which becomes 270 below.
    double start = arc.startAng() + (counterclockwise ? ref : -ref);
    start = std::fmod(start, kTwoPi);
    if (start < 0.0)
        start += kTwoPi;
    startAngle = start;
    // The end is not wrapped, so a full circle keeps a whole turn between its angles: start 270
    // and sweep 180 give 450.
    endAngle = start + arc.sweep();
}

} // namespace cad

namespace cad {

namespace {

// Bounds for counts read from files.
constexpr std::int32_t kMaxSplinePoints = 1 << 20;

void writeValue(DwgFiler* f, double v) { f->writeDouble(v); }
void writeValue(DwgFiler* f, const Point3d& p) { f->writePoint3d(p); }
void readValue(DwgFiler* f, double& v) { f->readDouble(&v); }
void readValue(DwgFiler* f, Point3d& p) { f->readPoint3d(&p); }

// A list of numbers or points: its count, then each value.
template <class T>
void writeList(DwgFiler* f, const std::vector<T>& values)
{
    f->writeInt32(static_cast<std::int32_t>(values.size()));
    for (const T& v : values)
        writeValue(f, v);
}

// Replaces what the list held. The count from the file goes through readCounted() with a limit of
// 2^20 values.
template <class T>
Status readList(DwgFiler* f, std::vector<T>& values)
{
    values.clear();
    const auto readOne = [&] {
        T v{};
        readValue(f, v);
        values.push_back(v);
    };
    return readCounted(f, readOne, kMaxSplinePoints);
}

Point3dArray lifted(const Point2dArray& pts)
{
    Point3dArray out;
    for (const Point2d& p : pts)
        out.emplace_back(p);
    return out;
}

Point2dArray flattened(const Point3dArray& pts)
{
    Point2dArray out;
    for (const Point3d& p : pts)
        out.push_back(flat(p));
    return out;
}

Point2d point2d(const TypedValue& v) { return flat(v.asPoint()); }

} // namespace

BoundaryEdge::BoundaryEdge(const NurbCurve3d& spline) : shape_(spline)
{
    if (spline.hasFitData()) {
        fitPoints_ = flattened(spline.fitPoints());
        startTangent_ = spline.startTangent().convert2d();
        endTangent_ = spline.endTangent().convert2d();
    }
}

void BoundaryEdge::setFitData(const Point2dArray& points, const Vector2d& startTangent, const Vector2d& endTangent)
{
    fitPoints_ = points;
    startTangent_ = startTangent;
    endTangent_ = endTangent;
}

// The type byte comes first since dwgIn() picks the fields by it, and the field order must match
// there exactly. Spline lists are written even when empty, as a count of 0, because the reader
// expects all four.
void BoundaryEdge::dwgOut(DwgFiler* f) const
{
    f->writeUInt8(static_cast<std::uint8_t>(type()));
    if (const LineSeg2d* l = line()) {
        f->writePoint2d(l->startPoint());
        f->writePoint2d(l->endPoint());
    } else if (const CircArc2d* a = arc()) {
        f->writePoint2d(a->center());
        f->writeDouble(a->radius());
        f->writeDouble(a->startAng());
        f->writeDouble(a->endAng());
        f->writeVector2d(a->refVec());
        f->writeBool(a->isClockWise());
    } else if (const EllipArc3d* e = ellipse()) {
        f->writePoint3d(e->center());
        f->writeVector3d(e->majorAxis());
        f->writeVector3d(e->minorAxis());
        f->writeDouble(e->majorRadius());
        f->writeDouble(e->minorRadius());
        f->writeDouble(e->startAng());
        f->writeDouble(e->endAng());
    } else if (const NurbCurve3d* s = spline()) {
        f->writeInt32(s->degree());
        writeList(f, s->knots());
        writeList(f, s->controlPoints());
        writeList(f, s->weights());
        writeList(f, lifted(fitPoints_));
        f->writeVector2d(startTangent_);
        f->writeVector2d(endTangent_);
    }
}

Status BoundaryEdge::dwgIn(DwgFiler* f, std::vector<BoundaryEdge>& edges)
{
    std::uint8_t type = 0;
    if (f->readUInt8(&type) != Status::ok)
        return f->filerStatus();
    switch (static_cast<Type>(type)) {
    case Type::line: {
        Point2d a, b;
        f->readPoint2d(&a);
        f->readPoint2d(&b);
        // The reads above are not checked one by one: the filer's status is tested once, before an
        // edge is built from the values.
        if (f->filerStatus() == Status::ok)
            edges.emplace_back(LineSeg2d(a, b));
        break;
    }
    case Type::circularArc: {
        Point2d c;
        double r = 0, s = 0, e = 0;
        Vector2d ref;
        bool cw = false;
        f->readPoint2d(&c);
        f->readDouble(&r);
        f->readDouble(&s);
        f->readDouble(&e);
        f->readVector2d(&ref);
        f->readBool(&cw);
        if (f->filerStatus() == Status::ok)
            edges.emplace_back(CircArc2d(c, r, s, e, ref, cw));
        break;
    }
    case Type::ellipticalArc: {
        Point3d c;
        Vector3d major, minor;
        double a = 0, b = 0, s = 0, e = 0;
        f->readPoint3d(&c);
        f->readVector3d(&major);
        f->readVector3d(&minor);
        f->readDouble(&a);
        f->readDouble(&b);
        f->readDouble(&s);
        f->readDouble(&e);
        if (f->filerStatus() == Status::ok)
            edges.emplace_back(EllipArc3d(c, major, minor, a, b, s, e));
        break;
    }
    case Type::spline: {
        std::int32_t degree = 0;
        DoubleArray knots, weights;
        Point3dArray cps, fit;
        Vector2d t0, t1;
        f->readInt32(&degree);
        // The lists are read in the order written, stopping at the first failure. If a list fails
        // while the filer itself still reports ok, the result is invalidInput, so the caller does
        // not take the missing edge for a success.
        if (readList(f, knots) != Status::ok || readList(f, cps) != Status::ok || readList(f, weights) != Status::ok ||
            readList(f, fit) != Status::ok)
            return f->filerStatus() == Status::ok ? Status::invalidInput : f->filerStatus();
        f->readVector2d(&t0);
        f->readVector2d(&t1);
        if (f->filerStatus() != Status::ok)
            break;
        BoundaryEdge edge{NurbCurve3d(degree, knots, cps, weights)};
        edge.setFitData(flattened(fit), t0, t1);
        edges.push_back(std::move(edge));
        break;
    }
    default: return Status::invalidInput;
    }
    return f->filerStatus();
}

void BoundaryEdge::dxfOut(DxfFiler* f) const
{
    f->writeInt16(72, static_cast<std::int16_t>(type()));
    if (const LineSeg2d* l = line()) {
        f->writePoint2d(10, l->startPoint());
        f->writePoint2d(11, l->endPoint());
    } else if (const CircArc2d* a = arc()) {
        double s = 0, e = 0;
        bool ccw = true;
        arcToFile(*a, s, e, ccw);
        f->writePoint2d(10, a->center());
        f->writeDouble(40, a->radius());
        f->writeDouble(50, s * kDegreesPerRadian);
        f->writeDouble(51, e * kDegreesPerRadian);
        f->writeInt16(73, ccw ? 1 : 0);
    } else if (const EllipArc3d* el = ellipse()) {
        const Vector3d major = el->majorAxis() * el->majorRadius();
        // The start is brought into 0 to 360 degrees and the end moves with it: -90 to 90 is
        // written as 270 and 450.
        double start = std::fmod(el->startAng(), kTwoPi);
        if (start < 0.0)
            start += kTwoPi;
        f->writePoint2d(10, flat(el->center()));
        f->writePoint2d(11, Point2d(major.x, major.y));
        f->writeDouble(40, el->radiusRatio());
        f->writeDouble(50, start * kDegreesPerRadian);
        f->writeDouble(51, (start + el->endAng() - el->startAng()) * kDegreesPerRadian);
        f->writeInt16(73, el->normal().z >= 0.0 ? 1 : 0);
    } else if (const NurbCurve3d* s = spline()) {
        f->writeInt32(94, s->degree());
        f->writeInt16(73, s->isRational() ? 1 : 0);
        f->writeInt16(74, 0);
        f->writeInt32(95, static_cast<std::int32_t>(s->knots().size()));
        f->writeInt32(96, static_cast<std::int32_t>(s->controlPoints().size()));
        for (double k : s->knots())
            f->writeDouble(40, k);
        for (std::size_t i = 0; i < s->controlPoints().size(); ++i) {
            f->writePoint2d(10, flat(s->controlPoints()[i]));
            if (s->isRational())
                f->writeDouble(42, s->weights()[i]);
        }
    }
}

Status BoundaryEdge::dxfIn(DxfGroupCursor& g, std::vector<BoundaryEdge>& edges)
{
    TypedValue v;
    if (!g.take(72, v))
        return Status::badDxfSequence;
    const auto type = static_cast<Type>(v.asInt());
    // The values of one edge, by code; repeated codes (knots, control
    // points, weights, fit points) in order.
    std::vector<TypedValue> values;
    const auto ofEdge = [](int code) {
        switch (code) {
        case 10: case 11: case 40: case 42: case 50: case 51: case 73: case 74: case 94: case 95: case 96:
            return true;
        default: return false;
        }
    };
    // Stops at the first code that is not an edge value, such as the 72 of the next edge or the 97
    // after a spline.
    while (ofEdge(g.peekCode()))
        values.push_back(g.next());
    // Gives the first value with the code, or the fallback when the file has none; a missing 73,
    // for instance, means counterclockwise.
    const auto first = [&](int code, TypedValue fallback = {}) {
        for (const TypedValue& x : values)
            if (x.code() == code)
                return x;
        return fallback;
    };
    switch (type) {
    case Type::line: edges.emplace_back(LineSeg2d(point2d(first(10)), point2d(first(11)))); break;
    case Type::circularArc:
        edges.emplace_back(arcFromFile(point2d(first(10)), first(40).asReal(), first(50).asReal() / kDegreesPerRadian,
                                       first(51).asReal() / kDegreesPerRadian, first(73, {73, 1}).asInt() != 0));
        break;
    case Type::ellipticalArc: {
        const Point2d c = point2d(first(10));
        const Point2d m = point2d(first(11));
        const Vector3d major(m.x, m.y, 0.0);
        const double a = major.length();
        if (a <= kNoDirection)
            return Status::degenerateGeometry;
        const bool ccw = first(73, {73, 1}).asInt() != 0;
        // The minor axis is a quarter turn from the major one, flipped when clockwise: a major
        // axis along +x gives +y or -y.
        const Vector3d minor = Vector3d::kZAxis.crossProduct(major / a) * (ccw ? 1.0 : -1.0);
        // Borrowed only for its angle handling, so center and radius do not matter. It is
        // counterclockwise in either case because the minor axis already holds the direction.
        const CircArc2d angles = arcFromFile(c, 1.0, first(50).asReal() / kDegreesPerRadian, first(51).asReal() / kDegreesPerRadian, true);
        edges.emplace_back(EllipArc3d(Point3d(c), major / a, minor, a, a * first(40, {40, 1.0}).asReal(),
                                      angles.startAng(), angles.endAng()));
        break;
    }
    case Type::spline: {
        DoubleArray knots, weights;
        Point3dArray cps;
        // Code 40 means a knot here, though it is a radius for an arc and the axis ratio for an
        // ellipse. The lists take their lengths from the values present, not from the counts in 95
        // and 96.
        for (const TypedValue& x : values) {
            if (x.code() == 40)
                knots.push_back(x.asReal());
            else if (x.code() == 10)
                cps.emplace_back(point2d(x));
            else if (x.code() == 42)
                weights.push_back(x.asReal());
        }
        // Weights that do not pair up one to one with the control points are dropped, which leaves
        // a non-rational spline.
        if (weights.size() != cps.size())
            weights.clear();
        BoundaryEdge edge{NurbCurve3d(first(94).asInt32(), knots, cps, weights)};
        // Fit data (97 count, 11 points, 12 and 13 tangents) when a 97 is
        // followed by fit points rather than boundary object handles.
        if (g.peekCode() == 97) {
            // The 97 has to be taken to see the code behind it; if no fit data follows, unread()
            // below puts it back for whoever reads on.
            g.next();
            if (g.peekCode() == 11 || g.peekCode() == 12) {
                Point2dArray fit;
                Vector2d t0, t1;
                while (g.peekCode() == 11 || g.peekCode() == 12 || g.peekCode() == 13) {
                    const TypedValue x = g.next();
                    const Point2d p = point2d(x);
                    if (x.code() == 11)
                        fit.push_back(p);
                    else
                        (x.code() == 12 ? t0 : t1) = p.asVector();
                }
                edge.setFitData(fit, t0, t1);
            } else {
                g.unread();
            }
        }
        edges.push_back(std::move(edge));
        break;
    }
    default: return Status::badDxfSequence;
    }
    return Status::ok;
}

} // namespace cad
