#pragma once

#include "host/base/Status.h"
#include "host/database/entities/PlaneVertex.h"
#include "host/geometry/Point3d.h"

namespace cad {

class Matrix2d;

// A polyline in the coordinates of its plane (vertices with bulges and
// widths, open or closed) and the operations that make new plane paths:
// pieces between parameters, offsets, extension, reversal, transforms and
// the enclosed area. Vertex i lies at parameter i; along a straight
// segment the parameter runs with the length, along an arc with the angle.
// Shared by the lightweight and the 2D polyline.
class CAD_API PlanePath {
public:
    PlanePath() = default;
    PlanePath(PlaneVertices vertices, bool closed) : vertices(std::move(vertices)), closed(closed) {}

    PlaneVertices vertices;
    bool closed = false;

    int numSegments() const;
    const Point2d& segmentStart(int i) const { return vertices[i].point; }
    const Point2d& segmentEnd(int i) const { return vertices[(i + 1) % vertices.size()].point; }
    // A segment counts as an arc when its bulge is not 0 and its ends differ.
    bool isArc(int i) const;
    // The point at a fraction (of length, or of angle on arcs) of segment i;
    // fractions outside 0 .. 1 follow the segment's line or circle.
    Point2d pointOnSegment(int i, double fraction) const;

    // The open path between two parameters (p0 < p1, both within the path).
    PlanePath subPath(double p0, double p1) const;
    // The pieces between the parameters inside the path (others, and
    // repeated ones, are ignored); one piece, the whole path, when none.
    std::vector<PlanePath> split(DoubleArray params) const;
    // The path moved sideways, to the right of the direction of travel for a
    // positive distance; corners are closed by trimming or extending the
    // neighbouring segments, or with an arc about the corner when they
    // cannot meet. Arcs that shrink to nothing drop out.
    Status offset(double distance, PlanePath& result) const;
    // An open path's first segment (newParam < 0) or last segment
    // (newParam > end) prolonged to that parameter.
    Status extend(double newParam);
    // The first or last segment prolonged to the point (projected onto the
    // segment's line or circle).
    Status extend(bool atStart, const Point2d& toPoint);
    // Same points in the opposite order; a closed path keeps its first vertex.
    void reverse();
    // Applies the plane transform; a mirror negates the bulges. Arcs refuse
    // non-uniform scaling.
    Status transformBy(const Matrix2d& m);
    // The enclosed area (an open path closed by the chord), bulges included; positive.
    double area() const;
    // Bulges with the last one of an open path cleared (it starts no segment).
    DoubleArray effectiveBulges() const;
    Point2dArray points() const;
};

} // namespace cad
