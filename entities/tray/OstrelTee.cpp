// The tee's data, filing, branch end points, outline and plan drawing; the
// 3D body is in OstrelTee3d.cpp.
#include "entities/tray/OstrelTee.h"

#include "entities/tray/CCoordinateUtility.h"
#include "entities/tray/CDrawingUtility.h"
#include "entities/tray/EntityClassRecord.h"
#include "entities/tray/LinkPlanPen.h"

#include "common/geometry/CGePointUtil.h"
#include "common/geometry/CMathUtil.h"
#include "host/filer/DwgFiler.h"

#include <cmath>

// Builds a three-way fitting from the sizes kept in the base plus its own kind and three end-line
// flags. Set stores the sizes and the kind and then has UpdateVerts refill the branch end points,
// which the plan drawing, the grips and a riser's outline read through GetVert. The kind picks the
// path: a level tee places ten local points with GetTranslateMatrix, while a riser works from the
// line between branch ends 0 and 2. Reading a record ends in the same recomputation, done by the
// base.
CAD_RX_DEFINE_MEMBERS(OstrelTee)

OstrelTee::OstrelTee() { UpdateVerts(); }

OstrelTee::OstrelTee(const cad::Point3d& ptCenter, double dLength, double dLength1, double dWidth, double dThickness,
                     TeeType type, double dStartAngle)
{
    // During construction the UpdateVerts call inside Set reaches the tee's own version, never one
    // of a further derived class.
    Set(ptCenter, dLength, dLength1, dWidth, dThickness, type, dStartAngle);
}

OstrelTee::~OstrelTee() = default;

void OstrelTee::rxInit() { rxInit(nullptr); }

void OstrelTee::rxInit(cad::AppNameChangeFuncPtr appNameChange)
{
    EntityClassRecord::Register<OstrelTee>(L"OstrelTee", L"OstrelLink", L"OSTRELTEE", L"OstrelWeakCurrentDB",
                                           appNameChange);
}

void OstrelTee::Set(const cad::Point3d& ptCenter, double dLength, double dLength1, double dWidth, double dThickness,
                    TeeType type, double dStartAngle)
{
    // Without write access nothing is stored, so sizes, kind and branch end points stay consistent
    // with each other.
    if (assertWriteEnabled() != cad::Status::ok)
        return;
    SetGeometry(ptCenter, dLength, dLength1, dWidth, dThickness, dStartAngle);
    // Has to precede UpdateVerts, which chooses the position of branch end 1 by the kind.
    m_teeType = type;
    UpdateVerts();
}

std::wstring OstrelTee::GetLinkType() const
{
    switch (m_teeType) {
    case kTeeLevel:
        return L"水平等径";
    case kTeeLower:
        return L"下垂直等径";
    case kTeeUpper:
        return L"上垂直等径";
    }
    return L"";
}

void OstrelTee::SetIsDrawCap(int index, bool bDraw) { SetCap(m_bDrawCap, index, bDraw); }

// Branch end points and outline ---------------------------------------------------

void OstrelTee::UpdateVerts()
{
    // Comes before the early return so that the list has three entries even for a kind that is
    // neither level nor riser.
    m_verts.resize(3);
    if (!IsLevel() && !IsRiser())
        return;
    const cad::Point3d& c = m_centerPoint;
    const double a = m_dStartAngle;
    const double l1 = GetShowLength1();
    m_verts[0] = CGePointUtil::PolarPoint(c, a, GetShowLength() / 2.0);
    m_verts[2] = CGePointUtil::PolarPoint(c, a, -GetShowLength() / 2.0);
    if (IsLevel()) {
        // The depth counts from the back edge, half a width behind the centre. Length 600, depth
        // 400 and width 200 at angle 0 put the ends at (300, 0), (0, 300) and (-300, 0) from the
        // centre.
        m_verts[1] = CGePointUtil::PolarPoint(c, a + cad::kPi / 2.0, l1 - GetShowWidth() / 2.0);
        return;
    }
    // A lower tee's depth counts up from the centre's height, an upper tee's down from the top of
    // the tray, one thickness above it. With depth 400, thickness 100 and the centre at 0, the
    // branch ends at 400 or at -300.
    const double riserTop = m_teeType == kTeeLower ? c.z + l1 : c.z - (l1 - m_dThickness);
    // Half the thickness toward branch 2 puts the point above or below one of the two inner cross
    // lines that DrawRiserPlan draws.
    m_verts[1] = CGePointUtil::PolarPoint({c.x, c.y, riserTop}, a + cad::kPi, m_dThickness / 2.0);
}

cad::Matrix3d OstrelTee::GetTranslateMatrix() const
{
    return CCoordinateUtility::GetAlignMatrix(m_centerPoint,
                                              cad::Vector3d(std::cos(m_dStartAngle), std::sin(m_dStartAngle), 0.0));
}

// Around the outline counter-clockwise from branch end 0: each inner corner
// as a straight cut (1-2, 5-6), the branch end (3-4), the back edge (8-9).
cad::Point3dArray OstrelTee::GetPlaneLocal10Points() const
{
    const double l = GetShowLength();
    const double l1 = GetShowLength1();
    const double w = GetShowWidth();
    // Half of what the through run extends past the branch's side. Length 600, width 200 and depth
    // 400 give 100, so the first corner is cut from (200, 100) to (100, 200). Equal length and
    // width give 0, and the cut points fall onto the branch ends.
    const double s = (l - w) / 4.0;
    return {{l / 2.0, w / 2.0, 0.0},           {l / 2.0 - s, w / 2.0, 0.0},  {w / 2.0, l1 - w / 2.0 - s, 0.0},
            {w / 2.0, l1 - w / 2.0, 0.0},      {-w / 2.0, l1 - w / 2.0, 0.0}, {-w / 2.0, l1 - w / 2.0 - s, 0.0},
            {-l / 2.0 + s, w / 2.0, 0.0},      {-l / 2.0, w / 2.0, 0.0},     {-l / 2.0, -w / 2.0, 0.0},
            {l / 2.0, -w / 2.0, 0.0}};
}

cad::Point3dArray OstrelTee::GetBoundaryPoints() const
{
    // Goes through GetVert, so the rectangle is only as current as the last UpdateVerts.
    if (!IsLevel())
        return GetPlanRectangle(GetVert(0), GetVert(2));
    return CDrawingUtility::TransformPoints(GetPlaneLocal10Points(), GetTranslateMatrix());
}

// Plan drawing ------------------------------------------------------------------

void OstrelTee::DrawIn2dWireframe(const LinkPlanPen& pen) const
{
    const cad::Point3dArray p = CDrawingUtility::TransformPoints(GetPlaneLocal10Points(), GetTranslateMatrix());
    // The bulge of an arc is the tangent of a quarter of its angle; for a quarter circle that is
    // tan 22.5° = 0.414.
    const double t = std::tan(cad::kPi / 8.0);
    const bool arcs = HasInnerArcs();
    if (m_bDrawCenterLine) {
        pen.Line(GetVert(0), GetVert(2), m_dCenterLineWidth);
        pen.Line(GetVert(1), m_centerPoint, m_dCenterLineWidth);
    }
    // Flag i belongs to branch i. Only the end lines can be switched off; the corners and the back
    // edge are drawn regardless.
    if (m_bDrawCap[0])
        pen.Line(p[0], p[9], m_dLineWidth);
    pen.CutCorner(p[0], p[1], p[2], p[3], arcs, t, m_dLineWidth);
    if (m_bDrawCap[1])
        pen.Line(p[3], p[4], m_dLineWidth);
    pen.CutCorner(p[4], p[5], p[6], p[7], arcs, t, m_dLineWidth);
    if (m_bDrawCap[2])
        pen.Line(p[7], p[8], m_dLineWidth);
    pen.Line(p[8], p[9], m_dLineWidth);
}

// A riser tee seen from above: the through run with four lines across it
// and two arrows pointing the way the branch leaves (toward the centre for a
// lower tee, away from it for an upper one).
void OstrelTee::DrawRiserPlan(cad::GiWorldDraw* pWd) const
{
    if (!IsRiser())
        return;
    const LinkPlanPen pen(pWd, m_centerPoint.z);
    const cad::Point3d& c = m_centerPoint;
    const cad::Point3d v0 = GetVert(0);
    const cad::Point3d v2 = GetVert(2);
    const double a = m_dStartAngle;
    const double l = GetShowLength();
    const double w = GetShowWidth();
    const double t = m_dThickness;
    const double s = (l - w) / 4.0;
    // Distance from a branch end to the near side of the riser, which is one thickness wide about
    // the centre. Length 600, width 200 and thickness 100 give s = 100 and u = 250, so the cross
    // lines lie 200 and 50 from the centre on either side.
    const double u = (l - t) / 2.0;
    if (m_bDrawCenterLine)
        pen.Line(v0, v2, m_dCenterLineWidth);
    pen.Polyline(GetPlanRectangle(v0, v2), m_dLineWidth, true);
    for (const cad::Point3d& at : {CGePointUtil::PolarPoint(v0, a + cad::kPi, s), CGePointUtil::PolarPoint(v0, a + cad::kPi, u),
                                   CGePointUtil::PolarPoint(v2, a, u), CGePointUtil::PolarPoint(v2, a, s)})
        pen.Line(GetSidePoint(at, true), GetSidePoint(at, false), m_dLineWidth);

    // Each pair spans the gap between the inner and outer cross line of one arm, 50 to 200 from
    // the centre with the sizes above. Swapping the two points below turns both arrows at once.
    const std::array<std::array<cad::Point3d, 2>, 2> arrows{{
        {CGePointUtil::PolarPoint(c, a, t / 2.0), CGePointUtil::PolarPoint(v0, a + cad::kPi, s)},
        {CGePointUtil::PolarPoint(c, a + cad::kPi, t / 2.0), CGePointUtil::PolarPoint(v2, a, s)},
    }};
    const bool outward = m_teeType == kTeeLower;
    for (const auto& [inner, outer] : arrows)
        CDrawingUtility::DrawArrow(pWd, (outward ? inner : outer).convert2d(), (outward ? outer : inner).convert2d(),
                                   2.0 * w / 3.0, w / 3.0, c.z);
}

// Host operations -------------------------------------------------------------

cad::Status OstrelTee::subGetGripPoints(cad::Point3dArray& gripPoints, cad::IntArray&, cad::IntArray&) const
{
    // Appended at the end, so points already in the list keep their indices.
    gripPoints.insert(gripPoints.end(), {GetVert(0), GetVert(1), GetVert(2), m_centerPoint});
    return cad::Status::ok;
}

void OstrelTee::subList() const { ListWithStartAngle(); }

// Filing --------------------------------------------------------------------

cad::Status OstrelTee::dwgOutFields(cad::DwgFiler* pFiler) const
{
    return OutFittingFields(pFiler, kCurrentVersion, [&] {
        pFiler->writeInt16(static_cast<std::int16_t>(m_teeType));
        // The angle is a base member but is filed among the tee's own fields, so it has to be read
        // back at this same place.
        pFiler->writeDouble(m_dStartAngle);
        WriteCaps(pFiler, m_bDrawCap);
    });
}

// Version 1 had no caps.
cad::Status OstrelTee::dwgInFields(cad::DwgFiler* pFiler)
{
    // No UpdateVerts call is needed here, since InFittingFields makes the branch end points again
    // after these fields are in.
    return InFittingFields(pFiler, kCurrentVersion, [&](std::uint16_t version) {
        m_teeType = static_cast<TeeType>(ReadKind(pFiler, m_teeType));
        pFiler->readDouble(&m_dStartAngle);
        // For a version 1 record the flags keep their values, all true on a new tee; reading them
        // anyway would consume data that is not theirs.
        if (version >= 2)
            ReadCaps(pFiler, m_bDrawCap);
    });
}
