/*
 * Finds the closed loop around a point among the outlines of entities, seen in the xy plane. The
 * constructor reduces the entities to line and arc pieces. trace() cuts the pieces where they
 * meet, joins the parts into edges with shared nodes, removes loose ends, casts a ray from the
 * point to find a first edge, and walks from edge to edge with the point on its left until it is
 * back at the start. Edges carry arcs as bulges; pieceOf() turns them back into centre, radius and
 * angles for intersecting and sampling.
 */
#include "host/editor/commands/BoundaryTracer.h"

#include "host/database/Database.h"
#include "host/database/Entity.h"
#include "host/database/entities/GeomPiece.h"
#include "host/geometry/PolygonMath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace cad {

namespace {

using Piece = BoundaryTracer::Piece;

// Positive when b points to the left of a. The side tests and turn angles below rest on this sign.
double cross(const Vector2d& a, const Vector2d& b) { return a.x * b.y - a.y * b.x; }

Vector2d rotated(Vector2d v, double angle) { return v.rotateBy(angle); }

double normalized(double angle)
{
    // fmod keeps the sign of its argument, so -pi/2 comes out unchanged and needs the full turn
    // added to become 3pi/2.
    angle = std::fmod(angle, kTwoPi);
    return angle < 0 ? angle + kTwoPi : angle;
}

// The parameter (0..1) of a point known to lie on the piece's circle or line.
double paramOf(const Piece& p, const Point2d& q)
{
    if (!p.arc) {
        const Vector2d d = p.b - p.a;
        return d.dotProduct(q - p.a) / d.lengthSqrd();
    }
    // Measuring from the start angle before dividing handles arcs that pass angle 0: with start
    // 3pi/2 and sweep pi, the point at angle 0 gives (pi/2) / pi = 0.5. A point on the circle
    // beyond the arc's end gives more than 1.
    return normalized(std::atan2(q.y - p.center.y, q.x - p.center.x) - p.start) / p.sweep;
}

bool within(double t, double tol) { return t >= -tol && t <= 1 + tol; }

// Where two pieces' supporting line or circle meet, as points.
std::vector<Point2d> meet(const Piece& p, const Piece& q)
{
    // The points may lie off the pieces themselves, so callers check them with paramOf() and
    // within().
    std::vector<Point2d> out;
    if (!p.arc && !q.arc) {
        const Vector2d r = p.b - p.a, s = q.b - q.a;
        const double d = cross(r, s);
        // The cross product is divided by both lengths in effect, so this tests the sine of the
        // angle, whatever the lengths. Parallel lines give no point, even when they overlap.
        if (std::fabs(d) < 1e-12 * r.length() * s.length())
            return out;
        // For p from (0,0) to (4,0) and q from (1,-1) to (1,1), d is 8 and the other product 2, so
        // the lines meet at a quarter of p, (1,0).
        out.push_back(p.a + r * (cross(q.a - p.a, s) / d));
        return out;
    }
    if (p.arc && q.arc) {
        const Vector2d d = q.center - p.center;
        const double dist = d.length();
        // Circles with one centre, too far apart, or one inside the other don't meet. The 1e-9
        // still admits circles that just touch.
        if (dist < 1e-12 || dist > p.radius + q.radius + 1e-9 || dist < std::fabs(p.radius - q.radius) - 1e-9)
            return out;
        // a is the distance from p's centre to the line through both meeting points, and h is half
        // the distance between those points. Two radii of 5 with centres 6 apart give a = 3 and h
        // = 4.
        const double a = (p.radius * p.radius - q.radius * q.radius + dist * dist) / (2 * dist);
        const double h = std::sqrt(std::max(0.0, p.radius * p.radius - a * a));
        const Point2d m = p.center + d * (a / dist);
        const Vector2d n(-d.y / dist, d.x / dist);
        out.push_back(m + n * h);
        if (h > 1e-12)
            out.push_back(m - n * h);
        return out;
    }
    const Piece& line = p.arc ? q : p;
    const Piece& arc = p.arc ? p : q;
    const Vector2d d = line.b - line.a;
    const Vector2d f = line.a - arc.center;
    // Coefficients of the quadratic for the parameter t at which the line is one radius from the
    // centre. For (-2,0) to (2,0) and the unit circle at the origin they are 16, -16 and 3, so t
    // is 0.25 and 0.75. A tangent line gives a single point.
    const double A = d.lengthSqrd(), B = 2 * f.dotProduct(d), C = f.lengthSqrd() - arc.radius * arc.radius;
    const double disc = B * B - 4 * A * C;
    if (disc < -1e-12 * A)
        return out;
    const double root = std::sqrt(std::max(0.0, disc));
    out.push_back(line.a + d * ((-B - root) / (2 * A)));
    if (root > 1e-12)
        out.push_back(line.a + d * ((-B + root) / (2 * A)));
    return out;
}

// An edge, by its index, with the direction it is walked in; forward means from a to b.
struct HalfEdge {
    int edge;
    bool forward;
};

// The bulge is the tangent of a quarter of the swept angle, positive when the arc runs
// counter-clockwise from a to b; walked backwards, it changes sign. from and to are the node
// indexes of a and b.
struct Edge {
    Point2d a, b;
    double bulge;
    int from, to;
};

// Unit direction in which the walk leaves the edge's first point. An arc's tangent there differs
// from the chord by half the sweep, which is 2 * atan(bulge). With bulge 1 from (0,0) to (2,0),
// the half circle leaves straight down.
Vector2d departure(const Edge& e, bool forward)
{
    const Vector2d chord = forward ? e.b - e.a : e.a - e.b;
    const double bulge = forward ? e.bulge : -e.bulge;
    return rotated(chord, -2 * std::atan(bulge)).normal();
}

// The counterpart at the far end, turned from the chord by the same angle the other way: the same
// half circle arrives going straight up.
Vector2d arrival(const Edge& e, bool forward)
{
    const Vector2d chord = forward ? e.b - e.a : e.a - e.b;
    const double bulge = forward ? e.bulge : -e.bulge;
    return rotated(chord, 2 * std::atan(bulge)).normal();
}

// The arc (or segment) from a to b with a bulge, as a piece.
Piece pieceOf(const Point2d& a, const Point2d& b, double bulge)
{
    Piece piece;
    if (std::fabs(bulge) < 1e-12) {
        piece.a = a;
        piece.b = b;
        return piece;
    }
    const double theta = 4 * std::atan(bulge);
    const Vector2d chord = b - a;
    const double radius = chord.length() / (2 * std::sin(std::fabs(theta) / 2));
    // The centre lies left of the chord for a positive bulge. Beyond a half circle the cosine
    // turns negative and moves it to the other side, with no separate case.
    const Vector2d toCenter = rotated(chord.normal(), bulge > 0 ? std::numbers::pi / 2 : -std::numbers::pi / 2) *
                              (radius * std::cos(std::fabs(theta) / 2));
    piece.arc = true;
    piece.center = a + chord * 0.5 + toCenter;
    piece.radius = radius;
    // Pieces run counter-clockwise, so an arc with a negative bulge is stored starting from b, and
    // its parameter runs from b to a.
    const Point2d from = bulge > 0 ? a : b;
    piece.start = std::atan2(from.y - piece.center.y, from.x - piece.center.x);
    piece.sweep = std::fabs(theta);
    return piece;
}

// Points along a loop (arcs in short chords), for area and inside tests.
std::vector<Point2d> sample(const BoundaryTracer::Loop& loop)
{
    std::vector<Point2d> pts;
    const size_t n = loop.vertices.size();
    for (size_t i = 0; i < n; ++i) {
        const Point2d a = loop.vertices[i], b = loop.vertices[(i + 1) % n];
        pts.push_back(a);
        const double bulge = loop.bulges[i];
        if (std::fabs(bulge) < 1e-12)
            continue;
        const Piece arc = pieceOf(a, b, bulge);
        // Fifteen inner points make sixteen chords; the ends come from the vertices. For a
        // negative bulge the parameter is reversed, to keep the points in walking order.
        for (int k = 1; k < 16; ++k)
            pts.push_back(arc.at(bulge > 0 ? k / 16.0 : 1 - k / 16.0));
    }
    return pts;
}

double signedArea(const std::vector<Point2d>& pts)
{
    double area = 0;
    // j trails i and starts at the last point, so the closing side is counted. The result is
    // positive for a counter-clockwise outline.
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++)
        area += pts[j].x * pts[i].y - pts[i].x * pts[j].y;
    return area / 2;
}

void addPieces(const GeomPieceArray& pieces, std::vector<Piece>& out)
{
    for (const GeomPiece& g : pieces) {
        if (const auto* line = std::get_if<LinearEnt3d>(&g.shape())) {
            // Only a bounded line has the two end points needed here.
            if (!g.isBounded())
                continue;
            const Point3d a = line->evalPoint(line->paramInterval().lowerBound());
            const Point3d b = line->evalPoint(line->paramInterval().upperBound());
            Piece p;
            p.a = Point2d(a.x, a.y);
            p.b = Point2d(b.x, b.y);
            // A line parallel to the z axis shrinks to a point in plan; paramOf() would divide by
            // its zero length.
            if (p.a.distanceTo(p.b) > 1e-10)
                out.push_back(p);
        } else if (const auto* arc = std::get_if<CircArc3d>(&g.shape())) {
            // An arc standing upright shows edge-on in plan and has no circle there.
            if (std::fabs(arc->normal().z) < 1e-9 || arc->isDegenerate())
                continue;
            Piece p;
            p.arc = true;
            p.center = Point2d(arc->center().x, arc->center().y);
            p.radius = arc->radius();
            p.sweep = std::min(arc->sweep(), kTwoPi);
            // With its normal pointing down, an arc runs clockwise seen from above; starting from
            // its end point makes it counter-clockwise.
            const Point3d from = arc->normal().z > 0 ? arc->startPoint() : arc->endPoint();
            p.start = std::atan2(from.y - p.center.y, from.x - p.center.x);
            out.push_back(p);
        }
    }
}

} // namespace

Point2d BoundaryTracer::Piece::at(double t) const
{
    if (!arc)
        return a + (b - a) * t;
    // The inverse of paramOf(): t = 0 and t = 1 are the two ends.
    const double angle = start + sweep * t;
    return {center.x + radius * std::cos(angle), center.y + radius * std::sin(angle)};
}

BoundaryTracer::BoundaryTracer(const ObjectIdArray& entities)
{
    for (const ObjectId& id : entities) {
        Entity* entity = nullptr;
        if (openObject(entity, id, OpenMode::forRead) != Status::ok)
            continue;
        GeomPieceArray pieces;
        // What trace() needs is copied into pieces_, so the entities are open only during
        // construction.
        if (entity->getGeomPieces(pieces) == Status::ok)
            addPieces(pieces, pieces_);
        entity->close();
    }
}

std::optional<BoundaryTracer::Loop> BoundaryTracer::trace(const Point2d& point) const
{
    // Split every piece where others meet it.
    double size = 1;
    for (const Piece& p : pieces_)
        size = std::max({size, std::fabs(p.a.x), std::fabs(p.a.y), std::fabs(p.center.x) + p.radius,
                         std::fabs(p.center.y) + p.radius});
    // The tolerance grows with the coordinates, as the rounding error of doubles does: at 1000 it
    // is 1e-6.
    const double tol = 1e-9 * size;
    std::vector<std::vector<double>> cuts(pieces_.size());
    for (size_t i = 0; i < pieces_.size(); ++i) {
        // The piece's own ends count as cuts, so a piece that meets no other becomes one edge.
        cuts[i] = {0.0, 1.0};
        for (size_t j = 0; j < pieces_.size(); ++j) {
            if (i == j)
                continue;
            for (const Point2d& q : meet(pieces_[i], pieces_[j])) {
                const double ti = paramOf(pieces_[i], q), tj = paramOf(pieces_[j], q);
                // Dividing by the length turns the distance tolerance into one for the parameter;
                // the 1e-30 keeps a zero length from dividing by zero.
                const double slackI = tol / std::max(1e-30, pieces_[i].arc ? pieces_[i].radius * pieces_[i].sweep
                                                                           : pieces_[i].a.distanceTo(pieces_[i].b));
                const double slackJ = tol / std::max(1e-30, pieces_[j].arc ? pieces_[j].radius * pieces_[j].sweep
                                                                           : pieces_[j].a.distanceTo(pieces_[j].b));
                // The point must lie on both pieces. Only piece i is cut here; piece j gets its
                // cut when the loops reach the pair the other way round.
                if (within(ti, slackI) && within(tj, slackJ))
                    cuts[i].push_back(std::clamp(ti, 0.0, 1.0));
            }
        }
        std::sort(cuts[i].begin(), cuts[i].end());
    }
    // Edges between consecutive cuts, with shared nodes.
    std::vector<Point2d> nodes;
    auto node = [&](const Point2d& p) {
        // Points within 100 tolerances share a node, represented by the first one seen. The walk
        // joins edges by node index alone, so this is what closes small gaps.
        for (size_t k = 0; k < nodes.size(); ++k)
            if (nodes[k].distanceTo(p) <= tol * 100)
                return static_cast<int>(k);
        nodes.push_back(p);
        return static_cast<int>(nodes.size() - 1);
    };
    std::vector<Edge> edges;
    // Pieces drawn twice (a boundary over its outline) give one edge.
    auto addEdge = [&](const Edge& e) {
        // The same stretch drawn backwards has its nodes swapped and its bulge negated, hence the
        // sum in the second test. Arcs of different bulge between the same nodes are both kept.
        for (const Edge& o : edges)
            if ((o.from == e.from && o.to == e.to && std::fabs(o.bulge - e.bulge) < 1e-9) ||
                (o.from == e.to && o.to == e.from && std::fabs(o.bulge + e.bulge) < 1e-9))
                return;
        edges.push_back(e);
    };
    for (size_t i = 0; i < pieces_.size(); ++i) {
        const Piece& p = pieces_[i];
        for (size_t k = 1; k < cuts[i].size(); ++k) {
            const double t0 = cuts[i][k - 1], t1 = cuts[i][k];
            const Point2d a = p.at(t0), b = p.at(t1);
            // Drops the empty stretches left by repeated cuts. A full circle also begins and ends
            // at one point, so an arc with a real sweep is kept.
            if (a.distanceTo(b) <= tol * 100 && !(p.arc && (t1 - t0) * p.sweep > 1e-6))
                continue;
            const double bulge = p.arc ? std::tan((t1 - t0) * p.sweep / 4) : 0.0;
            // A full circle would need the bulge tan(pi/2); as two halves, each has tan(2pi/8) =
            // 1.
            if (p.arc && (t1 - t0) * p.sweep > std::numbers::pi * 1.5) {
                // Long arcs in two halves, so no edge closes on itself.
                const double tm = (t0 + t1) / 2, half = std::tan((t1 - t0) * p.sweep / 8);
                const Point2d m = p.at(tm);
                addEdge({a, m, half, node(a), node(m)});
                addEdge({m, b, half, node(m), node(b)});
            } else {
                addEdge({a, b, bulge, node(a), node(b)});
            }
        }
    }
    // Pieces that end nowhere bound nothing: they go, and what they leave
    // hanging after them.
    for (bool pruned = true; pruned;) {
        // Degrees are counted anew on each pass, since removing a loose edge can leave its
        // neighbour loose: a tail of three edges takes three passes.
        std::vector<int> degree(nodes.size(), 0);
        for (const Edge& e : edges) {
            ++degree[e.from];
            ++degree[e.to];
        }
        const size_t before = edges.size();
        std::erase_if(edges, [&](const Edge& e) { return degree[e.from] == 1 || degree[e.to] == 1; });
        pruned = edges.size() != before;
    }
    if (edges.empty())
        return std::nullopt;
    // The first edge a ray from the point meets; followed with the point on
    // its left.
    std::optional<HalfEdge> first;
    // A further direction is tried only when those before it met no usable edge.
    for (double angle : {0.0, 0.0137, -0.0213, 1.5707, 3.1415, 4.7123}) {
        const Vector2d dir(std::cos(angle), std::sin(angle));
        double best = 1e300;
        Piece ray;
        ray.a = point;
        // The ray is one unit long, so t below is a distance. meet() treats it as an endless line,
        // and the test on t drops the hits behind the point.
        ray.b = point + dir;
        for (size_t e = 0; e < edges.size(); ++e) {
            const Edge& edge = edges[e];
            const Piece piece = pieceOf(edge.a, edge.b, edge.bulge);
            for (const Point2d& q : meet(ray, piece)) {
                const double t = dir.dotProduct(q - point);
                const double s = paramOf(piece, q);
                if (t <= tol || !within(s, 1e-9) || t >= best)
                    continue;
                // The direction of the edge from a to b at the hit. An arc piece runs
                // counter-clockwise, so the tangent is reversed for an edge with a negative bulge.
                Vector2d tangent = piece.arc ? Vector2d(-(q.y - piece.center.y), q.x - piece.center.x)
                                             : piece.b - piece.a;
                const bool edgeRunsAlong = piece.arc ? edge.bulge > 0 : true;
                if (!edgeRunsAlong)
                    tangent = -tangent;
                // Positive when the point lies left of the edge, which is then walked forward.
                // From (0,0), the edge (1,-1) to (1,1) is hit at (1,0) and gives 1. Near zero the
                // ray only grazes the edge and tells no side.
                const double side = cross(tangent.normal(), (point - q).normal());
                if (std::fabs(side) < 1e-6)
                    continue;
                best = t;
                first = HalfEdge{static_cast<int>(e), side > 0};
            }
        }
        if (first)
            break;
    }
    if (!first)
        return std::nullopt;
    // Walk, always taking the sharpest left turn.
    Loop loop;
    HalfEdge h = *first;
    // Each edge can be walked once in each direction, so a longer walk is circling without meeting
    // its first edge; the limit ends it.
    for (size_t steps = 0; steps <= 2 * edges.size() + 1; ++steps) {
        const Edge& e = edges[h.edge];
        loop.vertices.push_back(h.forward ? e.a : e.b);
        loop.bulges.push_back(h.forward ? e.bulge : -e.bulge);
        const int at = h.forward ? e.to : e.from;
        const Vector2d in = arrival(e, h.forward);
        std::optional<HalfEdge> next;
        double bestTurn = -1e300;
        for (size_t k = 0; k < edges.size(); ++k)
            for (bool forward : {true, false}) {
                const Edge& c = edges[k];
                // Only edges leaving the node just reached qualify, by their first node when
                // walked forward and by their second when walked backward.
                if ((forward ? c.from : c.to) != at)
                    continue;
                const Vector2d out = departure(c, forward);
                // Left turns are positive. Arriving eastward at a crossing, north gives pi/2, east
                // 0 and south -pi/2, so north wins, which keeps the walk on the smallest area to
                // its left.
                double turn = std::atan2(cross(in, out), in.dotProduct(out));
                // Going back the way it came is the last resort (out of a dead end).
                if (turn > std::numbers::pi - 1e-9)
                    turn = -std::numbers::pi;
                // Lower than any value atan2 can give, so turning back on the same edge wins only
                // when nothing else leaves the node.
                if (static_cast<int>(k) == h.edge && forward != h.forward)
                    turn = -2 * std::numbers::pi;
                if (turn > bestTurn) {
                    bestTurn = turn;
                    next = HalfEdge{static_cast<int>(k), forward};
                }
            }
        if (!next)
            return std::nullopt;
        // The direction must match too, as a walk may pass the first edge the opposite way before
        // it is complete.
        if (next->edge == first->edge && next->forward == first->forward) {
            const auto outline = sample(loop);
            // An area that is not positive means the walk went clockwise round the outside of a
            // shape, as when the ray met one that the point lies outside of.
            if (signedArea(outline) <= 0 || !polygonmath::isInside(point, outline))
                return std::nullopt;
            return loop;
        }
        h = *next;
    }
    return std::nullopt;
}

} // namespace cad
