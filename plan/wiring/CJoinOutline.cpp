/*
 * Takes an entity's curve and extents once, on construction, and answers from them whether two
 * outlines meet and which point lies nearest a position. A meeting test runs from cheap to costly:
 * validity, boxes overlapping in plan, then a real intersection. An outline left without a curve
 * answers false to all of these questions.
 */
#include "plan/wiring/CJoinOutline.h"

#include "entities/device/OstrelCable.h"
#include "entities/device/OstrelCablePath.h"
#include "entities/tray/OstrelBridge.h"

#include "host/database/Curve.h"
#include "host/database/entities/Polyline.h"
#include "host/geometry/Plane.h"

namespace {

std::unique_ptr<cad::Curve> OutlineCurveOf(const cad::Entity* pEntity)
{
    if (const auto* pTray = OstrelBridge::cast(pEntity))
        return std::unique_ptr<cad::Curve>(pTray->GetBoundaryPolyline());
    // Pipes and cables answer no curve query themselves: their polylines do.
    if (const auto* pPipe = OstrelCablePath::cast(pEntity))
        return std::unique_ptr<cad::Curve>(pPipe->GetPolyline());
    if (const auto* pCable = OstrelCable::cast(pEntity))
        return std::unique_ptr<cad::Curve>(pCable->GetPolyline());
    if (const auto* pCurve = cad::Curve::cast(pEntity))
        return std::unique_ptr<cad::Curve>(cad::Curve::cast(pCurve->clone()));
    return nullptr;
}

} // namespace

CJoinOutline::CJoinOutline(const cad::Entity* pEntity) : m_pCurve(OutlineCurveOf(pEntity))
{
    // A curve whose extents fail is dropped, because the overlap test would otherwise compare
    // against a box that was not filled. The outline then counts as empty.
    if (m_pCurve && m_pCurve->getGeomExtents(m_extents) != cad::Status::ok)
        m_pCurve.reset();
}

CJoinOutline::~CJoinOutline() = default;

CJoinOutline::CJoinOutline(CJoinOutline&&) noexcept = default;

CJoinOutline& CJoinOutline::operator=(CJoinOutline&&) noexcept = default;

bool CJoinOutline::Meets(const CJoinOutline& other) const
{
    return IsValid() && other.IsValid() && OverlapsInPlan(other.m_extents) && Intersects(*other.m_pCurve);
}

bool CJoinOutline::Meets(const cad::Entity& entity, const cad::Extents3d& extents) const
{
    return IsValid() && OverlapsInPlan(extents) && Intersects(entity);
}

bool CJoinOutline::GetClosestPoint(const cad::Point3d& pt, cad::Point3d& closest) const
{
    if (!IsValid())
        return false;
    // The array is put in place before its status is known. After a failure it stays there,
    // emptied, so later questions do not repeat the failed query.
    if (!m_pieces && m_pCurve->getGeomPieces(m_pieces.emplace(), false) != cad::Status::ok)
        m_pieces->clear();
    return cad::GeomPiece::closestPointTo(*m_pieces, pt, closest);
}

bool CJoinOutline::OverlapsInPlan(const cad::Extents3d& extents) const
{
    const cad::Point3d& a0 = m_extents.minPoint();
    const cad::Point3d& a1 = m_extents.maxPoint();
    const cad::Point3d& b0 = extents.minPoint();
    const cad::Point3d& b1 = extents.maxPoint();
    // Elevation is left out on purpose, so a pipe high above a tray still passes. Touching boxes
    // count: one ending at x = 10 overlaps one starting at 10.0000005, but not one starting at
    // 10.00001.
    return a0.x <= b1.x + kOverlapTol && b0.x <= a1.x + kOverlapTol &&
           a0.y <= b1.y + kOverlapTol && b0.y <= a1.y + kOverlapTol;
}

bool CJoinOutline::Intersects(const cad::Entity& entity) const
{
    cad::Point3dArray points;
    m_pCurve->intersectWith(&entity, cad::Intersect::onBothOperands, points);
    // The projected test runs when the first finds no point, so curves that cross in space are
    // settled without it.
    if (points.empty())
        m_pCurve->intersectWith(&entity, cad::Intersect::onBothOperands, cad::Plane(), points);
    return !points.empty();
}
