#pragma once

// Boundary loops from drawing entities, and boundary edges back as world
// geometry and entities. Internal to the host.

#include "host/database/Entity.h"
#include "host/database/entities/BoundaryLoop.h"
#include "host/database/entities/GeomPiece.h"

namespace cad {

// How far apart boundary pieces may end and still join into one loop.
inline const Tol kBoundaryJoinTol(1e-6, 1e-6);

// The edges of a curve entity in the plane that worldToPlane maps to
// z = elevation, appended. notThatKindOfClass for entities that are no
// curves, invalidInput for curves that leave the plane.
Status boundaryEdgesOf(const Entity& entity, const Matrix3d& worldToPlane, double elevation, BoundaryEdges& edges);

// The closed loop that boundary entities make in that plane: one closed
// curve, or curves meeting end to end (invalidInput when they do not close
// up). A single lightweight polyline gives a polyline loop.
Status boundaryFromEntities(const std::vector<const Entity*>& entities, const Matrix3d& worldToPlane, double elevation,
                            BoundaryLoop& loop);

// An edge in world coordinates, planeToWorld mapping its plane's
// coordinates (z = 0) to the world.
GeomPiece worldPiece(const BoundaryEdge& edge, const Matrix3d& planeToWorld);

// A new curve entity for the edge (line, arc or circle, ellipse, spline) in
// world coordinates; the plane's normal is planeNormal and planeToWorld maps
// the plane's coordinates (z = 0) to the world.
Entity* worldCurve(const BoundaryEdge& edge, const Matrix3d& planeToWorld, const Vector3d& planeNormal);

// Snap points of the loops' edges (end, mid, center, near, perpendicular).
void addBoundarySnaps(const std::vector<BoundaryLoop>& loops, const Matrix3d& planeToWorld, OsnapMode mode,
                      const Point3d& pickPoint, const Point3d& lastPoint, Point3dArray& snapPoints);

} // namespace cad
