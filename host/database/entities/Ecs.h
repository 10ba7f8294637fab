#pragma once

#include "host/geometry/Point3d.h"

namespace cad {

// Directions in the plane coordinate system of planar entities (texts,
// block references): the plane of a normal with its arbitrary-axis X and Y
// directions, angles measured from that X axis.
class Ecs {
public:
    // The direction at an angle from the plane's X axis.
    static Vector3d direction(const Vector3d& normal, double angle);
    // The angle of a direction (projected onto the plane), in [0, 2 pi).
    static double angleOf(const Vector3d& normal, const Vector3d& dir);
};

} // namespace cad
