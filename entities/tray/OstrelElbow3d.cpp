// The elbow's 3D body, built in the elbow frame: drawn for hide, shade and
// render, and written as 3D faces for the command that replaces fittings by
// plain faces.
#include "entities/tray/OstrelElbow.h"

#include "entities/tray/CDrawingUtility.h"

#include "common/geometry/CGePointUtil.h"
#include "common/geometry/CMathUtil.h"

#include <cmath>

namespace {


cad::Point3d Frame(double x, double y) { return {x, y, 0.0}; }

cad::Point3d ShiftedX(const cad::Point3d& pt, double dx) { return {pt.x + dx, pt.y, pt.z}; }

// The rectangle across the elbow's width from p to q of a side profile.
cad::Point3dArray Strip(const cad::Point3d& p, const cad::Point3d& q, double width)
{
    const double h = width / 2.0;
    return {{p.x, p.y, -h}, {q.x, q.y, -h}, {q.x, q.y, h}, {p.x, p.y, h}};
}

cad::Point3dArray AtZ(const cad::Point3dArray& profile, double z)
{
    cad::Point3dArray points = profile;
    for (cad::Point3d& pt : points)
        pt.z = z;
    return points;
}

} // namespace

void OstrelElbow::DrawIn3dFacets(cad::GiWorldDraw* pWd) const
{
    if (!IsKnownType())
        return;
    if (IsLevel()) {
        DrawBody(pWd, GetPlaneElbowChains(GetPlaneElbowPoints()), GetTranslateMatrix());
        return;
    }
    const cad::Matrix3d frame = GetTranslateMatrix();
    for (const cad::Point3dArray& face : GetRiserElbowFaces())
        CDrawingUtility::DrawTransformedFace(pWd, face, frame);
}

void OstrelElbow::Export3DFace() const
{
    if (!IsKnownType())
        return;
    if (IsLevel()) {
        Draw3DElbowFace();
        return;
    }
    // The side profiles have more than four corners and make no face.
    const cad::Matrix3d frame = GetTranslateMatrix();
    const std::wstring layerName = layer();
    for (const cad::Point3dArray& face : GetRiserElbowFaces())
        CDrawingUtility::ExportTransformedFace(face, frame, layerName.c_str());
}

// Level elbow -----------------------------------------------------------------

std::vector<cad::Point3dArray> OstrelElbow::GetPlaneElbowChains(const PlaneElbowPoints& pts) const
{
    const cad::Point3dArray inner = CornerChain(pts.pa, pts.q1, pts.q2, pts.pb, HasInnerArcs(), pts.bulge);
    cad::Point3dArray outer{pts.h};
    if (m_nDisplayStyle <= 1) {
        outer.push_back(pts.g);
    } else if (m_nDisplayStyle == 2) {
        outer.insert(outer.end(), {pts.q4, pts.q3});
    } else {
        const cad::Point3dArray arc = CDrawingUtility::GetArcPoints(pts.q4, pts.q3, pts.bulge);
        outer.insert(outer.end(), arc.begin(), arc.end());
    }
    outer.push_back(pts.f);
    return {inner, outer};
}

// The exported floor is laid out for a right-angle elbow whatever the
// style: a quarter-circle fan at the inner corner and the sharp outer corner.
void OstrelElbow::Draw3DElbowFace() const
{
    const PlaneElbowPoints pts = GetPlaneElbowPoints();
    const double w = GetShowWidth();
    const cad::Point3d apex = Frame(pts.q2.x, w / 2.0);
    const cad::Point3d hInner = Frame(pts.h.x, w / 2.0);
    ExportBody(GetPlaneElbowChains(pts), {{apex, pts.q1, pts.q2}},
               {{pts.pa, hInner, pts.g, pts.f}, {pts.pb, pts.h, hInner, apex}}, GetTranslateMatrix());
}

// Riser elbows ------------------------------------------------------------------

// The side profile lies in the frame's XY plane (Y up for the lower
// elbows, down for the upper ones): the level leg along X, the riser leg
// up Y or back at 45 degrees; the elbow's width is the frame's Z.
std::vector<cad::Point3dArray> OstrelElbow::GetRiserElbowFaces() const
{
    const double l = GetShowLength();
    const double w = GetShowWidth();
    const double t = m_dThickness;
    const double f = GetCornerOffset(t);
    const double c = (l - t) / 2.0;
    const double backward = 3.0 * cad::kPi / 4.0;
    // The corner points of the profile (see the table of kinds).
    struct Corners {
        cad::Point3d a, h, lp, p, q, r;
    };
    const auto back45 = [&](const cad::Point3d& from, double length) {
        return CGePointUtil::PolarPoint(from, backward, length);
    };
    Corners k;
    switch (m_elbowType) {
    case kElbowLowerOuter:
        k = {Frame(l - t, t), Frame(0, t), Frame(0, l), Frame(l - t, 0), Frame(-t, 0), Frame(-t, l)};
        break;
    case kElbowLowerInner:
        k = {Frame(l, t), Frame(2 * f, t), Frame(t, l), Frame(l, 0), Frame(0, 0), Frame(0, l)};
        break;
    case kElbowLower135:
        k = {Frame(l, t), Frame(2 * f, t), back45(Frame(2 * f, t), l - 2 * f), Frame(l, 0), Frame(0, 0),
             back45(Frame(0, 0), l)};
        break;
    case kElbowUpper:
        k = {Frame(l - t, 0), Frame(0, 0), Frame(0, l - t), Frame(l - t, -t), Frame(-t, -t), Frame(-t, l - t)};
        break;
    default:  // kElbowUpper135
        k = {Frame(l - 2 * f, 0), Frame(0, 0), back45(Frame(0, 0), l - 2 * f), Frame(l - 2 * f, -t),
             Frame(-2 * f, -t), back45(Frame(-2 * f, -t), l)};
        break;
    }
    const auto& [a, h, lp, p, q, r] = k;
    const cad::Point3d a1 = ShiftedX(a, -c);
    const cad::Point3d lp1 = CGePointUtil::PolarPoint(lp, m_dSweepAngle, -c);
    const bool at45 = m_elbowType == kElbowLower135 || m_elbowType == kElbowUpper135;

    const cad::Point3dArray profile =
        at45 ? cad::Point3dArray{a, h, lp, r, q, p} : cad::Point3dArray{a, a1, lp1, lp, r, q, p};

    std::vector<cad::Point3dArray> faces{AtZ(profile, -w / 2.0), AtZ(profile, w / 2.0)};
    const auto strip = [&](const cad::Point3d& from, const cad::Point3d& to) { faces.push_back(Strip(from, to, w)); };
    switch (m_elbowType) {
    case kElbowUpper:
        strip(a, a1);
        strip(a1, lp1);
        strip(lp1, lp);
        break;
    case kElbowUpper135:
        strip(a, h);
        strip(h, lp);
        break;
    case kElbowLowerOuter:
        strip(p, q);
        strip(lp1, lp);
        strip(Frame(r.x, lp1.y), q);
        break;
    default:  // kElbowLowerInner, kElbowLower135
        strip(p, q);
        strip(q, r);
        break;
    }
    return faces;
}
