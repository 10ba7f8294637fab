/*
 * Grows, transforms and tests a 2D box held as two corners. Growth goes through addPoint, where
 * the crossed corners of an empty box lose to the first point's coordinates. The mutators return
 * the box so calls can be chained.
 */
#include "host/geometry/Extents2d.h"

#include "host/geometry/Matrix2d.h"

#include <algorithm>

namespace cad {

Extents2d& Extents2d::addPoint(const Point2d& p)
{
    min_ = {std::min(min_.x, p.x), std::min(min_.y, p.y)};
    max_ = {std::max(max_.x, p.x), std::max(max_.y, p.y)};
    return *this;
}

Extents2d& Extents2d::addPoints(const Point2dArray& pts)
{
    for (const Point2d& p : pts)
        addPoint(p);
    return *this;
}

Extents2d& Extents2d::addExt(const Extents2d& e)
{
    // Adding the crossed corners of a default empty box as points would stretch this box out to
    // 1e20 on both sides.
    if (e.isEmpty())
        return *this;
    addPoint(e.minPoint());
    return addPoint(e.maxPoint());
}

Extents2d& Extents2d::transformBy(const Matrix2d& m)
{
    if (isEmpty())
        return *this;
    // Corners are gathered in a separate box because min_ and max_ are still being read; a
    // rotation usually enlarges the box.
    Extents2d r;
    for (int i = 0; i < 4; ++i)
        r.addPoint(m * Point2d((i & 1) ? max_.x : min_.x, (i & 2) ? max_.y : min_.y));
    return *this = r;
}

bool Extents2d::contains(const Point2d& p, double tol) const
{
    return p.x >= min_.x - tol && p.x <= max_.x + tol && p.y >= min_.y - tol && p.y <= max_.y + tol;
}

bool Extents2d::intersects(const Extents2d& e, double tol) const
{
    if (isEmpty() || e.isEmpty())
        return false;
    return min_.x <= e.max_.x + tol && e.min_.x <= max_.x + tol && min_.y <= e.max_.y + tol &&
           e.min_.y <= max_.y + tol;
}

Point2d Extents2d::center() const { return {(min_.x + max_.x) / 2, (min_.y + max_.y) / 2}; }

} // namespace cad
