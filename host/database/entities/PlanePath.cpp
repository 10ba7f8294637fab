/*
 * Does the geometry behind a plane polyline: cutting it into pieces, moving it sideways,
 * prolonging its ends, turning it round, transforming it and measuring its area. A segment is
 * straight or an arc; isArc decides, and arcOf then turns two end points and a bulge into a
 * center, a radius and a signed sweep. Cutting and prolonging scale that sweep and convert it back
 * to a bulge, while offsetting moves each segment on its own and then joins neighbours. Segment i
 * starts at vertex i, which holds its bulge and widths, so moving a vertex affects the segments on
 * both sides of it.
 */
#include "host/database/entities/PlanePath.h"

#include "host/geometry/AreaProperties2d.h"
#include "host/geometry/CircArc2d.h"
#include "host/geometry/CurveCurveIntersector2d.h"
#include "host/geometry/Line2d.h"
#include "host/geometry/Matrix2d.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace cad {

namespace {

// Bulges smaller than this draw as straight segments.
constexpr double kStraightBulge = 1e-10;
// Parameters closer than this to a vertex or to each other are one.
constexpr double kPathParamEps = 1e-10;

struct ArcGeom {
    Point2d center;
    double radius = 0.0;
    double sweep = 0.0; // signed: positive counterclockwise
};

// Divides by the chord length and by the bulge, so callers test isArc first. From (0,0) to (2,0)
// with bulge 0.5 the center lies 0.75 to the left at (1,0.75), the radius is 1.25. A negative
// bulge puts the center on the right, and beyond a half circle it changes sides.
ArcGeom arcOf(const Point2d& a, const Point2d& b, double bulge)
{
    const Vector2d c = b - a;
    const double len = c.length();
    const Vector2d left(-c.y / len, c.x / len);
    ArcGeom g;
    g.center = a + c * 0.5 + left * (len * (1.0 - bulge * bulge) / (4.0 * bulge));
    g.radius = len * (1.0 + bulge * bulge) / (4.0 * std::fabs(bulge));
    g.sweep = 4.0 * std::atan(bulge);
    return g;
}

Point2d rotateAbout(const Point2d& p, const Point2d& c, double angle)
{
    const Vector2d v = p - c;
    const double cs = std::cos(angle), sn = std::sin(angle);
    return c + Vector2d(v.x * cs - v.y * sn, v.x * sn + v.y * cs);
}

// Angle from u to v, counterclockwise positive, in (-pi, pi].
double turnAngle(const Vector2d& u, const Vector2d& v) { return std::atan2(u.crossProduct(v), u.dotProduct(v)); }

// A bulge is the tangent of a quarter of the sweep, so the angle is scaled, not the bulge. Half of
// a semicircle (bulge 1) has bulge tan(pi / 8), about 0.414. Fractions above 1 prolong the arc.
double partialBulge(double bulge, double fraction) { return std::tan(std::atan(bulge) * fraction); }

double lerp(double a, double b, double f) { return a + (b - a) * f; }

// A segment of an offset path before its corners are joined.
struct OffsetSeg {
    bool arc = false;
    Point2d a, b;
    Point2d center;
    double radius = 0.0;
    double sweep = 0.0; // of the original arc; its sign is the direction
    Point2d corner;     // the original end point, where the next segment joins
    double startWidth = 0.0, endWidth = 0.0;
};

// The full line or circle of an offset segment.
Point2dArray meetings(const OffsetSeg& s, const OffsetSeg& t)
{
    // Both shapes are built for either segment and the arc flags pick the pair that applies.
    // Extending both sides also finds meetings beyond the segment ends, so a corner can be
    // lengthened as well as trimmed.
    const Line2d ls(s.a, s.b - s.a), lt(t.a, t.b - t.a);
    const CircArc2d cs(s.center, s.radius), ct(t.center, t.radius);
    if (!s.arc && !t.arc)
        return CurveCurveIntersector2d::intersect(ls, lt, Extend::both);
    if (!s.arc)
        return CurveCurveIntersector2d::intersect(ls, ct, Extend::both);
    if (!t.arc)
        return CurveCurveIntersector2d::intersect(cs, lt, Extend::both);
    return CurveCurveIntersector2d::intersect(cs, ct, Extend::both);
}

// Brings the end of s and the start of t together; an arc about the corner
// when their line or circle do not meet.
std::optional<OffsetSeg> join(OffsetSeg& s, OffsetSeg& t)
{
    // The tolerance grows with the distance from the origin, as rounding does: about 1e-9 for a
    // corner 1000 units away.
    const double scale = 1.0 + s.corner.asVector().length();
    if (s.b.distanceTo(t.a) <= 1e-12 * scale) {
        t.a = s.b;
        return std::nullopt;
    }
    const Point2dArray xs = meetings(s, t);
    if (!xs.empty()) {
        // Two circles, or a line and a circle, can meet twice; the meeting nearest the middle of
        // the gap is the one that belongs to this corner.
        const Point2d gap = s.b + (t.a - s.b) * 0.5;
        const Point2d x =
            *std::min_element(xs.begin(), xs.end(), [&](const Point2d& p, const Point2d& q) {
                return p.distanceTo(gap) < q.distanceTo(gap);
            });
        s.b = x;
        t.a = x;
        return std::nullopt;
    }
    OffsetSeg round;
    round.arc = true;
    round.a = s.b;
    round.b = t.a;
    round.center = s.corner;
    round.radius = s.b.distanceTo(s.corner);
    // The turn from one offset end to the other takes the shorter way round the corner, and its
    // sign gives the direction of the arc.
    round.sweep = turnAngle(s.b - s.corner, t.a - s.corner);
    round.corner = t.a;
    round.startWidth = s.endWidth;
    round.endWidth = t.startWidth;
    return round;
}

double bulgeOf(const OffsetSeg& s)
{
    if (!s.arc || s.radius <= 0.0)
        return 0.0;
    // Joining may have moved the ends, so the sweep is measured again. turnAngle gives at most a
    // half turn, and a sign that disagrees with the original direction means the long way round: a
    // measured -90 degrees on a counterclockwise arc becomes 270.
    double sweep = turnAngle(s.a - s.center, s.b - s.center);
    // With coinciding ends the measured angle cannot tell no turn from a full one, so the original
    // sweep decides.
    if (s.a.distanceTo(s.b) <= 1e-12 * (1.0 + s.radius))
        sweep = std::fabs(s.sweep) > kPi ? std::copysign(kTwoPi, s.sweep) : 0.0;
    else if (s.sweep > 0.0 && sweep <= 0.0)
        sweep += kTwoPi;
    else if (s.sweep < 0.0 && sweep >= 0.0)
        sweep -= kTwoPi;
    return std::tan(sweep / 4.0);
}

} // namespace

int PlanePath::numSegments() const
{
    const int n = static_cast<int>(vertices.size());
    return n < 2 ? 0 : (closed ? n : n - 1);
}

bool PlanePath::isArc(int i) const
{
    // Both tests guard the divisions in arcOf.
    return std::fabs(vertices[i].bulge) > kStraightBulge && segmentStart(i).distanceTo(segmentEnd(i)) > kNoDirection;
}

Point2d PlanePath::pointOnSegment(int i, double fraction) const
{
    const Point2d& a = segmentStart(i);
    const Point2d& b = segmentEnd(i);
    if (!isArc(i))
        return a + (b - a) * fraction;
    const ArcGeom g = arcOf(a, b, vertices[i].bulge);
    return rotateAbout(a, g.center, g.sweep * fraction);
}

PlanePath PlanePath::subPath(double p0, double p1) const
{
    const int n = numSegments();
    const auto locate = [&](double p, bool atEnd, int& seg, double& f) {
        // A whole parameter belongs to the segment after it at the start of a piece and to the one
        // before it at the end. From 1 to 2.5 runs from segment 1, fraction 0, to segment 2,
        // fraction 0.5; an end at 2 is segment 1, fraction 1. This avoids empty parts at the cuts.
        seg = std::clamp(static_cast<int>(atEnd ? std::ceil(p) - 1 : std::floor(p)), 0, n - 1);
        f = p - seg;
    };
    int i0 = 0, i1 = 0;
    double f0 = 0.0, f1 = 0.0;
    locate(p0, false, i0, f0);
    locate(p1, true, i1, f1);
    const auto widthAt = [&](int i, double f) { return lerp(vertices[i].startWidth, vertices[i].endWidth, f); };
    PlanePath piece;
    const auto addPart = [&](int i, double from, double to) {
        PlaneVertex v;
        // At fraction 0 the stored point is taken, so that an uncut vertex is not altered by
        // rounding.
        v.point = from == 0.0 ? vertices[i].point : pointOnSegment(i, from);
        v.bulge = isArc(i) ? partialBulge(vertices[i].bulge, to - from) : 0.0;
        v.startWidth = widthAt(i, from);
        v.endWidth = widthAt(i, to);
        piece.vertices.push_back(v);
    };
    // When both parameters fall in one segment, this single part reaches from f0 to f1.
    addPart(i0, f0, i0 == i1 ? f1 : 1.0);
    for (int i = i0 + 1; i <= i1; ++i)
        addPart(i, 0.0, i == i1 ? f1 : 1.0);
    // The closing vertex starts no segment, so its bulge stays 0 and both its widths are the width
    // at the cut.
    PlaneVertex last;
    last.point = f1 == 1.0 ? segmentEnd(i1) : pointOnSegment(i1, f1);
    last.startWidth = last.endWidth = widthAt(i1, f1);
    piece.vertices.push_back(last);
    return piece;
}

std::vector<PlanePath> PlanePath::split(DoubleArray params) const
{
    // Sorting lets each parameter be compared with just the last accepted cut. On four segments,
    // {2.5, 0, 1, 1, 7} leaves the cuts 0, 1, 2.5 and 4, thus three pieces.
    const double end = numSegments();
    std::sort(params.begin(), params.end());
    DoubleArray cuts{0.0};
    for (double p : params)
        if (p > kPathParamEps && p < end - kPathParamEps && p - cuts.back() > kPathParamEps)
            cuts.push_back(p);
    // The uncut path keeps its closed flag, whereas pieces from subPath are open.
    if (cuts.size() == 1)
        return {*this};
    cuts.push_back(end);
    std::vector<PlanePath> pieces;
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i)
        pieces.push_back(subPath(cuts[i], cuts[i + 1]));
    return pieces;
}

Status PlanePath::offset(double distance, PlanePath& result) const
{
    std::vector<OffsetSeg> segs;
    for (int i = 0; i < numSegments(); ++i) {
        const Point2d& a = segmentStart(i);
        const Point2d& b = segmentEnd(i);
        if (a.distanceTo(b) <= kNoDirection)
            continue;
        OffsetSeg s;
        s.corner = b;
        s.startWidth = vertices[i].startWidth;
        s.endWidth = vertices[i].endWidth;
        if (isArc(i)) {
            const ArcGeom g = arcOf(a, b, vertices[i].bulge);
            // Right of a counterclockwise arc is outside.
            const double r = g.sweep > 0.0 ? g.radius + distance : g.radius - distance;
            // An inward move by the radius or more leaves no arc; its neighbours are then joined
            // directly.
            if (r <= 1e-9 * g.radius)
                continue;
            s.arc = true;
            s.center = g.center;
            s.radius = r;
            s.sweep = g.sweep;
            // The ends slide along their radii, so the arc keeps its angle.
            s.a = g.center + (a - g.center) * (r / g.radius);
            s.b = g.center + (b - g.center) * (r / g.radius);
        } else {
            const Vector2d dir = (b - a) / a.distanceTo(b);
            const Vector2d right(dir.y, -dir.x);
            s.a = a + right * distance;
            s.b = b + right * distance;
        }
        segs.push_back(s);
    }
    if (segs.empty())
        return Status::degenerateGeometry;
    std::vector<OffsetSeg> joined;
    const std::size_t m = segs.size();
    for (std::size_t k = 0; k < m; ++k) {
        // The copy is made after the previous join moved this segment's start in segs. The first
        // segment was copied before the closing join, so its start has to be set separately at the
        // end.
        joined.push_back(segs[k]);
        if (k + 1 < m || closed) {
            OffsetSeg& next = segs[(k + 1) % m];
            if (auto round = join(joined.back(), next))
                joined.push_back(*round);
            if (k + 1 == m)
                joined.front().a = next.a; // the closing join moved the first start
        }
    }
    result = PlanePath();
    result.closed = closed;
    // Each joined segment supplies its start as a vertex. Rounded corners add vertices and dropped
    // segments remove them, so the count may differ from the original.
    for (const OffsetSeg& s : joined)
        result.vertices.push_back({s.a, bulgeOf(s), s.startWidth, s.endWidth});
    if (!closed)
        result.vertices.push_back({joined.back().b, 0.0, joined.back().endWidth, joined.back().endWidth});
    return Status::ok;
}

Status PlanePath::extend(double newParam)
{
    const int n = numSegments();
    if (closed || n == 0)
        return Status::notApplicable;
    if (newParam >= -kPathParamEps && newParam <= n + kPathParamEps)
        return Status::invalidInput;
    const bool atStart = newParam < 0.0;
    const int i = atStart ? 0 : n - 1;
    // With three segments, 3.5 gives segment 2 and fraction 1.5; -0.5 gives segment 0 and fraction
    // -0.5, which also makes it 1.5 times as long.
    const double f = atStart ? newParam : newParam - i;
    // A full turn has no finite bulge, so a semicircle cannot be doubled.
    if (isArc(i) && std::fabs(arcOf(segmentStart(i), segmentEnd(i), vertices[i].bulge).sweep * (atStart ? 1.0 - f : f)) >= kTwoPi)
        return Status::invalidInput;
    // Computed before the bulge changes, because pointOnSegment reads it.
    const Point2d p = pointOnSegment(i, f);
    if (isArc(i))
        vertices[i].bulge = partialBulge(vertices[i].bulge, atStart ? 1.0 - f : f);
    vertices[atStart ? 0 : n].point = p;
    return Status::ok;
}

Status PlanePath::extend(bool atStart, const Point2d& toPoint)
{
    const int n = numSegments();
    if (closed || n == 0)
        return Status::notApplicable;
    const int i = atStart ? 0 : n - 1;
    const Point2d& a = segmentStart(i);
    const Point2d& b = segmentEnd(i);
    if (!isArc(i)) {
        const Vector2d d = b - a;
        if (d.lengthSqrd() <= kNoDirection * kNoDirection)
            return Status::degenerateGeometry;
        const double f = (toPoint - a).dotProduct(d) / d.lengthSqrd();
        // The moved end must stay on its own side of the fixed one, or the segment would vanish or
        // flip. Shortening is accepted.
        if (atStart ? f >= 1.0 : f <= 0.0)
            return Status::invalidInput;
        vertices[atStart ? 0 : n].point = a + d * f;
        return Status::ok;
    }
    const ArcGeom g = arcOf(a, b, vertices[i].bulge);
    const Vector2d toP = toPoint - g.center;
    if (toP.length() <= kNoDirection)
        return Status::invalidInput;
    const double dir = g.sweep > 0.0 ? 1.0 : -1.0;
    // How far beyond the arc's end (in its direction of travel) the point lies.
    double beyond = atStart ? dir * turnAngle(toP, a - g.center) : dir * turnAngle(b - g.center, toP);
    // A point behind the end is reached by going on round the circle. For one on the arc itself
    // the total then comes to a full turn or more and is refused below.
    if (beyond < 0.0)
        beyond += kTwoPi;
    const double sweep = std::fabs(g.sweep) + beyond;
    if (sweep >= kTwoPi)
        return Status::invalidInput;
    vertices[i].bulge = std::tan(dir * sweep / 4.0);
    vertices[atStart ? 0 : n].point = g.center + toP * (g.radius / toP.length());
    return Status::ok;
}

void PlanePath::reverse()
{
    const int n = static_cast<int>(vertices.size());
    if (n < 2)
        return;
    PlaneVertices out(n);
    if (closed) {
        // Vertex k of the result is old vertex n - k; its segment is old segment n - 1 - k reversed.
        for (int k = 0; k < n; ++k) {
            // Travelled backwards, an arc turns the other way and its start width becomes its end
            // width.
            const PlaneVertex& seg = vertices[n - 1 - k];
            out[k] = {vertices[(n - k) % n].point, -seg.bulge, seg.endWidth, seg.startWidth};
        }
    } else {
        for (int k = 0; k + 1 < n; ++k) {
            const PlaneVertex& seg = vertices[n - 2 - k];
            out[k] = {vertices[n - 1 - k].point, -seg.bulge, seg.endWidth, seg.startWidth};
        }
        out[n - 1] = {vertices[0].point, 0.0, vertices[n - 1].startWidth, vertices[n - 1].endWidth};
    }
    vertices = std::move(out);
}

Status PlanePath::transformBy(const Matrix2d& m)
{
    // All arcs are checked before the first vertex changes, so a refusal leaves the path as it
    // was.
    for (int i = 0; i < numSegments(); ++i)
        if (isArc(i) && !m.isUniScaledOrtho())
            return Status::cannotScaleNonUniformly;
    const bool mirrored = m.det() < 0.0;
    // The determinant scales areas, so its root scales lengths: 3 for a uniform scale of 3, and 4
    // for a scale of 2 by 8.
    const double widthScale = std::sqrt(std::fabs(m.det()));
    for (PlaneVertex& v : vertices) {
        v.point = m * v.point;
        if (mirrored)
            v.bulge = -v.bulge;
        v.startWidth *= widthScale;
        v.endWidth *= widthScale;
    }
    return Status::ok;
}

double PlanePath::area() const
{
    // Two vertices are enough to go on, since an arc and its chord enclose an area.
    if (vertices.size() < 3 && numSegments() < 1)
        return 0.0;
    return AreaProperties2d(points(), effectiveBulges()).area();
}

DoubleArray PlanePath::effectiveBulges() const
{
    DoubleArray bulges;
    for (const PlaneVertex& v : vertices)
        bulges.push_back(v.bulge);
    if (!closed && !bulges.empty())
        bulges.back() = 0.0;
    return bulges;
}

Point2dArray PlanePath::points() const
{
    Point2dArray pts;
    for (const PlaneVertex& v : vertices)
        pts.push_back(v.point);
    return pts;
}

} // namespace cad
