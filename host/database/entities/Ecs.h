#pragma once

#include "host/geometry/Point3d.h"

namespace cad {

// The plane coordinate system of planar entities (texts, block references):
// the plane of a normal with its arbitrary-axis X and Y directions. Drawing
// files store points of such entities in it.
class Ecs {
public:
    // The direction at an angle from the plane's X axis.
    static Vector3d direction(const Vector3d& normal, double angle);
    // The angle of a direction (projected onto the plane), in [0, 2 pi).
    static double angleOf(const Vector3d& normal, const Vector3d& dir);
    static Point3d toPlane(const Vector3d& normal, const Point3d& world);
    static Point3d toWorld(const Vector3d& normal, const Point3d& inPlane);
    // A unit normal, or the Z axis for a zero vector.
    static Vector3d unitNormal(const Vector3d& normal);
};

} // namespace cad
