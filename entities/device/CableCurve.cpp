/*
 * Stores a path as plain data and builds a polyline only when one is needed. Snaps, extents,
 * intersections, explode, the middle point and normal drawing each ask the virtual GetPolyline for
 * a fresh object, so no built curve has to be kept in step with edits. Setters check for write
 * access first and ask for a redraw after the change.
 */
#include "entities/device/CableCurve.h"

#include "entities/device/CountedItems.h"
#include "entities/device/DeviceEntitySupport.h"

#include "common/geometry/CCurveUtil.h"
#include "common/geometry/CPolylineUtil.h"
#include "host/database/entities/Polyline.h"
#include "host/geometry/Matrix2d.h"
#include "host/gi/GiCommonDraw.h"
#include "host/gi/GiGeometry.h"

#include <memory>

namespace {

cad::Point3d Lifted(const cad::Point2d& pt, double dElevation) { return {pt.x, pt.y, dElevation}; }

} // namespace

using DeviceEntitySupport::SetField;

CableCurve::CableCurve() = default;

// The end's z is dropped: from (0, 0, 3) to (5, 0, 9) the path runs flat at 3 and ends at (5, 0,
// 3). Two zero bulges keep one bulge per vertex.
CableCurve::CableCurve(const cad::Point3d& ptStart, const cad::Point3d& ptEnd)
    : m_verts{ptStart.convert2d(), ptEnd.convert2d()}, m_bulges{0.0, 0.0}, m_dElevation(ptStart.z)
{
}

CableCurve::~CableCurve() = default;

// Accessors ---------------------------------------------------------------

cad::Point3d CableCurve::GetStartPoint() const
{
    return Lifted(m_verts.empty() ? cad::Point2d() : m_verts.front(), m_dElevation);
}

cad::Point3d CableCurve::GetEndPoint() const
{
    return Lifted(m_verts.empty() ? cad::Point2d() : m_verts.back(), m_dElevation);
}

void CableCurve::SetStartPoint(const cad::Point3d& pt)
{
    // Only x and y are taken over: the elevation belongs to the whole path, so moving one end does
    // not change it.
    if (!m_verts.empty())
        SetField(*this, m_verts.front(), pt.convert2d());
}

void CableCurve::SetEndPoint(const cad::Point3d& pt)
{
    if (!m_verts.empty())
        SetField(*this, m_verts.back(), pt.convert2d());
}

void CableCurve::SetVerts(const cad::Point2dArray& verts) { SetField(*this, m_verts, verts); }

void CableCurve::SetBulges(const cad::DoubleArray& bulges) { SetField(*this, m_bulges, bulges); }

void CableCurve::AppendVert(const cad::Point2d& pt, double dBulge)
{
    // Bulges match vertices by index, so both lists should be equally long before the call. With 3
    // vertices and 1 bulge, the new vertex would get index 3 but its bulge index 1, bending the
    // second segment instead.
    if (assertWriteEnabled() != cad::Status::ok)
        return;
    m_verts.push_back(pt);
    m_bulges.push_back(dBulge);
    recordGraphicsModified();
}

void CableCurve::SetElevation(double dElevation) { SetField(*this, m_dElevation, dElevation); }

void CableCurve::SetLineWidth(double dWidth) { SetField(*this, m_dLineWidth, dWidth); }

cad::Point3d CableCurve::GetMiddlePoint() const
{
    // GetPolyline hands over ownership, so the unique_ptr deletes the temporary once the point is
    // worked out.
    const std::unique_ptr<cad::Polyline> polyline(GetPolyline());
    return CCurveUtil::GetMiddlePoint(polyline.get());
}

// Building blocks of the derived entities -----------------------------------

cad::Polyline* CableCurve::NewPolyline() const
{
    // The builder takes a missing bulge as a straight segment.
    cad::Polyline* polyline = CPolylineUtil::NewPolyline(m_verts, m_bulges);
    polyline->setConstantWidth(m_dLineWidth);
    polyline->setElevation(m_dElevation);
    polyline->setLayer(layerId());
    polyline->setColorIndex(colorIndex());
    return polyline;
}

double CableCurve::TransformVerts(const cad::Matrix3d& xform)
{
    cad::Vector3d normal = cad::Vector3d::kZAxis;
    double elevation = m_dElevation;
    // convertToLocal reads the plane from normal and elevation and writes the transformed plane
    // back, so both must hold current values before the call. Moving a path at 3 by (10, 0, 5)
    // shifts the vertices by 10 in x and returns 8, while m_dElevation stays 3.
    const cad::Matrix2d local = xform.convertToLocal(normal, elevation);
    for (cad::Point2d& vert : m_verts)
        vert.transformBy(local);
    recordGraphicsModified();
    return elevation;
}

void CableCurve::WriteGeometry(cad::DwgFiler* pFiler) const
{
    // The order here is the record layout and must match ReadGeometry item for item. A path of two
    // vertices and two bulges files 2, the points, 2, the bulges, the elevation and the width.
    WriteCountedItems(pFiler, m_verts, [pFiler](const cad::Point2d& vert) { pFiler->writePoint2d(vert); });
    WriteCountedItems(pFiler, m_bulges, [pFiler](double bulge) { pFiler->writeDouble(bulge); });
    pFiler->writeDouble(m_dElevation);
    pFiler->writeDouble(m_dLineWidth);
}

void CableCurve::ReadGeometry(cad::DwgFiler* pFiler)
{
    // No version is passed in, so this layout holds for every class version from 1 up;
    // ReadCurveRecord skips the call for version 0.
    ReadCountedItems(pFiler, m_verts, [pFiler](cad::Point2d& vert) { pFiler->readPoint2d(&vert); });
    ReadCountedItems(pFiler, m_bulges, [pFiler](double& bulge) { pFiler->readDouble(&bulge); });
    pFiler->readDouble(&m_dElevation);
    pFiler->readDouble(&m_dLineWidth);
}

// Host overrides ----------------------------------------------------------

bool CableCurve::subWorldDraw(cad::GiWorldDraw* pWd)
{
    if (m_verts.empty())
        return true;
    if (pWd->regenType() == cad::RegenType::saveWorldDrawForProxy) {
        // Proxy graphics get the vertices alone: an arc segment shows as its chord and the line
        // width is lost.
        cad::Point3dArray points;
        for (const cad::Point2d& vert : m_verts)
            points.push_back(Lifted(vert, m_dElevation));
        pWd->geometry().polyline(points);
        return true;
    }
    const std::unique_ptr<cad::Polyline> polyline(GetPolyline());
    pWd->geometry().pline(*polyline);
    return true;
}

cad::Status CableCurve::subGetOsnapPoints(cad::OsnapMode osnapMode, cad::GsMarker gsSelectionMark,
                                          const cad::Point3d& pickPoint, const cad::Point3d& lastPoint,
                                          const cad::Matrix3d& viewXform, cad::Point3dArray& snapPoints,
                                          cad::IntArray& geomIds) const
{
    const std::unique_ptr<cad::Polyline> polyline(GetPolyline());
    return polyline->getOsnapPoints(osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints,
                                    geomIds);
}

cad::Status CableCurve::subGetGeomExtents(cad::Extents3d& extents) const
{
    const std::unique_ptr<cad::Polyline> polyline(GetPolyline());
    return polyline->getGeomExtents(extents);
}

cad::Status CableCurve::subIntersectWith(const cad::Entity* pEnt, cad::Intersect intType, cad::Point3dArray& points,
                                         cad::GsMarker thisGsMarker, cad::GsMarker otherGsMarker) const
{
    const std::unique_ptr<cad::Polyline> polyline(GetPolyline());
    return polyline->intersectWith(pEnt, intType, points, thisGsMarker, otherGsMarker);
}

cad::Status CableCurve::subIntersectWith(const cad::Entity* pEnt, cad::Intersect intType, const cad::Plane& projPlane,
                                         cad::Point3dArray& points, cad::GsMarker thisGsMarker,
                                         cad::GsMarker otherGsMarker) const
{
    const std::unique_ptr<cad::Polyline> polyline(GetPolyline());
    return polyline->intersectWith(pEnt, intType, projPlane, points, thisGsMarker, otherGsMarker);
}

cad::Status CableCurve::subExplode(cad::EntityArray& entitySet) const
{
    // Nothing to replace it with: the entity stays, with its data.
    if (m_verts.empty())
        return cad::Status::notApplicable;
    // The pointer goes out raw and is not deleted here; whoever takes entitySet owns it.
    entitySet.push_back(GetPolyline());
    return cad::Status::ok;
}
