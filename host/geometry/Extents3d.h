#pragma once

#include "host/geometry/Point3d.h"

namespace cad {

class Matrix3d;

// An axis-aligned box. Empty: minimum (1e20, 1e20, 1e20), maximum
// (-1e20, -1e20, -1e20); adding to an empty box makes it the thing added.
class CAD_API Extents3d {
public:
    Extents3d() = default;
    Extents3d(const Point3d& minPoint, const Point3d& maxPoint) : min_(minPoint), max_(maxPoint) {}

    const Point3d& minPoint() const { return min_; }
    const Point3d& maxPoint() const { return max_; }
    void set(const Point3d& minPoint, const Point3d& maxPoint) { min_ = minPoint; max_ = maxPoint; }
    bool isEmpty() const { return min_.x > max_.x || min_.y > max_.y || min_.z > max_.z; }
    void setEmpty() { *this = Extents3d(); }

    Extents3d& addPoint(const Point3d& p);
    Extents3d& addPoints(const Point3dArray& pts);
    Extents3d& addExt(const Extents3d& e);
    Extents3d& expandBy(const Vector3d& v);
    // The box around the eight transformed corners.
    Extents3d& transformBy(const Matrix3d& m);
    bool contains(const Point3d& p, double tol = 0.0) const;
    bool intersects(const Extents3d& e, double tol = 0.0) const;
    Point3d center() const;

private:
    Point3d min_{1e20, 1e20, 1e20};
    Point3d max_{-1e20, -1e20, -1e20};
};

} // namespace cad
