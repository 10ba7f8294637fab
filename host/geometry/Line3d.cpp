/*
 * Supplies the unbounded parameter interval that makes a LinearEnt3d a line.
 */
#include "host/geometry/Line3d.h"

namespace cad {

Line3d::Line3d(const Point3d& point, const Vector3d& direction) : LinearEnt3d(point, direction, Interval()) {}

} // namespace cad
