/*
 * Answers the host's geometric queries by building the outline polyline and passing the query on
 * to it. Each call asks the derived class for a fresh outline through GetBoundaryPolyline, so the
 * answers follow its current state and nothing is cached here. The derived class must return a
 * polyline, because the result is dereferenced without a test.
 */
#include "entities/device/OstrelOutlineCollection.h"

#include "host/database/entities/Polyline.h"

OstrelOutlineCollection::OstrelOutlineCollection() = default;

OstrelOutlineCollection::~OstrelOutlineCollection() = default;

cad::Status OstrelOutlineCollection::subGetGeomExtents(cad::Extents3d& extents) const
{
    // The temporary outline lives until the end of the full expression, long enough for the query
    // to fill the caller's extents.
    return GetBoundaryPolyline()->getGeomExtents(extents);
}

cad::Status OstrelOutlineCollection::subGetGripPoints(cad::Point3dArray& gripPoints, cad::IntArray& osnapModes,
                                                      cad::IntArray& geomIds) const
{
    return GetBoundaryPolyline()->getGripPoints(gripPoints, osnapModes, geomIds);
}

cad::Status OstrelOutlineCollection::subGetOsnapPoints(cad::OsnapMode osnapMode, cad::GsMarker gsSelectionMark,
                                                       const cad::Point3d& pickPoint, const cad::Point3d& lastPoint,
                                                       const cad::Matrix3d& viewXform, cad::Point3dArray& snapPoints,
                                                       cad::IntArray& geomIds) const
{
    return GetBoundaryPolyline()->getOsnapPoints(osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform,
                                                 snapPoints, geomIds);
}

cad::Status OstrelOutlineCollection::subIntersectWith(const cad::Entity* pEnt, cad::Intersect intType,
                                                      const cad::Plane& projPlane, cad::Point3dArray& points,
                                                      cad::GsMarker thisGsMarker, cad::GsMarker otherGsMarker) const
{
    // The outline takes this entity's place as the first party, so the two markers keep their
    // order.
    return GetBoundaryPolyline()->intersectWith(pEnt, intType, projPlane, points, thisGsMarker, otherGsMarker);
}

cad::Status OstrelOutlineCollection::subIntersectWith(const cad::Entity* pEnt, cad::Intersect intType,
                                                      cad::Point3dArray& points, cad::GsMarker thisGsMarker,
                                                      cad::GsMarker otherGsMarker) const
{
    return GetBoundaryPolyline()->intersectWith(pEnt, intType, points, thisGsMarker, otherGsMarker);
}
