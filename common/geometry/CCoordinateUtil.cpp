/*
 * Converts view axes and user points to world coordinates through cad::trans, and judges whether
 * the user system coincides with the world system.
 */
#include "common/geometry/CCoordinateUtil.h"

#include "host/editor/CoordinateSystems.h"
#include "host/geometry/Matrix3d.h"

using cad::Point3d;
using cad::Vector3d;

CCoordinateUtil::~CCoordinateUtil() = default;

Vector3d CCoordinateUtil::DisplayAxisInWorld(const Vector3d& axis)
{
    Point3d world(axis.x, axis.y, axis.z);
    // A direction is passed with the flag true, whereas TranslatePointUcsToWcs passes a position
    // with false; the two must not be swapped.
    cad::trans(world, cad::coordsys::display, cad::coordsys::world, true, world);
    return world.asVector();
}

Vector3d CCoordinateUtil::GetCurrentDcsXAxis()
{
    return DisplayAxisInWorld(Vector3d::kXAxis);
}

Vector3d CCoordinateUtil::GetCurrentDcsYAxis()
{
    return DisplayAxisInWorld(Vector3d::kYAxis);
}

Vector3d CCoordinateUtil::GetCurrentDcsZAxis()
{
    return DisplayAxisInWorld(Vector3d::kZAxis);
}

void CCoordinateUtil::TranslatePointUcsToWcs(Point3d& p)
{
    cad::trans(p, cad::coordsys::user, cad::coordsys::world, false, p);
}

bool CCoordinateUtil::IsInWCS()
{
    cad::Matrix3d ucs;
    if (!cad::getCurrentUcs(ucs))
        return true;
    Point3d origin;
    Vector3d x, y, z;
    ucs.getCoordSystem(origin, x, y, z);
    // One tolerance serves the origin and all three axes, so a user system shifted by 0.001 along
    // x already fails the first comparison.
    cad::Tol tol;
    tol.setEqualPoint(1e-7);
    return origin.isEqualTo(Point3d::kOrigin, tol) && x.isEqualTo(Vector3d::kXAxis, tol) &&
           y.isEqualTo(Vector3d::kYAxis, tol) && z.isEqualTo(Vector3d::kZAxis, tol);
}
