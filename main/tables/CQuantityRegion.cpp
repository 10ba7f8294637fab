/*
 * Decides whether points and curves belong to an outline, comparing plan boxes first so that
 * distant entities skip the costlier geometry calls. The polyline is held by raw pointer and not
 * owned, so it must outlive this object.
 */
#include "main/tables/CQuantityRegion.h"

#include "common/geometry/CPolylineUtil.h"
#include "host/database/entities/Polyline.h"
#include "host/geometry/Plane.h"
#include "host/geometry/Point2d.h"

namespace {

// Boxes compared in plan only: elevations do not matter to a region.
bool PlanBoxesMeet(const cad::Extents3d& a, const cad::Extents3d& b, double dTol)
{
    return a.minPoint().x <= b.maxPoint().x + dTol && b.minPoint().x <= a.maxPoint().x + dTol &&
           a.minPoint().y <= b.maxPoint().y + dTol && b.minPoint().y <= a.maxPoint().y + dTol;
}

constexpr double kRegionBoxTolerance = 1e-3;

} // namespace

CQuantityRegion::CQuantityRegion(const cad::Polyline* pRegion) : m_pRegion(pRegion)
{
    // Without an outline or its extents the box stays empty, and both tests then return false
    // before they use the pointer.
    if (!pRegion || pRegion->getGeomExtents(m_box) != cad::Status::ok)
        m_box.setEmpty();
}

CQuantityRegion::~CQuantityRegion() = default;

bool CQuantityRegion::ContainsPoint(const cad::Point3d& pt, double dTol) const
{
    if (m_box.isEmpty() || !PlanBoxesMeet(m_box, cad::Extents3d(pt, pt), dTol + kRegionBoxTolerance))
        return false;
    return CPolylineUtil::IsIn(m_pRegion, cad::Point2d(pt.x, pt.y), dTol);
}

bool CQuantityRegion::HoldsCurve(const cad::Entity* pCurve, const cad::Point3d& ptStart,
                                 const cad::Extents3d& curveBox) const
{
    if (m_box.isEmpty() || !pCurve || !PlanBoxesMeet(m_box, curveBox, kRegionBoxTolerance))
        return false;
    cad::Point3dArray points;
    m_pRegion->intersectWith(pCurve, cad::Intersect::onBothOperands, cad::Plane::kXYPlane, points);
    // A curve that does not cross the outline lies wholly on one side of it, so its start point
    // decides for all of it.
    return !points.empty() || ContainsPoint(ptStart);
}
