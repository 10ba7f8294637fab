/*
 * Measures, compares and transforms 3D points, with rotation going through Matrix3d and the other
 * changes applied to the coordinates or by a given matrix.
 */
#include "host/geometry/Point3d.h"

#include "host/geometry/Matrix3d.h"

#include <cmath>

namespace cad {

const Point3d Point3d::kOrigin{0, 0, 0};

double Point3d::distanceTo(const Point3d& p) const { return (*this - p).length(); }

bool Point3d::isEqualTo(const Point3d& p, const Tol& tol) const { return distanceTo(p) <= tol.equalPoint(); }

Point3d& Point3d::rotateBy(double angle, const Vector3d& axis, const Point3d& center)
{
    // Builds a matrix on each call; to turn many points alike, build it once and use transformBy.
    return transformBy(Matrix3d::rotation(angle, axis, center));
}

Point3d& Point3d::scaleBy(double factor, const Point3d& center)
{
    // A factor of 0 moves the point onto the center, and a negative one carries it to the other
    // side.
    return *this = center + (*this - center) * factor;
}

Point3d& Point3d::transformBy(const Matrix3d& m) { return *this = m * *this; }

} // namespace cad
