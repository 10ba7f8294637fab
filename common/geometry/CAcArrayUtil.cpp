/*
 * Copies point lists between the two container types and finds a double by tolerance.
 */
#include "common/geometry/CAcArrayUtil.h"

#include <algorithm>
#include <cmath>

CAcArrayUtil::~CAcArrayUtil() = default;

int CAcArrayUtil::FindItem(const cad::DoubleArray& values, double value, double tol)
{
    // The comparison is strict, so a tol of 0 finds nothing, not even an equal element.
    const auto it = std::find_if(values.begin(), values.end(), [&](double e) { return tol > std::abs(value - e); });
    return it == values.end() ? -1 : static_cast<int>(it - values.begin());
}

cad::Point3dArray CAcArrayUtil::VectorToArray(const std::vector<cad::Point3d>& points)
{
    return points;
}

std::vector<cad::Point3d> CAcArrayUtil::ArrayToVector(const cad::Point3dArray& points)
{
    return points;
}
