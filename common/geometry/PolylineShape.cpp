#include "common/geometry/PolylineShape.h"

#include "common/geometry/CGePointUtil.h"
#include "host/database/entities/Polyline.h"
#include "host/geometry/CircArc2d.h"
#include "host/geometry/Line2d.h"
#include "host/geometry/LineSeg2d.h"
#include "host/geometry/Ray2d.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

using cad::Point2d;
using cad::Point3d;
using cad::Vector2d;

namespace {

constexpr double kCrossingTol = 1e-4;

cad::PlanePath PathOf(const cad::Point2dArray& points, const cad::DoubleArray& bulges, bool closed)
{
    cad::PlanePath path;
    path.closed = closed;
    for (std::size_t i = 0; i < points.size(); ++i)
        path.vertices.push_back({points[i], i < bulges.size() ? bulges[i] : 0.0, 0.0, 0.0});
    return path;
}

// The signed angle from a to b in (-pi, pi].
double TurnAngle(const Vector2d& a, const Vector2d& b)
{
    return std::atan2(a.crossProduct(b), a.dotProduct(b));
}

} // namespace

PolylineShape::PolylineShape(const cad::Polyline& polyline) : path_(polyline.planePath())
{
    buildBounds();
}

PolylineShape::PolylineShape(const cad::Point2dArray& points, const cad::DoubleArray& bulges, bool closed)
    : path_(PathOf(points, bulges, closed))
{
    buildBounds();
}

Point3d PolylineShape::startPoint(const cad::Polyline& polyline)
{
    Point3d p;
    polyline.getPointAt(0, p);
    return p;
}

Point3d PolylineShape::endPoint(const cad::Polyline& polyline)
{
    Point3d p;
    polyline.getPointAt(polyline.isClosed() || polyline.numVerts() == 0 ? 0 : polyline.numVerts() - 1, p);
    return p;
}

void PolylineShape::buildBounds()
{
    // A minor arc stays within the circle on its chord; a major arc within
    // the circle about the chord's middle through its apex.
    const int segments = segmentCount();
    bounds_.reserve(static_cast<std::size_t>(segments));
    for (int i = 0; i < segments; ++i) {
        const Point2d& a = vertex(i);
        const Point2d& b = segmentEnd(i);
        const double halfChord = std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y)) / 2;
        bounds_.push_back({Point2d((a.x + b.x) / 2, (a.y + b.y) / 2), halfChord * std::max(1.0, std::abs(bulge(i)))});
    }
}

bool PolylineShape::isStraight(int i) const
{
    return std::abs(bulge(i)) < 1e-7 || vertex(i).isEqualTo(segmentEnd(i));
}

namespace {

double DistanceSquared(const Point2d& a, const Point2d& b)
{
    return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

Point2d ClosestOnSegment(const Point2d& a, const Point2d& b, const Point2d& p)
{
    const Vector2d ab = b - a;
    const double length2 = ab.lengthSqrd();
    if (length2 == 0.0)
        return a;
    const double t = std::clamp((p - a).dotProduct(ab) / length2, 0.0, 1.0);
    return a + ab * t;
}

} // namespace

bool PolylineShape::closestPoint(const Point2d& p, Point2d& closest) const
{
    if (path_.vertices.empty())
        return false;
    closest = vertex(0);
    const int segments = segmentCount();
    // The segments' bounding circles give every segment's distance a lower
    // and an upper bound; only those whose lower bound beats the best upper
    // bound are measured exactly.
    std::vector<double> toMiddle(static_cast<std::size_t>(segments));
    double bestUpper = p.distanceTo(closest);
    for (int i = 0; i < segments; ++i) {
        const Bound& bound = bounds_[static_cast<std::size_t>(i)];
        toMiddle[static_cast<std::size_t>(i)] = std::sqrt(DistanceSquared(p, bound.middle));
        bestUpper = std::min(bestUpper, toMiddle[static_cast<std::size_t>(i)] + bound.radius);
    }
    double best2 = DistanceSquared(p, closest);
    for (int i = 0; i < segments; ++i) {
        const double lower = toMiddle[static_cast<std::size_t>(i)] - bounds_[static_cast<std::size_t>(i)].radius;
        if (lower > bestUpper || (lower > 0 && lower * lower >= best2))
            continue;
        const Point2d candidate = isStraight(i) ? ClosestOnSegment(vertex(i), segmentEnd(i), p)
                                                : cad::CircArc2d(vertex(i), segmentEnd(i), bulge(i)).closestPointTo(p);
        const double d2 = DistanceSquared(p, candidate);
        if (d2 < best2) {
            best2 = d2;
            closest = candidate;
        }
    }
    return true;
}

void PolylineShape::rayCrossings(const Point2d& origin, const Vector2d& direction, cad::Point2dArray& crossings,
                                 bool& grazing, cad::Point2dArray& nearVertices) const
{
    const cad::Tol tol(kCrossingTol, kCrossingTol);
    const cad::Ray2d ray(origin, direction);
    const Vector2d unit = direction.normal();
    // Points within 1e-4 of each other in both coordinates lie less than
    // 2e-4 apart along the ray: buckets of that length and their neighbours
    // hold every point a new one can equal.
    const double bucket = 2 * kCrossingTol;
    std::unordered_map<long long, std::vector<std::size_t>> byPlace;
    const auto placeOf = [&](const Point2d& q) {
        return static_cast<long long>(std::floor(std::clamp((q - origin).dotProduct(unit) / bucket, -1e15, 1e15)));
    };
    const auto add = [&](const Point2d& q) {
        const long long place = placeOf(q);
        for (long long k = place - 1; k <= place + 1; ++k) {
            const auto it = byPlace.find(k);
            if (it == byPlace.end())
                continue;
            for (const std::size_t i : it->second)
                if (CGePointUtil::IsEqual(crossings[i], q, kCrossingTol))
                    return;
        }
        byPlace[place].push_back(crossings.size());
        crossings.push_back(q);
    };
    grazing = false;
    const int segments = segmentCount();
    for (int i = 0; i < segments; ++i) {
        // Segments wholly beside or behind the ray cannot meet it.
        const Bound& bound = bounds_[static_cast<std::size_t>(i)];
        const Vector2d toMiddle = bound.middle - origin;
        const double reach = bound.radius + 2 * kCrossingTol;
        if (std::abs(unit.crossProduct(toMiddle)) > reach || unit.dotProduct(toMiddle) < -reach)
            continue;
        if (std::abs(bulge(i)) < 1e-7) {
            Point2d q;
            if (cad::LineSeg2d(vertex(i), segmentEnd(i)).intersectWith(ray, q, tol))
                add(q);
            continue;
        }
        const cad::CircArc2d arc(vertex(i), segmentEnd(i), bulge(i));
        // Half the chord the ray's line cuts from the circle: near 0 the ray
        // touches rather than crosses.
        const double d = ray.extended().distanceTo(arc.center());
        const double halfChord = std::sqrt(std::max(arc.radius() * arc.radius() - d * d, 0.0));
        int count = 0;
        Point2d q1, q2;
        arc.intersectWith(ray, count, q1, q2, tol);
        if (count > 0 && halfChord < kCrossingTol)
            grazing = true;
        if (count > 0)
            add(q1);
        if (count > 1)
            add(q2);
    }
    for (int i = 0; i < vertexCount(); ++i) {
        const Vector2d toVertex = vertex(i) - origin;
        if (std::abs(unit.crossProduct(toVertex)) < 2 * kCrossingTol && unit.dotProduct(toVertex) > -2 * kCrossingTol)
            nearVertices.push_back(vertex(i));
    }
}

bool PolylineShape::isVertex(const Point2d& p, double tol) const
{
    for (int i = 0; i < vertexCount(); ++i)
        if (CGePointUtil::IsEqual(vertex(i), p, tol))
            return true;
    return false;
}

int PolylineShape::windingNumber(const Point2d& p) const
{
    const int n = vertexCount();
    double turn = 0.0;
    for (int i = 0; i < n; ++i) {
        const Point2d& a = vertex(i);
        const Point2d& b = vertex((i + 1) % n);
        turn += TurnAngle(a - p, b - p);
        const bool arcSegment = (path_.closed || i + 1 < n) && !isStraight(i);
        if (!arcSegment)
            continue;
        // The arc and its chord differ by a loop round the circular segment
        // between them, counterclockwise for a positive bulge.
        const cad::CircArc2d arc(a, b, bulge(i));
        const bool beyondChord = (b - a).crossProduct(p - a) * bulge(i) < 0;
        if (beyondChord && p.distanceTo(arc.center()) < arc.radius())
            turn += bulge(i) > 0 ? cad::kTwoPi : -cad::kTwoPi;
    }
    return static_cast<int>(std::lround(turn / cad::kTwoPi));
}

double PolylineShape::signedArea() const
{
    const int n = vertexCount();
    double area = 0.0;
    for (int i = 0; i < n; ++i) {
        const Point2d& a = vertex(i);
        const Point2d& b = vertex((i + 1) % n);
        area += (a.x * b.y - b.x * a.y) / 2;
        if ((!path_.closed && i + 1 == n) || isStraight(i))
            continue;
        // The circular segment between chord and arc: (sweep - sin(sweep)) * r^2 / 2,
        // on the right of the chord for a positive bulge.
        const cad::CircArc2d arc(a, b, bulge(i));
        const double sweep = std::abs(arc.sweep());
        const double segment = (sweep - std::sin(sweep)) * arc.radius() * arc.radius() / 2;
        area += bulge(i) > 0 ? segment : -segment;
    }
    return area;
}
