#pragma once

// Helpers on plane polygons given as their corners. Internal: not exported
// from the host library.

#include "host/geometry/Point3d.h"

namespace cad::polygonmath {

// Inside by the even-odd rule; a point on an edge may fall either way.
bool isInside(const Point2d& p, const Point2dArray& polygon);

} // namespace cad::polygonmath
