/*
 * Stores the full start-to-end vector, so parameters 0 to 1 cover the segment.
 */
#include "host/geometry/LineSeg3d.h"

namespace cad {

LineSeg3d::LineSeg3d(const Point3d& start, const Point3d& end) : LinearEnt3d(start, end - start, Interval(0.0, 1.0)) {}

} // namespace cad
