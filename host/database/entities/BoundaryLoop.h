#pragma once

#include "host/database/entities/BoundaryEdge.h"

namespace cad {

// A closed boundary in the coordinates of its plane, in one of two forms:
// polyline vertices with bulges (the segment from the last vertex back to
// the first closes it), or a chain of edges, each starting where the one
// before ends. Hatch loops and region boundaries are made of them.
class CAD_API BoundaryLoop {
public:
    BoundaryLoop() = default;
    // Missing bulges count as 0.
    BoundaryLoop(const Point2dArray& vertices, const DoubleArray& bulges);
    explicit BoundaryLoop(BoundaryEdges edges) : edges_(std::move(edges)) {}

    bool isPolyline() const { return polyline_; }
    bool isEmpty() const { return polyline_ ? vertices_.empty() : edges_.empty(); }
    const Point2dArray& vertices() const { return vertices_; }
    const DoubleArray& bulges() const { return bulges_; }
    const BoundaryEdges& edges() const { return edges_; }
    // The loop as edges whatever its form (a polyline's segments as lines and arcs).
    BoundaryEdges toEdges() const;
    // The loop as a closed polyline: lines and arcs exactly, elliptical arcs
    // and splines by chords within the deviation.
    void getBulgePolyline(Point2dArray& vertices, DoubleArray& bulges, double deviation) const;
    // Points around the loop (the first not repeated) within the deviation.
    Point2dArray samplePolygon(double deviation) const;
    Extents2d extents() const;
    // Whether consecutive edges meet and the last one returns to the first.
    bool isClosed(const Tol& tol = Tol::global()) const;
    Status transformBy(const Matrix2d& m);
    bool isEqualTo(const BoundaryLoop& other, const Tol& tol = Tol::global()) const;

    // Puts pieces (each a chain of edges, such as a curve's) end to end
    // into one closed loop, turning pieces round where needed; invalidInput
    // when they do not close up within the tolerance.
    static Status chain(std::vector<BoundaryEdges> pieces, const Tol& tol, BoundaryEdges& loop);
    // Every closed loop the pieces make when put end to end; closed pieces
    // are loops of their own, pieces that close no loop are left out.
    static std::vector<BoundaryEdges> chainAll(std::vector<BoundaryEdges> pieces, const Tol& tol);

    void dwgOut(DwgFiler* filer) const;
    Status dwgIn(DwgFiler* filer);
    // The boundary-path form of hatch files: the path type flags (92, with
    // the polyline bit set for polyline loops), then the geometry.
    void dxfOut(DxfFiler* filer, int pathFlags) const;
    Status dxfIn(DxfGroupCursor& groups, int& pathFlags);

private:
    bool polyline_ = false;
    Point2dArray vertices_;
    DoubleArray bulges_;
    BoundaryEdges edges_;
};

} // namespace cad
