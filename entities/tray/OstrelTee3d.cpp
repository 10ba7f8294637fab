// The tee's 3D body: drawn for hide, shade and render, and written as 3D
// faces for the command that replaces fittings by plain faces.
#include "entities/tray/OstrelTee.h"

#include "entities/tray/CDrawingUtility.h"

#include "common/geometry/CMathUtil.h"

#include <cmath>

namespace {


} // namespace

void OstrelTee::DrawIn3dFacets(cad::GiWorldDraw* pWd) const
{
    if (IsLevel())
        DrawBody(pWd, GetPlaneChains(), GetTranslateMatrix());
    else if (IsRiser())
        Draw3dRiserTee(pWd);
}

// Level tee -----------------------------------------------------------------------

std::vector<cad::Point3dArray> OstrelTee::GetPlaneChains() const
{
    const cad::Point3dArray p = GetPlaneLocal10Points();
    const double t = std::tan(cad::kPi / 8.0);
    return {CornerChain(p[0], p[1], p[2], p[3], HasInnerArcs(), t),
            CornerChain(p[4], p[5], p[6], p[7], HasInnerArcs(), t), cad::Point3dArray{p[8], p[9]}};
}

// Riser tees ----------------------------------------------------------------------

cad::Matrix3d OstrelTee::GetRiserFrame() const
{
    const cad::Vector3d x(std::cos(m_dStartAngle), std::sin(m_dStartAngle), 0.0);
    const cad::Vector3d y(0.0, 0.0, m_teeType == kTeeLower ? 1.0 : -1.0);
    cad::Matrix3d frame;
    frame.setCoordSystem(m_centerPoint, x, y, x.crossProduct(y));
    return frame;
}

// The through run lies along X, the tray height across it; the branch, as
// wide as the tray is high, leaves it along Y.
cad::Point3dArray OstrelTee::GetRiserProfile() const
{
    const double l = GetShowLength();
    const double l1 = GetShowLength1();
    const double t = m_dThickness;
    const double s = (l - GetShowWidth()) / 4.0;
    // The run's top edge and bottom edge, and the branch's end.
    const bool lower = m_teeType == kTeeLower;
    const double top = lower ? t : 0.0;
    const double bottom = top - t;
    const double end = lower ? l1 : l1 - t;
    return {{l / 2.0, top, 0.0},      {l / 2.0 - s, top, 0.0}, {t / 2.0, end - s, 0.0},  {t / 2.0, end, 0.0},
            {-t / 2.0, end, 0.0},     {-t / 2.0, end - s, 0.0}, {-l / 2.0 + s, top, 0.0}, {-l / 2.0, top, 0.0},
            {-l / 2.0, bottom, 0.0},  {l / 2.0, bottom, 0.0}};
}

std::vector<std::array<int, 2>> OstrelTee::GetRiserWalls() const
{
    if (m_teeType == kTeeLower)
        return {{8, 9}, {1, 2}, {5, 6}, {4, 5}};
    return {{0, 1}, {6, 7}, {1, 2}, {5, 6}, {4, 5}};
}

void OstrelTee::Draw3dRiserTee(cad::GiWorldDraw* pWd) const
{
    const cad::Matrix3d frame = GetRiserFrame();
    const double w = GetShowWidth();
    const cad::Point3dArray side = CDrawingUtility::OffsetPointsZ(GetRiserProfile(), -w / 2.0);
    CDrawingUtility::DrawTransformedFace(pWd, side, frame);
    CDrawingUtility::DrawTransformedFace(pWd, CDrawingUtility::OffsetPointsZ(side, w), frame);
    for (const auto& [from, to] : GetRiserWalls())
        CDrawingUtility::DrawVerticalFace(pWd, side[static_cast<std::size_t>(from)],
                                          side[static_cast<std::size_t>(to)], w, frame);
}

// Export ----------------------------------------------------------------------------

void OstrelTee::Export3DFace() const
{
    if (IsRiser()) {
        // The side profiles have ten corners and make no face.
        const std::wstring layerName = layer();
        const cad::Matrix3d frame = GetRiserFrame();
        const double w = GetShowWidth();
        const cad::Point3dArray side = CDrawingUtility::OffsetPointsZ(GetRiserProfile(), -w / 2.0);
        for (const auto& [from, to] : GetRiserWalls())
            CDrawingUtility::ExportVerticalFace(side[static_cast<std::size_t>(from)],
                                                side[static_cast<std::size_t>(to)], w, frame, layerName.c_str());
        return;
    }
    if (!IsLevel())
        return;
    // The floor always has the quarter-circle fans at the inner corners,
    // whatever the style.
    const cad::Point3dArray p = GetPlaneLocal10Points();
    const double w = GetShowWidth();
    const cad::Point3d right(w / 2.0, w / 2.0, 0.0);
    const cad::Point3d left(-w / 2.0, w / 2.0, 0.0);
    ExportBody(GetPlaneChains(), {{right, p[1], p[2]}, {left, p[5], p[6]}},
               {{p[0], p[7], p[8], p[9]}, {right, p[3], p[4], left}}, GetTranslateMatrix());
}
