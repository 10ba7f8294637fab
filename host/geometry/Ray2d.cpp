/*
 * Makes a half line by giving the linear base class a parameter interval that starts at 0.
 */
#include "host/geometry/Ray2d.h"

namespace cad {

Ray2d::Ray2d(const Point2d& base, const Vector2d& direction)
    : LinearEnt2d(base, direction, Interval().setLower(0.0))
{
}

} // namespace cad
