#pragma once

#include "host/database/entities/PlanePath.h"
#include "host/geometry/Point3d.h"

#include <vector>

namespace cad {
class Polyline;
} // namespace cad

// The outline of a lightweight polyline in the coordinates of its plane:
// closest points, crossings with a ray, vertex lookups, winding and signed
// area, computed segment by segment without going through the host's
// general curve pieces. Not exported.
class PolylineShape {
public:
    explicit PolylineShape(const cad::Polyline& polyline);
    PolylineShape(const cad::Point2dArray& points, const cad::DoubleArray& bulges, bool closed);

    // The start and end points in world coordinates, read from the vertices
    // (the end of a closed polyline is its start).
    static cad::Point3d startPoint(const cad::Polyline& polyline);
    static cad::Point3d endPoint(const cad::Polyline& polyline);

    int segmentCount() const { return path_.numSegments(); }
    int vertexCount() const { return static_cast<int>(path_.vertices.size()); }
    const cad::Point2d& vertex(int i) const { return path_.vertices[static_cast<std::size_t>(i)].point; }
    double bulge(int i) const { return path_.vertices[static_cast<std::size_t>(i)].bulge; }
    const cad::Point2d& segmentEnd(int i) const { return path_.segmentEnd(i); }

    // The nearest point of the outline; false for a polyline without vertices.
    bool closestPoint(const cad::Point2d& p, cad::Point2d& closest) const;
    // Where the ray crosses the outline (points within 1e-4 of one found
    // before are left out); grazing is set when the ray touches an arc
    // segment without crossing it, or nearly so, which makes a crossing
    // count unreliable. nearVertices gets the vertices close enough to the
    // ray's line to equal a crossing within 1e-4.
    void rayCrossings(const cad::Point2d& origin, const cad::Vector2d& direction, cad::Point2dArray& crossings,
                      bool& grazing, cad::Point2dArray& nearVertices) const;
    // Some vertex equals p in both coordinates strictly within tol.
    bool isVertex(const cad::Point2d& p, double tol) const;
    // How often the outline, closed by its chord, winds round p
    // (counterclockwise positive); p must not lie on it.
    int windingNumber(const cad::Point2d& p) const;
    // The area enclosed by the outline closed by its chord, bulges included:
    // positive counterclockwise, negative clockwise.
    double signedArea() const;

private:
    // A circle round segment i: its chord's middle and a radius the
    // segment stays within, for cheap rejections.
    struct Bound {
        cad::Point2d middle;
        double radius = 0.0;
    };
    bool isStraight(int i) const;
    void buildBounds();

    cad::PlanePath path_;
    std::vector<Bound> bounds_;
};
