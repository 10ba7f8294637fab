#pragma once

#include "host/geometry/CurveCurveIntersector.h"

namespace cad {

class CircArc2d;
class LinearEnt2d;

// Intersections of two plane curves under an extension mode.
using CurveCurveIntersector2d = CurveCurveIntersector<Point2d, LinearEnt2d, CircArc2d>;
extern template class CurveCurveIntersector<Point2d, LinearEnt2d, CircArc2d>;

} // namespace cad
