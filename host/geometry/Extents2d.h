#pragma once

#include "host/geometry/Point2d.h"

namespace cad {

// A 2D axis-aligned box, empty as Extents3d is.
class CAD_API Extents2d {
public:
    Extents2d() = default;
    Extents2d(const Point2d& minPoint, const Point2d& maxPoint) : min_(minPoint), max_(maxPoint) {}

    const Point2d& minPoint() const { return min_; }
    const Point2d& maxPoint() const { return max_; }
    void set(const Point2d& minPoint, const Point2d& maxPoint) { min_ = minPoint; max_ = maxPoint; }
    bool isEmpty() const { return min_.x > max_.x || min_.y > max_.y; }
    Extents2d& addPoint(const Point2d& p);
    Extents2d& addExt(const Extents2d& e);

private:
    Point2d min_{1e20, 1e20};
    Point2d max_{-1e20, -1e20};
};

} // namespace cad
