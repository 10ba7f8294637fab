#pragma once

#include "common/VrelCommonLibExport.h"
#include "host/base/Status.h"
#include "host/geometry/Matrix3d.h"
#include "host/geometry/Plane.h"

// A local Cartesian system held as the matrix from local to world
// coordinates (its columns the local axes and the origin). The default is
// the world system.
class VRELCOMMONLIB_API CCoordSystem {
public:
    CCoordSystem();
    CCoordSystem(const cad::Point3d& origin, const cad::Vector3d& xAxis, const cad::Vector3d& yAxis);
    explicit CCoordSystem(const cad::Plane& plane);
    CCoordSystem(const cad::Point3d& p1, const cad::Point3d& p2, const cad::Point3d& p3);
    CCoordSystem(const cad::Point3d& origin, const cad::Vector3d& normal);
    CCoordSystem(const cad::Point3d& p1, const cad::Point3d& p2);
    CCoordSystem(const cad::Point2d& origin, const cad::Vector2d& xDirection);
    explicit CCoordSystem(const cad::Point2d& origin);
    virtual ~CCoordSystem();

    // The axes are normalised but not made perpendicular: skewed axes give a
    // skewed system.
    void Set(const cad::Point3d& origin, const cad::Vector3d& xAxis, const cad::Vector3d& yAxis);
    void Set(const cad::Plane& plane);
    // Origin p2, first axis towards p1, second towards p3.
    void Set(const cad::Point3d& p1, const cad::Point3d& p2, const cad::Point3d& p3);
    // The in-plane axes are those the plane of the normal chooses.
    void Set(const cad::Point3d& origin, const cad::Vector3d& normal);
    // Through p1 with the normal p2 - p1.
    void Set(const cad::Point3d& p1, const cad::Point3d& p2);
    void Set(const cad::Point2d& origin, const cad::Vector2d& xDirection);
    // The world system moved to the point.
    void Set(const cad::Point2d& origin);

    cad::Matrix3d GetTrnsltMtrx() const;
    cad::Matrix3d GetInvrsTrnsltMtrix() const;
    cad::Point3d kOrigin() const;
    cad::Vector3d kXAxis() const;
    cad::Vector3d kYAxis() const;
    cad::Vector3d kZAxis() const;
    cad::Plane xoyPlane() const;
    // The local coordinates of p's foot on the local XY plane.
    cad::Point3d ProjectionPoint(const cad::Point3d& p) const;
    cad::Status transformBy(const cad::Matrix3d& m);
    // Origins less than 1e-5 apart and X and Y axes less than 1e-5 radians apart.
    bool operator==(const CCoordSystem& other) const;
    bool operator!=(const CCoordSystem& other) const;

    static void ArbitraryAxisAlgorithm(const cad::Vector3d& normal, cad::Vector3d& xAxis, cad::Vector3d& yAxis);
    static CCoordSystem CreateByYAndZAxis(const cad::Point3d& origin, const cad::Vector3d& yAxis,
                                          const cad::Vector3d& zAxis);
    static CCoordSystem CreateByXAndZAxis(const cad::Point3d& origin, const cad::Vector3d& xAxis,
                                          const cad::Vector3d& zAxis);

private:
    cad::Matrix3d m_matCoord;
};
