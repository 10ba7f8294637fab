#pragma once

#include "host/geometry/LinearEnt3d.h"

namespace cad {

// A half line from its base point along its direction (parameters >= 0).
class CAD_API Ray3d : public LinearEnt3d {
public:
    Ray3d() : Ray3d(Point3d::kOrigin, Vector3d::kXAxis) {}
    Ray3d(const Point3d& base, const Vector3d& direction);
    Ray3d(const Point3d& base, const Point3d& through) : Ray3d(base, through - base) {}

    const Point3d& basePoint() const { return origin_; }
    Ray3d& set(const Point3d& base, const Vector3d& direction) { return *this = Ray3d(base, direction); }
};

} // namespace cad
