#pragma once

#include "host/geometry/Point3d.h"

namespace cad {

class Matrix3d;

// Where a text lies in the world: the text's own coordinates (u along the
// baseline, v up, as GiTextLayout gives them) map to origin + u·xAxis + v·yAxis.
// Through any affine transform a frame stays a frame, so transformed,
// mirrored or sheared texts keep their exact metrics.
struct CAD_API GiTextFrame {
    Point3d origin;
    Vector3d xAxis = Vector3d::kXAxis;
    Vector3d yAxis = Vector3d::kYAxis;

    // The frame of a text at a position with a normal and a direction; false
    // when the direction is zero or along the normal.
    static bool fromPlacement(const Point3d& position, const Vector3d& normal, const Vector3d& direction,
                              GiTextFrame& frame);
    Point3d toWorld(double u, double v) const { return origin + xAxis * u + yAxis * v; }
    GiTextFrame transformedBy(const Matrix3d& xform) const;
};

} // namespace cad
