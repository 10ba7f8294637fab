/*
 * Builds a text's frame from its placement and carries it through transforms; the axes are not
 * renormalised there, so scale, mirroring and shear stay in them.
 */
#include "host/graphics/GiTextFrame.h"

#include "host/geometry/Matrix3d.h"
#include "host/geometry/Tol.h"

namespace cad {

bool GiTextFrame::fromPlacement(const Point3d& position, const Vector3d& normal, const Vector3d& direction,
                                GiTextFrame& frame)
{
    const Vector3d n = normal.length() < kNoDirection ? Vector3d::kZAxis : normal.normal();
    // Only the part across the normal counts: normal (0,0,1) with direction (3,0,4) leaves
    // (3,0,0).
    const Vector3d d = direction - n * direction.dotProduct(n);
    if (d.length() < kNoDirection)
        return false;
    frame.origin = position;
    frame.xAxis = d.normal();
    frame.yAxis = n.crossProduct(frame.xAxis);
    return true;
}

GiTextFrame GiTextFrame::transformedBy(const Matrix3d& xform) const
{
    return GiTextFrame{xform * origin, xform * xAxis, xform * yAxis};
}

} // namespace cad
