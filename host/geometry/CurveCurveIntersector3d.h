#pragma once

#include "host/geometry/CurveCurveIntersector.h"

namespace cad {

class CircArc3d;
class LinearEnt3d;

// Intersections of two space curves under an extension mode.
using CurveCurveIntersector3d = CurveCurveIntersector<Point3d, LinearEnt3d, CircArc3d>;
extern template class CurveCurveIntersector<Point3d, LinearEnt3d, CircArc3d>;

} // namespace cad
