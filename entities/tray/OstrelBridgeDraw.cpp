// The straight run's geometry and world drawing: the plan symbol, the 3D
// channel, the proxy outline, and the channel exported as 3D faces.
#include "entities/tray/OstrelBridge.h"

#include "entities/tray/CDrawingUtility.h"

#include "common/geometry/CGePointUtil.h"
#include "common/geometry/CPolylineUtil.h"
#include "host/database/entities/Polyline.h"
#include "host/database/entities/Polyline3d.h"
#include "host/geometry/Matrix3d.h"
#include "host/gi/GiCommonDraw.h"

#include "host/geometry/Tol.h"

#include <cmath>
#include <numbers>

namespace {

// Drawing units, not ratios. This one decides in GetObliqueType() whether the two end heights
// count as equal.
constexpr double kLevelTolerance = 1e-4;
constexpr double kPlanTolerance = 1e-4;
constexpr double kSameEndTolerance = 1e-5;
// Below this the height difference, or the run along its dominant axis, is too small for
// GetElevationAtPoint() to divide by.
constexpr double kAxisTolerance = 1e-5;

cad::Point2d Polar(const cad::Point2d& pt, double dAngle, double dDistance)
{
    return CGePointUtil::PolarPoint(pt, dAngle, dDistance);
}

// x and y are tested separately and z is ignored, so two points stacked one above the other are
// the same in plan.
bool SameInPlan(const cad::Point3d& a, const cad::Point3d& b)
{
    return std::abs(a.x - b.x) < kPlanTolerance && std::abs(a.y - b.y) < kPlanTolerance;
}

cad::Point2dArray ToPlan(const cad::Point3dArray& points)
{
    cad::Point2dArray plan;
    plan.reserve(points.size());
    for (const cad::Point3d& pt : points)
        plan.push_back(pt.convert2d());
    return plan;
}

} // namespace

// Geometry --------------------------------------------------------------------

cad::Matrix3d OstrelBridge::GetTranslateMatrix() const
{
    // The origin is the start point, x follows the run in 3D and y is x turned a quarter turn
    // about the normal. For a run along world X with normal +Z, y is world +Y. The axes are square
    // to each other only while the normal is perpendicular to the run, which CalculateNormal()
    // provides. Coincident ends give no x direction, so the 3D drawing and export test
    // EndsCoincide() first.
    const cad::Vector3d xAxis = (m_ptEnd - m_ptStart).normal();
    const cad::Vector3d zAxis = m_vNormal.normal();
    cad::Vector3d yAxis = xAxis;
    yAxis.rotateBy(cad::kPi / 2.0, zAxis);
    cad::Matrix3d mat;
    mat.setCoordSystem(m_ptStart, xAxis, yAxis, zAxis);
    return mat;
}

// The corner order is a contract: start right, end right, end left, start left. Side n joins
// corner n to corner n + 1, so sides 0 and 2 are the long edges, side 1 is the end cap and side 3
// the start cap. A width of 200 and a length of 1000 give (0,-100), (1000,-100), (1000,100),
// (0,100).
cad::Point3dArray OstrelBridge::GetLocalBoundaryPoints() const
{
    const double dHalf = m_dWidth / 2.0;
    const double dLength = GetLength();
    return {{0.0, -dHalf, 0.0}, {dLength, -dHalf, 0.0}, {dLength, dHalf, 0.0}, {0.0, dHalf, 0.0}};
}

cad::Point3dArray OstrelBridge::GetBoundaryPoints() const
{
    return CDrawingUtility::TransformPoints(GetLocalBoundaryPoints(), GetTranslateMatrix());
}

// Heights are dropped, so a sloped run gives its shortened plan shape. The polyline is newly
// allocated and the caller must release it.
cad::Polyline* OstrelBridge::GetBoundaryPolyline() const
{
    return CPolylineUtil::NewPolyline(ToPlan(GetBoundaryPoints()), true);
}

cad::Polyline3d* OstrelBridge::Get3dBoundaryPolyline() const
{
    return new cad::Polyline3d(cad::Polyline3d::Type::simplePoly, GetBoundaryPoints(), true);
}

cad::Polyline* OstrelBridge::GetCenterPolyline() const
{
    return CPolylineUtil::NewPolyline(m_ptStart.convert2d(), m_ptEnd.convert2d());
}

cad::Polyline3d* OstrelBridge::Get3dCenterPolyline() const
{
    return new cad::Polyline3d(cad::Polyline3d::Type::simplePoly, {m_ptStart, m_ptEnd}, false);
}

cad::Vector2d OstrelBridge::GetDirection() const { return (m_ptEnd - m_ptStart).convert2d(); }

bool OstrelBridge::EndsCoincide() const
{
    return std::abs(m_ptStart.x - m_ptEnd.x) < kSameEndTolerance &&
           std::abs(m_ptStart.y - m_ptEnd.y) < kSameEndTolerance &&
           std::abs(m_ptStart.z - m_ptEnd.z) < kSameEndTolerance;
}

// Turns the horizontal perpendicular of the run a quarter turn about the run, giving an upward
// normal square to it. A run of (3,0,4) starts from (0,3,0) and ends with (-2.4,0,1.8). A run
// without plan length has no such perpendicular, so the stored normal is left alone and false is
// returned.
bool OstrelBridge::CalculateNormal()
{
    if (SameInPlan(m_ptStart, m_ptEnd))
        return false;
    const cad::Vector3d run = m_ptEnd - m_ptStart;
    cad::Vector3d normal(-run.y, run.x, 0.0);
    normal.rotateBy(cad::kPi / 2.0, run);
    SetNormal(normal);
    return true;
}

BridgeObliqueType OstrelBridge::GetObliqueType() const
{
    // Height is tested before plan position, so a run whose ends coincide counts as Level, not
    // Vertical.
    if (std::abs(m_ptStart.z - m_ptEnd.z) < kLevelTolerance)
        return BridgeObliqueType::Level;
    if (SameInPlan(m_ptStart, m_ptEnd))
        return BridgeObliqueType::Vertical;
    return BridgeObliqueType::Sloped;
}

// Interpolates along whichever plan axis the run covers more of, which keeps the divisor as large
// as possible. From (0,0,0) to (10,4,5), a point at x = 4 gets 0 + 4 * 5 / 10 = 2. Nothing is
// clamped: x = 20 gives 10. A vertical run answers with the start height.
double OstrelBridge::GetElevationAtPoint(const cad::Point3d& pt) const
{
    const double zs = m_ptStart.z;
    const double ze = m_ptEnd.z;
    if (std::abs(zs - ze) < kAxisTolerance)
        return zs;
    const bool bAlongX = std::abs(m_ptEnd.x - m_ptStart.x) > std::abs(m_ptEnd.y - m_ptStart.y);
    const double dStart = bAlongX ? m_ptStart.x : m_ptStart.y;
    const double dEnd = bAlongX ? m_ptEnd.x : m_ptEnd.y;
    const double dAt = bAlongX ? pt.x : pt.y;
    if (std::abs(dEnd - dStart) <= kAxisTolerance)
        return zs;
    return zs + (dAt - dStart) * (ze - zs) / (dEnd - dStart);
}

void OstrelBridge::Export3DFace() const
{
    if (EndsCoincide())
        return;
    const std::wstring strLayer = layer();
    const cad::Matrix3d mat = GetTranslateMatrix();
    const cad::Point3dArray bottom = GetLocalBoundaryPoints();
    // Only the long sides get walls, so the channel stays open at both ends. The faces are given
    // in local coordinates and mat places them in the world. DrawIn3dFacets() builds the same set,
    // so a change of shape belongs in both.
    CDrawingUtility::ExportVerticalFace(bottom[0], bottom[1], m_dThickness, mat, strLayer.c_str());
    CDrawingUtility::ExportVerticalFace(bottom[2], bottom[3], m_dThickness, mat, strLayer.c_str());
    CDrawingUtility::ExportTransformedFace(bottom, mat, strLayer.c_str());
    if (m_bHasCover)
        CDrawingUtility::ExportTransformedFace(CDrawingUtility::OffsetPointsZ(bottom, m_dThickness), mat,
                                               strLayer.c_str());
}

// World drawing -------------------------------------------------------------------

bool OstrelBridge::subWorldDraw(cad::GiWorldDraw* pWd)
{
    assertReadEnabled();
    // Plain display and explode share the plan symbol, shading and rendering get faces, and a
    // saved proxy gets bare lines. Any other regeneration type draws nothing.
    switch (pWd->regenType()) {
    case cad::RegenType::standardDisplay:
    case cad::RegenType::forExplode:
        DrawIn2dWireframe(pWd);
        break;
    case cad::RegenType::hideOrShadeCommand:
    case cad::RegenType::renderCommand:
        DrawIn3dFacets(pWd);
        break;
    case cad::RegenType::saveWorldDrawForProxy:
        DrawProxyOutline(pWd);
        break;
    default:
        break;
    }
    return true;
}

// Same corner order as GetLocalBoundaryPoints(), so IsSideDrawn() fits both. It works from the
// plan points and width alone, without the normal or GetLength().
cad::Point2dArray OstrelBridge::GetPlanCorners() const
{
    const cad::Point2d ptStart = m_ptStart.convert2d();
    const cad::Point2d ptEnd = m_ptEnd.convert2d();
    const double dAngle = (ptEnd - ptStart).angle();
    const double dHalf = m_dWidth / 2.0;
    return {Polar(ptStart, dAngle - cad::kPi / 2.0, dHalf), Polar(ptEnd, dAngle - cad::kPi / 2.0, dHalf),
            Polar(ptEnd, dAngle + cad::kPi / 2.0, dHalf), Polar(ptStart, dAngle + cad::kPi / 2.0, dHalf)};
}

void OstrelBridge::subGetSymbolOutlines(std::vector<cad::Point3dArray>& outlines) const
{
    // In plan a run covers the rectangle it draws; a vertical run draws a
    // symbol across its section instead.
    if (GetObliqueType() == BridgeObliqueType::Vertical)
        return;
    cad::Point3dArray outline;
    for (const cad::Point2d& corner : GetPlanCorners())
        outline.emplace_back(corner.x, corner.y, m_ptStart.z);
    outlines.push_back(std::move(outline));
}

void OstrelBridge::DrawIn2dWireframe(cad::GiWorldDraw* pWd) const
{
    const BridgeObliqueType type = GetObliqueType();
    // A vertical run has no plan length, so the outline, marks and arrows below would have no
    // direction to follow.
    if (type == BridgeObliqueType::Vertical) {
        DrawVerticalSymbol(pWd);
        return;
    }
    const cad::Point2dArray corners = GetPlanCorners();
    // The whole symbol lies flat at the start height, even for a sloped run.
    const double dElevation = m_ptStart.z;
    DrawOutline(pWd, corners, dElevation);
    if (m_bIsDrawCenterLine)
        DrawCenterLine(pWd, dElevation);
    if (m_bHasBreakLine && m_dSegLength > 0.0)
        DrawSectionMarks(pWd, corners, dElevation);
    if (type == BridgeObliqueType::Sloped)
        DrawSlopeArrows(pWd, dElevation);
}

// Side numbers follow the corner order: 1 is the cap at the end point, 3 the cap at the start
// point. The long sides are always drawn.
bool OstrelBridge::IsSideDrawn(int nSide) const
{
    if (nSide == 1)
        return m_bIsDrawEndCap;
    if (nSide == 3)
        return m_bIsDrawStartCap;
    return true;
}

void OstrelBridge::DrawOutline(cad::GiWorldDraw* pWd, const cad::Point2dArray& corners, double dElevation) const
{
    for (int nSide = 0; nSide < 4; ++nSide)
        if (IsSideDrawn(nSide))
            CDrawingUtility::DrawLine(pWd, corners[nSide], corners[(nSide + 1) % 4], dElevation, m_dLineWidth);
}

void OstrelBridge::DrawCenterLine(cad::GiWorldDraw* pWd, double dElevation) const
{
    cad::GiSubEntityTraits& traits = pWd->subEntityTraits();
    // The colour is put back afterwards, otherwise the section marks and slope arrows drawn next
    // would take the centre line's colour.
    const std::uint16_t nKeptColor = traits.color();
    traits.setColor(static_cast<std::uint16_t>(m_nCenterLineColorIndex));
    CDrawingUtility::DrawPolyline(pWd, {m_ptStart.convert2d(), m_ptEnd.convert2d()}, dElevation,
                                  m_dCenterLineWidth, false);
    traits.setColor(nKeptColor);
}

void OstrelBridge::DrawSectionMarks(cad::GiWorldDraw* pWd, const cad::Point2dArray& corners,
                                    double dElevation) const
{
    double dInterval = m_dSegLength;
    // The segment length is measured along the run, but the marks are drawn in plan, so a slope
    // shortens the spacing. With a plan length of 3000 and a GetLength() of 5000, segments of 1000
    // are marked every 600.
    if (GetObliqueType() == BridgeObliqueType::Sloped)
        dInterval *= GetDirection().length() / GetLength();
    // Marks start on the edge from corner 0 to corner 1, the right side, so the direction across
    // is the run turned to its left.
    cad::Vector2d across = GetDirection();
    across.rotateBy(cad::kPi / 2.0);
    CDrawingUtility::DrawSegmentLines(pWd, cad::Point3d(corners[0], dElevation), cad::Point3d(corners[1], dElevation),
                                      across, m_dWidth, 0.0, dInterval);
}

void OstrelBridge::DrawSlopeArrows(cad::GiWorldDraw* pWd, double dElevation) const
{
    // Each arrow is o wide and 2o long, one every 4o; a run of no width
    // has none.
    const double o = m_dWidth / 3.0;
    if (!(o > 0.0))
        return;
    const double dPlanLength = GetDirection().length();
    // At least one arrow is drawn, however short the run. The count stays a double until it has
    // passed the limit, because converting an infinite or oversized double to int is undefined.
    const double dCount = std::max(1.0, std::trunc(dPlanLength / (4.0 * o)));
    if (!std::isfinite(dCount) || dCount > static_cast<double>(CDrawingUtility::kMaxMarkCount))
        return;
    const int nCount = static_cast<int>(dCount);
    // Arrows point downhill.
    cad::Point2d ptFrom = m_ptStart.convert2d();
    double dAngle = GetDirection().angle();
    // When the end is higher, the arrows are laid out from the end point and turned by half a
    // circle.
    if (m_ptEnd.z > m_ptStart.z) {
        ptFrom = m_ptEnd.convert2d();
        dAngle += cad::kPi;
    }
    // Centres the row on the run. With a width of 300, o is 100; a plan length of 1000 holds 2
    // arrows and leaves a margin of 100, so they span 200 to 400 and 600 to 800. A length of 200
    // gives one arrow and a margin of -100, which puts it from 0 to 200.
    const double dMargin = (dPlanLength - nCount * 4.0 * o) / 2.0;
    for (int k = 0; k < nCount; ++k) {
        const cad::Point2d ptBase = Polar(ptFrom, dAngle, dMargin + 4.0 * o * k + o);
        const cad::Point2d ptTip = Polar(ptFrom, dAngle, dMargin + 4.0 * o * k + 3.0 * o);
        CDrawingUtility::DrawPolyline(
            pWd, {Polar(ptBase, dAngle + cad::kPi / 2.0, o / 2.0), ptTip, Polar(ptBase, dAngle - cad::kPi / 2.0, o / 2.0)},
            dElevation, 0.0, false);
    }
}

// Draws an open U: the base is centred on the start point across the normal, and both legs reach
// along the normal by the thickness. With the normal along +X, width 200 and thickness 100, the
// points relative to the start are (100,100), (0,100), (0,-100), (100,-100).
void OstrelBridge::DrawVerticalSymbol(cad::GiWorldDraw* pWd) const
{
    const cad::Point2d ptBase = m_ptStart.convert2d();
    const double dAngle = m_vNormal.convert2d().angle();
    const double dHalf = m_dWidth / 2.0;
    const cad::Point2d pt1 = Polar(ptBase, dAngle + cad::kPi / 2.0, dHalf);
    const cad::Point2d pt2 = Polar(ptBase, dAngle - cad::kPi / 2.0, dHalf);
    CDrawingUtility::DrawPolyline(pWd, {Polar(pt1, dAngle, m_dThickness), pt1, pt2, Polar(pt2, dAngle, m_dThickness)},
                                  GetMinElevation(), 0.0, false);
}

void OstrelBridge::DrawIn3dFacets(cad::GiWorldDraw* pWd) const
{
    if (EndsCoincide())
        return;
    const cad::Matrix3d mat = GetTranslateMatrix();
    const cad::Point3dArray bottom = GetLocalBoundaryPoints();
    CDrawingUtility::DrawVerticalFace(pWd, bottom[0], bottom[1], m_dThickness, mat);
    CDrawingUtility::DrawVerticalFace(pWd, bottom[2], bottom[3], m_dThickness, mat);
    CDrawingUtility::DrawTransformedFace(pWd, bottom, mat);
    // The cover is the floor rectangle raised by the thickness in local z, so it follows the slope
    // of the run.
    if (m_bHasCover)
        CDrawingUtility::DrawTransformedFace(pWd, CDrawingUtility::OffsetPointsZ(bottom, m_dThickness), mat);
}

// Unlike the plan symbol, these corners come from the 3D frame and keep the slope. Each side is
// its own two-point line, so that an end cap can be left out.
void OstrelBridge::DrawProxyOutline(cad::GiWorldDraw* pWd) const
{
    const cad::Point3dArray corners = GetBoundaryPoints();
    for (int nSide = 0; nSide < 4; ++nSide)
        if (IsSideDrawn(nSide))
            pWd->geometry().polyline(cad::Point3dArray{corners[nSide], corners[(nSide + 1) % 4]});
}
