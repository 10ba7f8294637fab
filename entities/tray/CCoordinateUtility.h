#pragma once

#include "host/geometry/Matrix3d.h"
#include "host/geometry/Point3d.h"
#include "host/geometry/Vector3d.h"

// Local frames of the tray entities: X along a plan direction, Z the world
// Z axis, the origin at a point (keeping its elevation). The matrix carries
// local coordinates into world ones. A direction without a horizontal part
// gives no frame to speak of; callers never pass one.
class CCoordinateUtility {
public:
    static cad::Matrix3d GetAlignMatrix(const cad::Point3d& ptFrom, const cad::Point3d& ptTo);
    static cad::Matrix3d GetAlignMatrix(const cad::Point3d& ptOrigin, const cad::Vector3d& direction);
};
