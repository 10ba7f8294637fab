/*
 * Makes a 3D half line by giving the linear base class a parameter interval that starts at 0.
 */
#include "host/geometry/Ray3d.h"

namespace cad {

Ray3d::Ray3d(const Point3d& base, const Vector3d& direction)
    : LinearEnt3d(base, direction, Interval().setLower(0.0))
{
}

} // namespace cad
