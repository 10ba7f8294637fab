/*
 * Defines the unbounded line in space, with its geometry inherited from LinearEnt3d. Two
 * coincident points give a zero direction vector and therefore a degenerate line.
 */
#pragma once

#include "host/geometry/LinearEnt3d.h"

namespace cad {

// An unbounded line in space.
class CAD_API Line3d : public LinearEnt3d {
public:
    Line3d() : Line3d(Point3d::kOrigin, Vector3d::kXAxis) {}
    Line3d(const Point3d& point, const Vector3d& direction);
    Line3d(const Point3d& p1, const Point3d& p2) : Line3d(p1, p2 - p1) {}

    Line3d& set(const Point3d& point, const Vector3d& direction) { return *this = Line3d(point, direction); }
    Line3d& set(const Point3d& p1, const Point3d& p2) { return set(p1, p2 - p1); }
};

} // namespace cad
