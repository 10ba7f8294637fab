#pragma once

#include "entities/device/OstrelDeviceCollection.h"

#include <memory>

namespace cad {
class Polyline;
}

// A device holder drawn as a closed outline (the equipment room and the
// cabinet): its extents, grips, snap points and intersections are those of
// the outline. It adds no filed data and no runtime class of its own.
class OSTRELWEAKCURRENTDB_API OstrelOutlineCollection : public OstrelDeviceCollection {
public:
    OstrelOutlineCollection();
    ~OstrelOutlineCollection() override;

protected:
    // The closed outline in the plane z = 0.
    virtual std::unique_ptr<cad::Polyline> GetBoundaryPolyline() const = 0;

    cad::Status subGetOsnapPoints(cad::OsnapMode osnapMode, cad::GsMarker gsSelectionMark,
                                  const cad::Point3d& pickPoint, const cad::Point3d& lastPoint,
                                  const cad::Matrix3d& viewXform, cad::Point3dArray& snapPoints,
                                  cad::IntArray& geomIds) const override;
    cad::Status subGetGripPoints(cad::Point3dArray& gripPoints, cad::IntArray& osnapModes,
                                 cad::IntArray& geomIds) const override;
    cad::Status subGetGeomExtents(cad::Extents3d& extents) const override;
    cad::Status subIntersectWith(const cad::Entity* pEnt, cad::Intersect intType, const cad::Plane& projPlane,
                                 cad::Point3dArray& points, cad::GsMarker thisGsMarker,
                                 cad::GsMarker otherGsMarker) const override;
    cad::Status subIntersectWith(const cad::Entity* pEnt, cad::Intersect intType, cad::Point3dArray& points,
                                 cad::GsMarker thisGsMarker, cad::GsMarker otherGsMarker) const override;
};
