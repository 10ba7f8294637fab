#pragma once

#include "host/geometry/CurveCurveIntersector2d.h"

namespace cad {

class CircArc3d;
class LinearEnt3d;

// Intersections of two space curves under an extension mode (see
// CurveCurveIntersector2d). Curves meet where they come within the point
// tolerance of each other.
class CAD_API CurveCurveIntersector3d {
public:
    static Point3dArray intersect(const LinearEnt3d& a, const LinearEnt3d& b, Extend extend = Extend::none,
                                  const Tol& tol = Tol::global());
    static Point3dArray intersect(const LinearEnt3d& a, const CircArc3d& b, Extend extend = Extend::none,
                                  const Tol& tol = Tol::global());
    static Point3dArray intersect(const CircArc3d& a, const LinearEnt3d& b, Extend extend = Extend::none,
                                  const Tol& tol = Tol::global());
    static Point3dArray intersect(const CircArc3d& a, const CircArc3d& b, Extend extend = Extend::none,
                                  const Tol& tol = Tol::global());
};

} // namespace cad
