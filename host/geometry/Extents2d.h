#pragma once

#include "host/geometry/Point3d.h"

namespace cad {

class Matrix2d;

// A 2D axis-aligned box, empty as Extents3d is: minimum (1e20, 1e20),
// maximum (-1e20, -1e20); adding to an empty box makes it the thing added.
class CAD_API Extents2d {
public:
    Extents2d() = default;
    Extents2d(const Point2d& minPoint, const Point2d& maxPoint) : min_(minPoint), max_(maxPoint) {}

    const Point2d& minPoint() const { return min_; }
    const Point2d& maxPoint() const { return max_; }
    void set(const Point2d& minPoint, const Point2d& maxPoint) { min_ = minPoint; max_ = maxPoint; }
    bool isEmpty() const { return min_.x > max_.x || min_.y > max_.y; }
    void setEmpty() { *this = Extents2d(); }

    Extents2d& addPoint(const Point2d& p);
    Extents2d& addPoints(const Point2dArray& pts);
    Extents2d& addExt(const Extents2d& e);
    // The box around the four transformed corners.
    Extents2d& transformBy(const Matrix2d& m);
    bool contains(const Point2d& p, double tol = 0.0) const;
    bool intersects(const Extents2d& e, double tol = 0.0) const;
    Point2d center() const;

private:
    Point2d min_{1e20, 1e20};
    Point2d max_{-1e20, -1e20};
};

} // namespace cad
