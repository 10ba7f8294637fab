/*
 * Orders points by the first coordinate that differs beyond the tolerance, answering false for
 * equal points as sorted containers require.
 */
#include "entities/tray/Point3DCompare.h"

#include "common/geometry/CMathUtil.h"

bool Point3DCompare::operator()(cad::Point3d a, cad::Point3d b) const
{
    if (!CMathUtil::IsEqual(a.x, b.x, kTolerance))
        return a.x < b.x;
    if (!CMathUtil::IsEqual(a.y, b.y, kTolerance))
        return a.y < b.y;
    if (!CMathUtil::IsEqual(a.z, b.z, kTolerance))
        return a.z < b.z;
    return false;
}
