/*
 * Prompts for a leader's two points and works out the shoulder's direction from them.
 */
#include "leader/LeaderSupport.h"

#include "common/base/CConvertUtil.h"
#include "common/drawing/CGetPointUtil.h"
#include "common/geometry/CMathUtil.h"
#include "host/geometry/Vector2d.h"

namespace LeaderSupport {

double ShoulderRotationInUcs(const cad::Point3d& ptStart, const cad::Point3d& ptEnd)
{
    const cad::Vector3d xAxis = CConvertUtil::UcsToWcsVector(cad::Vector3d::kXAxis);
    double rotation = cad::Vector2d(xAxis.x, xAxis.y).angle();
    // Compared in the UCS, as world x may order the points differently. With the UCS X axis at 30
    // degrees, an elbow to the left gives 210; equal x values are not turned.
    if (CConvertUtil::WcsToUcsPoint(ptEnd).x < CConvertUtil::WcsToUcsPoint(ptStart).x)
        rotation += CMathUtil::PI();
    return rotation;
}

bool GetLeaderPoints(cad::Point3d& ptStart, cad::Point3d& ptEnd)
{
    return CGetPointUtil::GetPoint(L"\n指定第一点:", ptStart) &&
           CGetPointUtil::GetPoint(ptStart, L"\n指定第二点:", ptEnd);
}

} // namespace LeaderSupport
