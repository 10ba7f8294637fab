#pragma once

#include "host/geometry/LinearEnt.h"

namespace cad {

class Line3d;
class LinearEnt3d;
class Matrix3d;
class Plane;

extern template class LinearEnt<LinearEnt3d, Point3d, Vector3d, Line3d, Matrix3d>;

// A straight piece of space (see LinearEnt). Line3d, Ray3d and LineSeg3d are
// its kinds.
class CAD_API LinearEnt3d : public LinearEnt<LinearEnt3d, Point3d, Vector3d, Line3d, Matrix3d> {
public:
    using LinearEnt::LinearEnt;

    // The nearest points of this piece and another (both bounded); false for
    // parallel or degenerate pieces, whose nearest points are not unique.
    bool closestPointsTo(const LinearEnt3d& other, Point3d& onThis, Point3d& onOther,
                         const Tol& tol = Tol::global()) const;

    // Where the bounded pieces meet in one point (within the point
    // tolerance); colinear pieces only when touching end to end.
    bool intersectWith(const LinearEnt3d& other, Point3d& result, const Tol& tol = Tol::global()) const;
    // Where the bounded piece crosses the plane; false when parallel to it.
    bool intersectWith(const Plane& plane, Point3d& result, const Tol& tol = Tol::global()) const;
};

} // namespace cad
