/*
 * Measures, compares and transforms 2D points; the transforms overwrite the point and return it,
 * so calls can be chained.
 */
#include "host/geometry/Point2d.h"

#include "host/geometry/Matrix2d.h"

#include <cmath>

namespace cad {

const Point2d Point2d::kOrigin{0, 0};

double Point2d::distanceTo(const Point2d& p) const { return std::hypot(x - p.x, y - p.y); }

// Closeness is a circle of radius equalPoint around p, its edge included, not a per-coordinate
// test.
bool Point2d::isEqualTo(const Point2d& p, const Tol& tol) const { return distanceTo(p) <= tol.equalPoint(); }

Point2d& Point2d::rotateBy(double angle, const Point2d& center)
{
    // Only the offset from the center is turned; adding it back keeps the center fixed.
    Vector2d v = *this - center;
    v.rotateBy(angle);
    return *this = center + v;
}

Point2d& Point2d::scaleBy(double factor, const Point2d& center)
{
    return *this = center + (*this - center) * factor;
}

Point2d& Point2d::transformBy(const Matrix2d& m) { return *this = m * *this; }

} // namespace cad
