/*
 * Turns a bulged plane polyline or a list of 3D points into a chain of world-space lines and arcs
 * and answers curve queries on it. A parameter holds the segment index in its whole part and the
 * position along that segment in its fraction, so 1.5 is halfway through the second segment. Both
 * constructors fill vertices_ and segments_ and then call finish(), whose running lengths the
 * distance queries need. Parameter queries go through locate(), while point queries try the
 * segments in turn with nearestFraction().
 */
#include "host/database/entities/SegmentPath.h"

#include "host/database/entities/PlanePath.h"
#include "host/geometry/Line3d.h"
#include "host/geometry/Matrix3d.h"
#include "host/geometry/Ray3d.h"

#include <algorithm>
#include <cmath>

namespace cad {

namespace {

// Parameters this far outside the path still count as its ends.
constexpr double kParamSlack = 1e-9;

} // namespace

SegmentPath::SegmentPath(const PlanePath& path, const Vector3d& normal, double elevation) : closed_(path.closed)
{
    const Vector3d n = normal.length() > kNoDirection ? normal / normal.length() : Vector3d::kZAxis;
    const Matrix3d toWorld = Matrix3d::planeToWorld(n);
    for (const PlaneVertex& v : path.vertices)
        vertices_.push_back(toWorld * Point3d(v.point.x, v.point.y, elevation));
    for (int i = 0; i < path.numSegments(); ++i) {
        Segment s;
        const Point3d& a = vertices_[i];
        // The modulo closes the loop: with four vertices, segment 3 runs from vertex 3 back to
        // vertex 0.
        const Point3d& b = vertices_[(i + 1) % vertices_.size()];
        s.line.set(a, b);
        // The line is set even for a bulged segment, so the chord stands in when arc.set() fails.
        s.isArc = path.isArc(i) && s.arc.set(a, b, path.vertices[i].bulge, n);
        segments_.push_back(s);
    }
    finish();
}

SegmentPath::SegmentPath(const Point3dArray& points, bool closed) : vertices_(points), closed_(closed)
{
    const std::size_t n = points.size();
    // Four points make four segments when closed and three when open; a lone point makes none.
    const std::size_t count = n < 2 ? 0 : (closed ? n : n - 1);
    for (std::size_t i = 0; i < count; ++i) {
        Segment s;
        s.line.set(points[i], points[(i + 1) % n]);
        segments_.push_back(s);
    }
    finish();
}

// cumulative_ holds one entry more than segments_: lengths 3 and 4 give 0, 3, 7.
void SegmentPath::finish()
{
    cumulative_.assign(1, 0.0);
    for (const Segment& s : segments_)
        cumulative_.push_back(cumulative_.back() + s.length());
}

Status SegmentPath::locate(double param, int& seg, double& fraction) const
{
    if (segments_.empty())
        return Status::degenerateGeometry;
    // The negated range test refuses NaN too.
    if (!(param >= -kParamSlack && param <= endParam() + kParamSlack))
        return Status::invalidInput;
    param = std::clamp(param, 0.0, endParam());
    // An inner joint belongs to the segment after it, but the end has none: with three segments,
    // 3.0 becomes segment 2 at fraction 1.
    seg = std::min(static_cast<int>(std::floor(param)), numSegments() - 1);
    fraction = param - seg;
    return Status::ok;
}

template <class Eval>
Status SegmentPath::atParam(double param, Eval eval) const
{
    int seg = 0;
    double f = 0.0;
    if (const Status s = locate(param, seg, f); s != Status::ok)
        return s;
    eval(seg, f);
    return Status::ok;
}

Point3d SegmentPath::pointOn(const Segment& s, double fraction) const
{
    return s.isArc ? s.arc.evalPoint(fraction * s.arc.sweep()) : s.line.evalPoint(fraction);
}

double SegmentPath::nearestFraction(const Segment& s, const Point3d& p, bool below, bool above) const
{
    if (!s.isArc) {
        if (s.line.isDegenerate())
            return 0.0;
        double t = s.line.paramOf(p);
        if (!below)
            t = std::max(t, 0.0);
        if (!above)
            t = std::min(t, 1.0);
        return t;
    }
    const double sweep = s.arc.sweep();
    double angle = s.arc.paramOf(p); // below 0 when nearer the start, else up to 2 pi
    // When one side is open, a full turn moves the angle to that side: with a sweep of pi/2 and
    // below alone set, pi becomes -pi, fraction -2. With neither set, clamping picks the nearer
    // end, since angles nearer the start come in negative.
    if (below && !above && angle > sweep)
        angle -= kTwoPi;
    else if (above && !below && angle < 0.0)
        angle += kTwoPi;
    else if (!below && !above)
        angle = std::clamp(angle, 0.0, sweep);
    return angle / sweep;
}

Status SegmentPath::pointAtParam(double param, Point3d& point) const
{
    if (segments_.empty() && vertices_.size() == 1 && std::fabs(param) <= kParamSlack) {
        point = vertices_.front();
        return Status::ok;
    }
    return atParam(param, [&](int seg, double f) { point = pointOn(segments_[seg], f); });
}

Status SegmentPath::paramAtPoint(const Point3d& point, double& param) const
{
    if (segments_.empty()) {
        if (vertices_.size() == 1 && vertices_.front().isEqualTo(point)) {
            param = 0.0;
            return Status::ok;
        }
        return vertices_.empty() ? Status::degenerateGeometry : Status::notOnCurve;
    }
    double best = 0.0, bestDist = 1e300;
    for (int i = 0; i < numSegments(); ++i) {
        const double f = nearestFraction(segments_[i], point, false, false);
        const double d = pointOn(segments_[i], f).distanceTo(point);
        // The strict comparison keeps the earlier segment on a tie, so the start vertex of a
        // closed path yields 0 rather than the end parameter.
        if (d < bestDist) {
            bestDist = d;
            best = i + f;
        }
    }
    if (bestDist > Tol::global().equalPoint())
        return Status::notOnCurve;
    param = best;
    return Status::ok;
}

Status SegmentPath::distAtParam(double param, double& dist) const
{
    if (segments_.empty() && vertices_.size() == 1 && std::fabs(param) <= kParamSlack) {
        dist = 0.0;
        return Status::ok;
    }
    return atParam(param, [&](int seg, double f) { dist = cumulative_[seg] + f * segments_[seg].length(); });
}

Status SegmentPath::paramAtDist(double dist, double& param) const
{
    if (segments_.empty())
        return vertices_.size() == 1 && std::fabs(dist) <= kParamSlack ? (param = 0.0, Status::ok)
                                                                       : Status::degenerateGeometry;
    const double slack = Tol::global().equalPoint();
    if (!(dist >= -slack && dist <= length() + slack))
        return Status::invalidInput;
    dist = std::clamp(dist, 0.0, length());
    // upper_bound stops one past the wanted segment: with 0, 3, 7, a dist of 5 gives segment 1 and
    // parameter 1 + 2/4 = 1.5. The full length finds no greater entry, hence the clamp to the last
    // segment.
    const auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), dist);
    const int seg = std::clamp(static_cast<int>(it - cumulative_.begin()) - 1, 0, numSegments() - 1);
    const double len = segments_[seg].length();
    param = seg + (len > 0.0 ? std::min((dist - cumulative_[seg]) / len, 1.0) : 0.0);
    return Status::ok;
}

// The derivative is per unit of parameter, which spans a whole segment, so an arc's tangent is
// scaled by radius times sweep.
Status SegmentPath::firstDeriv(double param, Vector3d& deriv) const
{
    return atParam(param, [&](int seg, double f) {
        const Segment& sg = segments_[seg];
        if (!sg.isArc)
            deriv = sg.line.directionVector();
        else
            deriv = sg.arc.tangent(f * sg.arc.sweep()) * (sg.arc.radius() * sg.arc.sweep());
    });
}

// On an arc the vector points to the centre, with size radius times sweep squared; on a line it is
// zero.
Status SegmentPath::secondDeriv(double param, Vector3d& deriv) const
{
    return atParam(param, [&](int seg, double f) {
        const Segment& sg = segments_[seg];
        if (!sg.isArc)
            deriv = Vector3d();
        else
            deriv = (sg.arc.center() - pointOn(sg, f)) * (sg.arc.sweep() * sg.arc.sweep());
    });
}

Status SegmentPath::closestPoint(const Point3d& given, bool extend, Point3d& closest) const
{
    if (segments_.empty()) {
        if (vertices_.empty())
            return Status::degenerateGeometry;
        closest = vertices_.front();
        return Status::ok;
    }
    const bool prolong = extend && !closed_;
    double bestDist = 1e300;
    for (int i = 0; i < numSegments(); ++i) {
        const Segment& s = segments_[i];
        const Point3d p = pointOn(s, nearestFraction(s, given, prolong && i == 0, prolong && i == numSegments() - 1));
        const double d = p.distanceTo(given);
        if (d < bestDist) {
            bestDist = d;
            closest = p;
        }
    }
    return Status::ok;
}

void SegmentPath::pieces(GeomPieceArray& out, bool extended) const
{
    const bool prolong = extended && !closed_;
    for (int i = 0; i < numSegments(); ++i) {
        const Segment& s = segments_[i];
        const bool first = prolong && i == 0, last = prolong && i == numSegments() - 1;
        // A prolonged end arc becomes its full circle. A degenerate line stays as it is, having no
        // direction to prolong. The first segment's ray starts at its end point so that it runs
        // backwards.
        if (s.isArc)
            out.push_back(first || last ? s.arc.circle() : s.arc);
        else if (s.line.isDegenerate() || (!first && !last))
            out.push_back(s.line);
        else if (first && last)
            out.push_back(Line3d(s.line.startPoint(), s.line.endPoint()));
        else if (first)
            out.push_back(Ray3d(s.line.endPoint(), s.line.startPoint()));
        else
            out.push_back(Ray3d(s.line.startPoint(), s.line.endPoint()));
    }
}

// The vertices bound the straight parts, but an arc can reach past its ends, so its own bounds are
// added.
Extents3d SegmentPath::extents() const
{
    Extents3d e;
    for (const Point3d& v : vertices_)
        e.addPoint(v);
    for (const Segment& s : segments_)
        if (s.isArc)
            e.addExt(s.arc.boundBlock());
    return e;
}

} // namespace cad
