#pragma once

#include "host/geometry/CircArc3d.h"
#include "host/geometry/EllipArc3d.h"
#include "host/geometry/LinearEnt3d.h"
#include "host/geometry/NurbCurve3d.h"

#include <variant>
#include <vector>

namespace cad {

class GeomPiece;
using GeomPieceArray = std::vector<GeomPiece>;

// One piece of an entity's geometry in world coordinates, as intersections
// and projections see it: a straight piece (segment, ray or unbounded line),
// a circular arc, an elliptical arc or a spline. Entities describe
// themselves as lists of pieces (Entity::getGeomPieces).
class CAD_API GeomPiece {
public:
    using Shape = std::variant<LinearEnt3d, CircArc3d, EllipArc3d, NurbCurve3d>;

    GeomPiece(const LinearEnt3d& line) : shape_(line) {}
    GeomPiece(const CircArc3d& arc) : shape_(arc) {}
    GeomPiece(const EllipArc3d& ellipse) : shape_(ellipse) {}
    GeomPiece(const NurbCurve3d& spline) : shape_(spline) {}

    const Shape& shape() const { return shape_; }
    bool isDegenerate() const;
    bool isBounded() const;
    // Empty for unbounded pieces.
    Extents3d boundBlock() const;
    Point3d closestPointTo(const Point3d& p) const;
    // The point of the pieces nearest p (of equally near ones the first
    // piece's); false for no pieces. What a curve's closest point is, for a
    // caller that keeps the pieces to ask many times.
    static bool closestPointTo(const GeomPieceArray& pieces, const Point3d& p, Point3d& closest);
    // Any affine transform; circular arcs that it distorts become elliptical.
    GeomPiece& transformBy(const Matrix3d& m);
    // The piece projected onto the plane along the plane's normal.
    GeomPiece projectedOnto(const Plane& plane) const;
    // The point of this piece that projects, along the direction, onto p, a
    // point of `projected` (this piece's projection).
    Point3d liftFrom(const GeomPiece& projected, const Point3d& p, const Vector3d& direction) const;

    // Where two pieces meet (within the point tolerance); overlapping
    // stretches give no points, tangent contact one.
    static Point3dArray intersect(const GeomPiece& a, const GeomPiece& b, const Tol& tol = Tol::global());
    // Where any piece of one list meets any piece of the other, each point
    // once, in the order of the first list's pieces.
    static Point3dArray intersect(const GeomPieceArray& a, const GeomPieceArray& b, const Tol& tol = Tol::global());
    // The same with both lists projected onto the plane along its normal;
    // the points are those of the first list's pieces that project onto the
    // meetings.
    static Point3dArray intersectProjected(const GeomPieceArray& a, const GeomPieceArray& b, const Plane& plane,
                                           const Tol& tol = Tol::global());

private:
    Shape shape_;
};

} // namespace cad
