#pragma once

// The definition of a linear dimension (aligned or rotated) and what both
// kinds do with it. Internal to the host.

#include "host/base/Status.h"
#include "host/geometry/Point3d.h"

namespace cad {

class DimensionGraphics;
class DwgFiler;
class Matrix3d;

struct LinearDimensionData {
    Point3d xLine1Point;
    Point3d xLine2Point;
    Point3d dimLinePoint;
    double oblique = 0.0;

    // The distance between the extension line origins along the direction
    // (a unit vector of the plane), or straight across when aligned.
    double measure(const Vector3d& normal, const Vector2d* direction) const;
    // The direction of an aligned dimension: from the first origin to the second.
    Vector2d alignedDirection(const Vector3d& normal) const;
    void build(DimensionGraphics& graphics, const Vector2d& direction) const;
    Point3dArray points() const { return {xLine1Point, xLine2Point, dimLinePoint}; }
    void setPoints(const Point3dArray& points);
    void dwgOut(DwgFiler* filer) const;
    void dwgIn(DwgFiler* filer);
};

} // namespace cad
