// The elbow's data, filing, branch end points and outline; the plan drawing
// is in OstrelElbowDraw.cpp, the 3D body in OstrelElbow3d.cpp.
#include "entities/tray/OstrelElbow.h"

#include "entities/tray/EntityClassRecord.h"

#include "common/geometry/CGePointUtil.h"
#include "common/geometry/CMathUtil.h"
#include "host/filer/DwgFiler.h"

#include <cmath>

CAD_RX_DEFINE_MEMBERS(OstrelElbow)

OstrelElbow::OstrelElbow() { UpdateVerts(); }

OstrelElbow::OstrelElbow(const cad::Point3d& ptCenter, double dLength, double dWidth, double dThickness,
                         ElbowType type, double dStartAngle, double dSweepAngle)
{
    Set(ptCenter, dLength, dWidth, dThickness, type, dStartAngle, dSweepAngle);
}

OstrelElbow::~OstrelElbow() = default;

void OstrelElbow::rxInit() { rxInit(nullptr); }

void OstrelElbow::rxInit(cad::AppNameChangeFuncPtr appNameChange)
{
    EntityClassRecord::Register<OstrelElbow>(L"OstrelElbow", L"OstrelLink", L"OSTRELELBOW", L"OstrelWeakCurrentDB",
                                             appNameChange);
}

void OstrelElbow::Set(const cad::Point3d& ptCenter, double dLength, double dWidth, double dThickness, ElbowType type,
                      double dStartAngle, double dSweepAngle)
{
    if (assertWriteEnabled() != cad::Status::ok)
        return;
    // The second length is not a parameter here, so its current value goes back in unchanged.
    SetGeometry(ptCenter, dLength, m_dLength1, dWidth, dThickness, dStartAngle);
    m_elbowType = type;
    m_dSweepAngle = dSweepAngle;
    // This must come last: the end points depend on the type and, for some types, on the sweep
    // angle set just above.
    UpdateVerts();
}

std::wstring OstrelElbow::GetLinkType() const
{
    switch (m_elbowType) {
    case kElbowLevel:
        return L"水平等径";
    case kElbowLowerOuter:
        return L"垂直等径下弯通（外）";
    case kElbowLowerInner:
        return L"垂直等径下弯通（内）";
    case kElbowLower135:
        return L"135度垂直等径下弯通";
    case kElbowUpper:
        return L"垂直等径上弯通";
    case kElbowUpper135:
        return L"135度垂直等径上弯通";
    }
    // Reached when the stored type matches none of the cases.
    return L"";
}

void OstrelElbow::SetIsDrawCap(int index, bool bDraw) { SetCap(m_bDrawCap, index, bDraw); }

// Distance along a branch from the centre to where edges half the size off the axes meet. Size 400
// gives 200 at a sweep of 90 degrees, about 82.8 at 135 and 0 at 180; it grows without bound as
// the sweep nears 0.
double OstrelElbow::GetCornerOffset(double dSize) const { return dSize / 2.0 * std::tan((cad::kPi - m_dSweepAngle) / 2.0); }

// Branch end points -----------------------------------------------------------

void OstrelElbow::UpdateVerts()
{
    // Sizing comes before the type test so that both end points exist even for an unknown type.
    m_verts.resize(2);
    if (!IsKnownType())
        return;
    const cad::Point3d& c = m_centerPoint;
    const double a = m_dStartAngle;
    const double l = GetShowLength();
    const double t = m_dThickness;
    const double diagonal = std::cos(cad::kPi / 4.0);  // = sin(π/4)
    switch (m_elbowType) {
    case kElbowLevel: {
        // Length 1000, width 400 and a 90 degree sweep give e = 200, so both ends lie 800 from the
        // centre.
        const double e = GetCornerOffset(GetShowWidth());
        m_verts[0] = CGePointUtil::PolarPoint(c, a, l - e);
        m_verts[1] = CGePointUtil::PolarPoint(c, a + m_dSweepAngle, l - e);
        break;
    }
    case kElbowLowerOuter:
        // Only the level branch loses the thickness: length 1000 and thickness 100 put its end 900
        // out, while the upright end is the full 1000 above the centre.
        m_verts[0] = CGePointUtil::PolarPoint(c, a, l - t);
        m_verts[1] = {c.x, c.y, c.z + l};
        break;
    case kElbowLowerInner:
        m_verts[0] = CGePointUtil::PolarPoint(c, a, l);
        m_verts[1] = {c.x, c.y, c.z + l};
        break;
    case kElbowLower135:
        m_verts[0] = CGePointUtil::PolarPoint(c, a, l);
        // The negative distance places this end behind the centre. Length 1000 goes about 707 back
        // and 707 up, so the branch is still 1000 long and stands at 135 degrees to the first.
        m_verts[1] = CGePointUtil::PolarPoint(c, a, -l * diagonal);
        m_verts[1].z += l * diagonal;
        break;
    case kElbowUpper:
        m_verts[0] = CGePointUtil::PolarPoint(c, a, l - t);
        // Here both branches lose the thickness, and the second one goes down.
        m_verts[1] = {c.x, c.y, c.z - (l - t)};
        break;
    case kElbowUpper135: {
        // With thickness 100 and a sweep of 135 degrees the corner offset is about 20.7, so a
        // length of 1000 leaves a leg of about 958.6.
        const double leg = l - 2.0 * GetCornerOffset(t);
        m_verts[0] = CGePointUtil::PolarPoint(c, a, leg);
        m_verts[1] = CGePointUtil::PolarPoint(c, a, -leg * diagonal);
        m_verts[1].z -= leg * diagonal;
        break;
    }
    }
}

// Outline -------------------------------------------------------------------

cad::Matrix3d OstrelElbow::GetTranslateMatrix() const
{
    const cad::Vector3d toVert0 = GetVert(0) - m_centerPoint;
    const cad::Vector3d x = toVert0.normal();
    // The normal comes from the two branch directions, so the end points must be current and must
    // not lie in one line with the centre, where the cross product is zero. For a level elbow with
    // a sweep between 0 and 180 degrees it points up.
    const cad::Vector3d z = toVert0.crossProduct(GetVert(1) - m_centerPoint).normal();
    cad::Matrix3d frame;
    frame.setCoordSystem(m_centerPoint, x, z.crossProduct(x), z);
    return frame;
}

OstrelElbow::PlaneElbowPoints OstrelElbow::GetPlaneElbowPoints() const
{
    const double l = GetShowLength();
    const double w = GetShowWidth();
    const double sweep = m_dSweepAngle;
    const double e = GetCornerOffset(w);
    // The examples below take length 1000, width 400 and a sweep of 90 degrees: e is 200 and c is
    // 300, so the inner edge runs from pa (800, 200) to q1 (500, 200).
    const double c = (l - w) / 2.0;
    PlaneElbowPoints pts;
    // The bend turns by 180 degrees less the sweep, and a bulge is the tangent of a quarter of
    // that turn, here about 0.414.
    pts.bulge = std::tan((cad::kPi - sweep) / 4.0);
    const double d = c + w * pts.bulge;
    pts.pa = {l - e, w / 2.0, 0.0};
    // This starts from the inner corner (200, 200) and goes 600 along the second branch, giving pb
    // (200, 800) and then q2 (200, 500).
    pts.pb = CGePointUtil::PolarPoint({e, w / 2.0, 0.0}, sweep, l - 2.0 * e);
    pts.q1 = {l - e - c, w / 2.0, 0.0};
    pts.q2 = CGePointUtil::PolarPoint(pts.pb, sweep, -c);
    pts.f = {l - e, -w / 2.0, 0.0};
    pts.g = {-e, -w / 2.0, 0.0};
    // The outer corner g is (-200, -200), and the full length from it reaches h (-200, 800),
    // square across from pb.
    pts.h = CGePointUtil::PolarPoint(pts.g, sweep, l);
    // With d about 465.7 the outer cut runs between q3 (334.3, -200) and q4 (-200, 334.3).
    pts.q3 = {l - e - d, -w / 2.0, 0.0};
    pts.q4 = CGePointUtil::PolarPoint(pts.h, sweep, -d);
    return pts;
}

// The inner corner is always cut straight; the outer one is sharp for
// styles 0 and 1.
cad::Point3dArray OstrelElbow::GetPlaneElbowBoundaryPoints() const
{
    const PlaneElbowPoints pts = GetPlaneElbowPoints();
    // The points go round the outline, so the outer cut is listed from q4 to q3. Callers get seven
    // points with the sharp corner and eight with the cut one.
    if (m_nDisplayStyle == 0 || m_nDisplayStyle == 1)
        return {pts.pa, pts.q1, pts.q2, pts.pb, pts.h, pts.g, pts.f};
    return {pts.pa, pts.q1, pts.q2, pts.pb, pts.h, pts.q4, pts.q3, pts.f};
}

cad::Point3dArray OstrelElbow::GetBoundaryPoints() const
{
    // An unknown type leaves here because its end points were never worked out and could give no
    // frame.
    if (!IsKnownType())
        return {};
    if (IsLevel()) {
        cad::Point3dArray points = GetPlaneElbowBoundaryPoints();
        const cad::Matrix3d frame = GetTranslateMatrix();
        for (cad::Point3d& pt : points)
            pt = frame * pt;
        return points;
    }
    const double a = m_dStartAngle;
    const cad::Point3d& c = m_centerPoint;
    switch (m_elbowType) {
    case kElbowLowerOuter:
    case kElbowUpper:
        // In plan an upright elbow is a strip along the start angle. Length 1000 and thickness 100
        // make it run from 900 in front of the centre to 100 behind it, so it spans the full
        // length.
        return GetPlanRectangle(CGePointUtil::PolarPoint(c, a, GetShowLength() - m_dThickness),
                                CGePointUtil::PolarPoint(c, a, -m_dThickness));
    case kElbowLowerInner:
        return GetPlanRectangle(CGePointUtil::PolarPoint(c, a, GetShowLength()), c);
    default:
        // The 135 degree types have their second end behind the centre, so the strip reaches from
        // one end point to the other, past the centre.
        return GetPlanRectangle(GetVert(0), GetVert(1));
    }
}

// Host operations -------------------------------------------------------------

cad::Status OstrelElbow::subGetGripPoints(cad::Point3dArray& gripPoints, cad::IntArray&, cad::IntArray&) const
{
    gripPoints.insert(gripPoints.end(), {GetVert(0), GetVert(1), m_centerPoint});
    return cad::Status::ok;
}

void OstrelElbow::subList() const { ListWithStartAngle(); }

// Filing --------------------------------------------------------------------

cad::Status OstrelElbow::dwgOutFields(cad::DwgFiler* pFiler) const
{
    return OutFittingFields(pFiler, kCurrentVersion, [&] {
        // The reader takes these values in the same order, so a new one belongs at the end, behind
        // a higher version.
        pFiler->writeInt16(static_cast<std::int16_t>(m_elbowType));
        pFiler->writeDouble(m_dStartAngle);
        pFiler->writeDouble(m_dSweepAngle);
        WriteCaps(pFiler, m_bDrawCap);
    });
}

// Version 1 had no caps.
cad::Status OstrelElbow::dwgInFields(cad::DwgFiler* pFiler)
{
    return InFittingFields(pFiler, kCurrentVersion, [&](std::uint16_t version) {
        m_elbowType = static_cast<ElbowType>(ReadKind(pFiler, m_elbowType));
        pFiler->readDouble(&m_dStartAngle);
        pFiler->readDouble(&m_dSweepAngle);
        // With an older record the caps stay as the object already has them.
        if (version >= 2)
            ReadCaps(pFiler, m_bDrawCap);
    });
}
