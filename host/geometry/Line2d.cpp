/*
 * Builds an unbounded line by handing the base class a default Interval, which has no bounds.
 */
#include "host/geometry/Line2d.h"

namespace cad {

Line2d::Line2d(const Point2d& point, const Vector2d& direction) : LinearEnt2d(point, direction, Interval()) {}

Line2d& Line2d::set(const Point2d& point, const Vector2d& direction) { return *this = Line2d(point, direction); }

} // namespace cad
