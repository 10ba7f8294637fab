/*
 * Converts points, directions and angles between world coordinates and the plane of a normal, with
 * matrices built from the normal on each call, so no state is kept.
 */
#include "host/database/entities/Ecs.h"

#include "host/geometry/Matrix3d.h"

#include <cmath>

namespace cad {

Vector3d Ecs::direction(const Vector3d& normal, double angle)
{
    return Matrix3d::planeToWorld(normal) * Vector3d(std::cos(angle), std::sin(angle), 0.0);
}

double Ecs::angleOf(const Vector3d& normal, const Vector3d& dir)
{
    const Vector3d local = Matrix3d::worldToPlane(normal) * dir;
    // Ignoring local.z is what projects the direction onto the plane.
    double a = std::atan2(local.y, local.x);
    if (a < 0.0)
        a += kTwoPi;
    return a >= kTwoPi ? a - kTwoPi : a; // a tiny negative angle rounds up to 2 pi

}

Point3d Ecs::toPlane(const Vector3d& normal, const Point3d& world) { return Matrix3d::worldToPlane(normal) * world; }

Point3d Ecs::toWorld(const Vector3d& normal, const Point3d& inPlane) { return Matrix3d::planeToWorld(normal) * inPlane; }

Vector3d Ecs::unitNormal(const Vector3d& normal)
{
    // The length test comes first because a vector this short has no usable direction to
    // normalize.
    return normal.length() <= kNoDirection ? Vector3d::kZAxis : normal.normal();
}

} // namespace cad
