// How a straight run answers the host's editing: grips and stretching in
// plan, snaps and extents of its plan polylines, plan transforms, explode
// into polylines, intersections of its centre line, and its listing.
#include "entities/tray/OstrelBridge.h"

#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/geometry/CPolylineUtil.h"
#include "host/database/entities/Polyline.h"
#include "host/geometry/Matrix3d.h"
#include "host/platform/CommandLineOutput.h"

#include <memory>

namespace {

// Grip numbers are positions in the list filled by subGetGripPoints(); both must change together.
constexpr int kStartGrip = 0;
constexpr int kEndGrip = 1;

// The snap points of a polyline the caller owns, appended.
void AppendOsnapPoints(const cad::Polyline* pPline, cad::OsnapMode osnapMode, cad::GsMarker gsSelectionMark,
                       const cad::Point3d& pickPoint, const cad::Point3d& lastPoint, const cad::Matrix3d& viewXform,
                       cad::Point3dArray& snapPoints, cad::IntArray& geomIds)
{
    // Ownership is taken here and the polyline is deleted on return, so a caller must pass a
    // freshly made one and not touch it again. A null polyline adds no points.
    const std::unique_ptr<const cad::Polyline> pline(pPline);
    if (pline)
        pline->getOsnapPoints(osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints, geomIds);
}

// A two-vertex plan polyline with the run's properties and its own width,
// posted into model space of the drawing.
void PostSide(const cad::Entity* pRun, cad::Database* pDb, const cad::Point3d& ptFrom, const cad::Point3d& ptTo,
              double dElevation, double dWidth, const int* pColorIndex)
{
    cad::Polyline* pPline = CPolylineUtil::NewPolyline(ptFrom.convert2d(), ptTo.convert2d());
    // The run's properties go on first and the colour last, or copying the properties would
    // overwrite the colour asked for. A null colour pointer keeps the run's own.
    pPline->setPropertiesFrom(pRun);
    // The ends were reduced to x and y above, so the height has to be given back here.
    pPline->setElevation(dElevation);
    pPline->setConstantWidth(dWidth);
    if (pColorIndex)
        pPline->setColorIndex(*pColorIndex);
    CDwgDatabaseUtil::PostToModelSpace(pPline, nullptr, pDb);
}

} // namespace

cad::Status OstrelBridge::subErase(bool erasing)
{
    assertReadEnabled();
    return OstrelComponent::subErase(erasing);
}

// Prints the run's own fields first and then lets the base class add its part. The fill rate shows
// four decimals, so 0.4 is listed as 0.4000.
void OstrelBridge::subList() const
{
    assertReadEnabled();
    cad::print(L"\n属性信息");
    cad::print(L"\n类型: %s", m_strName.c_str());
    cad::print(L"\n工程名称:%s", m_strMaterialName.c_str());
    cad::print(L"\n规格:%s", m_strSpec.c_str());
    cad::print(L"\n单位:%s", m_strUnit.c_str());
    cad::print(L"\n公式:%s", m_strFormula.c_str());
    cad::print(L"\n备注:%s", m_strRemark.c_str());
    cad::print(L"\n\t有无盖板:%s", m_bHasCover ? L"有" : L"无");
    cad::print(L"\n\t允许占积率:%.4lf", m_dFillRate);
    cad::print(L"\n\t允许最大缆流:%d", m_nMaxCableCount);
    OstrelComponent::subList();
}

cad::Status OstrelBridge::subGetOsnapPoints(cad::OsnapMode osnapMode, cad::GsMarker gsSelectionMark,
                                            const cad::Point3d& pickPoint, const cad::Point3d& lastPoint,
                                            const cad::Matrix3d& viewXform, cad::Point3dArray& snapPoints,
                                            cad::IntArray& geomIds) const
{
    assertReadEnabled();
    // Two temporary polylines answer for the run, and their points are appended to the same lists,
    // those of the centre line before those of the outline.
    AppendOsnapPoints(GetCenterPolyline(), osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints,
                      geomIds);
    AppendOsnapPoints(GetBoundaryPolyline(), osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform,
                      snapPoints, geomIds);
    return cad::Status::ok;
}

cad::Status OstrelBridge::subTransformBy(const cad::Matrix3d& xform)
{
    assertWriteEnabled();
    // Plan only: the z scale and the z move of the matrix are dropped, so
    // elevations stay as they are.
    cad::Matrix3d planXform = xform;
    // Only the copy is altered. A uniform scale of 2 about the origin takes an end at (10,5,3) to
    // (20,10,3) and leaves a normal of (0,0,1) unchanged.
    planXform(2, 2) = 1.0;
    planXform(2, 3) = 0.0;
    m_ptStart.transformBy(planXform);
    m_ptEnd.transformBy(planXform);
    m_vNormal.transformBy(planXform);
    // The factor comes from the full matrix, so thickness grows with the width even though
    // elevations stay put: under a scale of 2, a 200 by 100 section becomes 400 by 200.
    const double dScale = xform.scale();
    m_dWidth *= dScale;
    m_dThickness *= dScale;
    recordGraphicsModified();
    return cad::Status::ok;
}

// The pieces are posted straight into model space and the caller's entity set is left untouched.
// All of them lie at the start height, so a sloped run comes apart into a flat outline. End caps
// and centre line appear only if the run draws them.
cad::Status OstrelBridge::subExplode(cad::EntityArray& /*entitySet*/) const
{
    assertReadEnabled();
    cad::Point3dArray corners = GetBoundaryPoints();
    if (corners.size() != 4)
        return cad::Status::notApplicable;
    // Repeating the first corner lets side 3 read corners[4] without wrapping the index.
    corners.push_back(corners.front());
    // The run's own drawing; the working one for a run in none.
    cad::Database* pDb = database();
    const double dElevation = m_ptStart.z;
    for (int nSide = 0; nSide < 4; ++nSide)
        if (IsSideDrawn(nSide))
            PostSide(this, pDb, corners[nSide], corners[nSide + 1], dElevation, m_dLineWidth, nullptr);
    if (m_bIsDrawCenterLine) {
        // PostSide() takes the address of an int, and that value replaces the colour copied from
        // the run. The sides pass null and keep it.
        const int nColorIndex = m_nCenterLineColorIndex;
        PostSide(this, pDb, m_ptStart, m_ptEnd, dElevation, m_dCenterLineWidth, &nColorIndex);
    }
    return cad::Status::ok;
}

cad::Status OstrelBridge::subGetGripPoints(cad::Point3dArray& gripPoints, cad::IntArray& /*osnapModes*/,
                                           cad::IntArray& /*geomIds*/) const
{
    assertReadEnabled();
    // Start before end, as kStartGrip and kEndGrip expect.
    gripPoints.push_back(m_ptStart);
    gripPoints.push_back(m_ptEnd);
    return cad::Status::ok;
}

cad::Status OstrelBridge::subMoveGripPointsAt(const cad::IntArray& indices, const cad::Vector3d& offset)
{
    assertWriteEnabled();
    // Grips move ends in plan; elevations change only through the accessors.
    const cad::Vector3d planOffset(offset.x, offset.y, 0.0);
    // With both grips in the list, each end moves by the same offset and the run keeps its length
    // and direction. An offset of (10,5,7) takes an end at (0,0,3) to (10,5,3). Other indices are
    // ignored.
    for (const int nIndex : indices) {
        if (nIndex == kStartGrip)
            m_ptStart += planOffset;
        else if (nIndex == kEndGrip)
            m_ptEnd += planOffset;
    }
    recordGraphicsModified();
    return cad::Status::ok;
}

cad::Status OstrelBridge::subGetGeomExtents(cad::Extents3d& extents) const
{
    assertReadEnabled();
    // The box is that of the flattened outline, so neither thickness nor slope enters it. The
    // temporary polyline is freed on return.
    const std::unique_ptr<cad::Polyline> pBoundary(GetBoundaryPolyline());
    return pBoundary->getGeomExtents(extents);
}

cad::Status OstrelBridge::subIntersectWith(const cad::Entity* pEnt, cad::Intersect intType, cad::Point3dArray& points,
                                           cad::GsMarker thisGsMarker, cad::GsMarker otherGsMarker) const
{
    assertReadEnabled();
    // The centre line stands in for the whole run, so another entity that crosses only an edge or
    // a cap yields no point unless the intersection type extends the lines.
    const std::unique_ptr<cad::Polyline> pCenter(GetCenterPolyline());
    return pCenter->intersectWith(pEnt, intType, points, thisGsMarker, otherGsMarker);
}

// The projection plane is not used; the result is that of the overload above.
cad::Status OstrelBridge::subIntersectWith(const cad::Entity* pEnt, cad::Intersect intType,
                                           const cad::Plane& /*projPlane*/, cad::Point3dArray& points,
                                           cad::GsMarker thisGsMarker, cad::GsMarker otherGsMarker) const
{
    return subIntersectWith(pEnt, intType, points, thisGsMarker, otherGsMarker);
}
