/*
 * Builds a four-branch fitting from a centre point, length, width and start angle, and draws,
 * exports and files it. The outline is laid out once in the cross's own frame as sixteen points;
 * the plan drawing, the wall chains and the exported floor all index them in the same corner
 * order, and a matrix places them in the drawing. The branch ends are derived values, so
 * UpdateVerts has to run after the centre, the angle or the length changes.
 */
#include "entities/tray/OstrelCross.h"

#include "entities/tray/CCoordinateUtility.h"
#include "entities/tray/CDrawingUtility.h"
#include "entities/tray/EntityClassRecord.h"
#include "entities/tray/LinkPlanPen.h"

#include "common/geometry/CGePointUtil.h"
#include "common/geometry/CMathUtil.h"
#include "host/filer/DwgFiler.h"

#include <cmath>

CAD_RX_DEFINE_MEMBERS(OstrelCross)

namespace {


} // namespace

OstrelCross::OstrelCross() { UpdateVerts(); }

OstrelCross::OstrelCross(const cad::Point3d& ptCenter, double dLength, double dWidth, double dThickness,
                         double dStartAngle)
{
    Set(ptCenter, dLength, dWidth, dThickness, dStartAngle);
}

OstrelCross::~OstrelCross() = default;

void OstrelCross::rxInit() { rxInit(nullptr); }

void OstrelCross::rxInit(cad::AppNameChangeFuncPtr appNameChange)
{
    EntityClassRecord::Register<OstrelCross>(L"OstrelCross", L"OstrelLink", L"OSTRELCROSS", L"OstrelWeakCurrentDB",
                                             appNameChange);
}

void OstrelCross::Set(const cad::Point3d& ptCenter, double dLength, double dWidth, double dThickness,
                      double dStartAngle)
{
    if (assertWriteEnabled() != cad::Status::ok)
        return;
    // The second length has no parameter here, so its current value is passed back in unchanged.
    SetGeometry(ptCenter, dLength, m_dLength1, dWidth, dThickness, dStartAngle);
    UpdateVerts();
}

std::wstring OstrelCross::GetLinkType() const { return L"水平等径"; }

void OstrelCross::SetIsDrawCap(int index, bool bDraw) { SetCap(m_bDrawCap, index, bDraw); }

void OstrelCross::UpdateVerts()
{
    m_verts.resize(4);
    // With a start angle of 0 and a shown length of 1000 the ends lie 500 from the centre, in the
    // order +X, +Y, -X, -Y.
    for (std::size_t i = 0; i < m_verts.size(); ++i)
        m_verts[i] = CGePointUtil::PolarPoint(m_centerPoint, m_dStartAngle + static_cast<double>(i) * cad::kPi / 2.0,
                                              GetShowLength() / 2.0);
}

cad::Matrix3d OstrelCross::GetTranslateMatrix() const
{
    return CCoordinateUtility::GetAlignMatrix(m_centerPoint,
                                              cad::Vector3d(std::cos(m_dStartAngle), std::sin(m_dStartAngle), 0.0));
}

cad::Point3dArray OstrelCross::GetPlaneLocal16Points() const
{
    const double half = GetShowLength() / 2.0;
    const double w = GetShowWidth() / 2.0;
    // The cut starts halfway between the branch end and the inner corner. Length 1000 and width
    // 400 give half 500, w 200 and s 150, so corner 0 is (500, 200), (350, 200), (200, 350), (200,
    // 500). The length must exceed the width; when they are equal the four points coincide.
    const double s = (GetShowLength() - GetShowWidth()) / 4.0;
    // Corner 0; each next corner is the one before turned a quarter.
    const cad::Point3dArray corner{{half, w, 0.0}, {half - s, w, 0.0}, {w, half - s, 0.0}, {w, half, 0.0}};
    cad::Point3dArray points;
    // Corner 1 then starts at (-200, 500), so points 3 and 4 span the end of branch 1.
    for (int k = 0; k < 4; ++k)
        for (const cad::Point3d& pt : corner)
            points.push_back(cad::Point3d(pt).rotateBy(k * cad::kPi / 2.0, cad::Vector3d::kZAxis));
    return points;
}

cad::Point3dArray OstrelCross::GetBoundaryPoints() const
{
    return CDrawingUtility::TransformPoints(GetPlaneLocal16Points(), GetTranslateMatrix());
}

void OstrelCross::DrawIn2dWireframe(const LinkPlanPen& pen) const
{
    const cad::Point3dArray p = GetBoundaryPoints();
    if (m_bDrawCenterLine) {
        pen.Line(GetVert(0), GetVert(2), m_dCenterLineWidth);
        pen.Line(GetVert(1), GetVert(3), m_dCenterLineWidth);
    }
    // Branch 0's end lies between the last point and the first, so its cap cannot come from the
    // loop, which draws caps 1 to 3 between neighbouring corners.
    if (m_bDrawCap[0])
        pen.Line(p[0], p[15], m_dLineWidth);
    for (std::size_t k = 0; k < 4; ++k) {
        // The tangent of a quarter of the arc's angle is its bulge: 90 / 4 = 22.5 degrees gives
        // about 0.414.
        pen.CutCorner(p[4 * k], p[4 * k + 1], p[4 * k + 2], p[4 * k + 3], HasInnerArcs(), std::tan(cad::kPi / 8.0),
                      m_dLineWidth);
        if (k < 3 && m_bDrawCap[k + 1])
            pen.Line(p[4 * k + 3], p[4 * k + 4], m_dLineWidth);
    }
}

std::vector<cad::Point3dArray> OstrelCross::GetCornerChains() const
{
    const cad::Point3dArray p = GetPlaneLocal16Points();
    std::vector<cad::Point3dArray> chains;
    for (std::size_t k = 0; k < 4; ++k)
        chains.push_back(
            CornerChain(p[4 * k], p[4 * k + 1], p[4 * k + 2], p[4 * k + 3], HasInnerArcs(), std::tan(cad::kPi / 8.0)));
    return chains;
}

void OstrelCross::DrawIn3dFacets(cad::GiWorldDraw* pWd) const
{
    // The chains are still in the cross frame and the matrix places them; points from
    // GetBoundaryPoints would be placed twice.
    DrawBody(pWd, GetCornerChains(), GetTranslateMatrix());
}

// The floor always has the quarter-circle fans at the inner corners,
// whatever the style.
void OstrelCross::Export3DFace() const
{
    const cad::Point3dArray p = GetPlaneLocal16Points();
    const double w = GetShowWidth() / 2.0;
    // Each triangle joins an inner corner to the two cut points beside it. The rectangles are the
    // strips through branches 0 and 2 and through branches 1 and 3, which cross at the centre.
    ExportBody(GetCornerChains(),
               {{{w, w, 0.0}, p[1], p[2]}, {{-w, w, 0.0}, p[5], p[6]}, {{-w, -w, 0.0}, p[9], p[10]},
                {{w, -w, 0.0}, p[13], p[14]}},
               {{p[0], p[7], p[8], p[15]}, {p[3], p[4], p[11], p[12]}}, GetTranslateMatrix());
}

cad::Status OstrelCross::subGetGripPoints(cad::Point3dArray& gripPoints, cad::IntArray&, cad::IntArray&) const
{
    gripPoints.insert(gripPoints.end(), m_verts.begin(), m_verts.end());
    return cad::Status::ok;
}

cad::Status OstrelCross::dwgOutFields(cad::DwgFiler* pFiler) const
{
    return OutFittingFields(pFiler, kCurrentVersion, [&] {
        pFiler->writeDouble(m_dStartAngle);
        WriteCaps(pFiler, m_bDrawCap);
    });
}

// Version 1 held the start angle only.
cad::Status OstrelCross::dwgInFields(cad::DwgFiler* pFiler)
{
    return InFittingFields(pFiler, kCurrentVersion, [&](std::uint16_t version) {
        pFiler->readDouble(&m_dStartAngle);
        // For a version 1 record the caps keep the values the object already has, all true in a
        // newly built cross.
        if (version >= 2)
            ReadCaps(pFiler, m_bDrawCap);
    });
}
