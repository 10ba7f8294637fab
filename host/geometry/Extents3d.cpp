/*
 * Keeps an axis-aligned box in space as two corners, growing it point by point and testing it
 * against points and other boxes. Emptiness is encoded as crossed corners, so operations that
 * would read those corners as real positions test for it first.
 */
#include "host/geometry/Extents3d.h"

#include "host/geometry/Matrix3d.h"

#include <algorithm>

namespace cad {

Extents3d& Extents3d::addPoint(const Point3d& p)
{
    min_ = {std::min(min_.x, p.x), std::min(min_.y, p.y), std::min(min_.z, p.z)};
    max_ = {std::max(max_.x, p.x), std::max(max_.y, p.y), std::max(max_.z, p.z)};
    return *this;
}

Extents3d& Extents3d::addPoints(const Point3dArray& pts)
{
    for (const Point3d& p : pts)
        addPoint(p);
    return *this;
}

Extents3d& Extents3d::addExt(const Extents3d& e)
{
    if (e.isEmpty())
        return *this;
    addPoint(e.min_);
    return addPoint(e.max_);
}

Extents3d& Extents3d::expandBy(const Vector3d& v)
{
    if (isEmpty())
        return *this;
    addPoint(min_ + v);
    return addPoint(max_ + v);
}

Extents3d& Extents3d::transformBy(const Matrix3d& m)
{
    if (isEmpty())
        return *this;
    Extents3d r;
    // Bits 0, 1 and 2 of i choose the maximum in x, y and z, so i = 5 is the corner (max x, min y,
    // max z).
    for (int i = 0; i < 8; ++i) {
        const Point3d corner((i & 1) ? max_.x : min_.x, (i & 2) ? max_.y : min_.y, (i & 4) ? max_.z : min_.z);
        r.addPoint(m * corner);
    }
    return *this = r;
}

bool Extents3d::contains(const Point3d& p, double tol) const
{
    return p.x >= min_.x - tol && p.x <= max_.x + tol && p.y >= min_.y - tol && p.y <= max_.y + tol &&
           p.z >= min_.z - tol && p.z <= max_.z + tol;
}

bool Extents3d::intersects(const Extents3d& e, double tol) const
{
    // Needed for boxes set with crossed corners: x from 5 to 3 would otherwise pass the
    // comparisons against 0 to 10. Boxes that merely touch do intersect, even at zero tolerance.
    if (isEmpty() || e.isEmpty())
        return false;
    return min_.x <= e.max_.x + tol && e.min_.x <= max_.x + tol && min_.y <= e.max_.y + tol &&
           e.min_.y <= max_.y + tol && min_.z <= e.max_.z + tol && e.min_.z <= max_.z + tol;
}

Point3d Extents3d::center() const
{
    return {(min_.x + max_.x) / 2, (min_.y + max_.y) / 2, (min_.z + max_.z) / 2};
}

} // namespace cad
