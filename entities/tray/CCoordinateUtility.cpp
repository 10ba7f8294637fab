/*
 * Builds a level frame from the plan part of a direction; the two-point overload passes on its
 * points' difference.
 */
#include "entities/tray/CCoordinateUtility.h"

#include <numbers>

cad::Matrix3d CCoordinateUtility::GetAlignMatrix(const cad::Point3d& ptFrom, const cad::Point3d& ptTo)
{
    return GetAlignMatrix(ptFrom, ptTo - ptFrom);
}

cad::Matrix3d CCoordinateUtility::GetAlignMatrix(const cad::Point3d& ptOrigin, const cad::Vector3d& direction)
{
    // Dropping z keeps a sloped run's frame level: (3, 4, 5) gives X (0.6, 0.8, 0).
    cad::Vector3d xAxis(direction.x, direction.y, 0.0);
    xAxis.normalize();
    cad::Vector3d yAxis = xAxis;
    yAxis.rotateBy(std::numbers::pi / 2.0, cad::Vector3d::kZAxis);
    cad::Matrix3d mat;
    mat.setCoordSystem(ptOrigin, xAxis, yAxis, cad::Vector3d::kZAxis);
    return mat;
}
