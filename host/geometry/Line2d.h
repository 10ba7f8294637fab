#pragma once

#include "host/geometry/LinearEnt2d.h"

namespace cad {

// An unbounded line of the plane.
class CAD_API Line2d : public LinearEnt2d {
public:
    Line2d() : Line2d(Point2d::kOrigin, Vector2d::kXAxis) {} // the X axis
    Line2d(const Point2d& point, const Vector2d& direction);
    Line2d(const Point2d& p1, const Point2d& p2) : Line2d(p1, p2 - p1) {}

    Line2d& set(const Point2d& point, const Vector2d& direction);
    Line2d& set(const Point2d& p1, const Point2d& p2) { return set(p1, p2 - p1); }
};

} // namespace cad
