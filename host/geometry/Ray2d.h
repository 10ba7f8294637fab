#pragma once

#include "host/geometry/LinearEnt2d.h"

namespace cad {

// A half line from its base point along its direction (parameters >= 0).
class CAD_API Ray2d : public LinearEnt2d {
public:
    Ray2d() : Ray2d(Point2d::kOrigin, Vector2d::kXAxis) {}
    Ray2d(const Point2d& base, const Vector2d& direction);
    Ray2d(const Point2d& base, const Point2d& through) : Ray2d(base, through - base) {}

    const Point2d& basePoint() const { return origin_; }
    Ray2d& set(const Point2d& base, const Vector2d& direction) { return *this = Ray2d(base, direction); }
};

} // namespace cad
