/*
 * Stores the full start-to-end vector, so parameters 0 to 1 cover the segment.
 */
#include "host/geometry/LineSeg2d.h"

namespace cad {

LineSeg2d::LineSeg2d(const Point2d& start, const Point2d& end) : LinearEnt2d(start, end - start, Interval(0.0, 1.0)) {}

} // namespace cad
