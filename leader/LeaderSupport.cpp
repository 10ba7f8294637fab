#include "leader/LeaderSupport.h"

#include "common/base/CConvertUtil.h"
#include "common/drawing/CGetPointUtil.h"
#include "common/drawing/CTextUtil.h"
#include "common/geometry/CMathUtil.h"
#include "host/geometry/Vector2d.h"

#include <algorithm>

namespace LeaderSupport {

double ShoulderRotationInUcs(const cad::Point3d& ptStart, const cad::Point3d& ptEnd)
{
    const cad::Vector3d xAxis = CConvertUtil::UcsToWcsVector(cad::Vector3d::kXAxis);
    double rotation = cad::Vector2d(xAxis.x, xAxis.y).angle();
    if (CConvertUtil::WcsToUcsPoint(ptEnd).x < CConvertUtil::WcsToUcsPoint(ptStart).x)
        rotation += CMathUtil::PI();
    return rotation;
}

bool GetLeaderPoints(cad::Point3d& ptStart, cad::Point3d& ptEnd)
{
    return CGetPointUtil::GetPoint(L"\n指定第一点:", ptStart) &&
           CGetPointUtil::GetPoint(ptStart, L"\n指定第二点:", ptEnd);
}

double WidestLine(const std::vector<std::wstring>& lines, double dHeight, double dWidthFactor,
                  cad::ObjectId textStyleId)
{
    double widest = 0.0;
    for (const std::wstring& line : lines) {
        double width = 0.0, height = 0.0;
        CTextUtil::GetTextHeightAndWidth(line.c_str(), dHeight, dWidthFactor, textStyleId, width, height);
        widest = std::max(widest, width);
    }
    return widest;
}

} // namespace LeaderSupport
