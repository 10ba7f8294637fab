// The riser's fields, geometry and filing; drawing and editing are in
// OstrelVerticalLinkDraw.cpp.
#include "entities/tray/OstrelVerticalLink.h"

#include "entities/tray/CCoordinateUtility.h"
#include "entities/tray/EntityClassRecord.h"
#include "entities/tray/EntityFields.h"
#include "entities/tray/EntityFiling.h"

#include "appcommon/CEntityUtility.h"
#include "common/geometry/CMathUtil.h"
#include "host/database/entities/Polyline3d.h"
#include "host/filer/DwgFiler.h"
#include "host/geometry/Matrix3d.h"
#include "host/geometry/Vector2d.h"

CAD_RX_DEFINE_MEMBERS(OstrelVerticalLink)

namespace {

// Only x and y count, so a sloping direction gives its heading in plan: (1, 1, 5) gives a quarter
// of pi, as (1, 1, 0) does.
double PlanAngle(const cad::Vector3d& direction) { return cad::Vector2d(direction.x, direction.y).angle(); }

cad::Point3d AtElevation(cad::Point3d pt, double dZ)
{
    pt.z = dZ;
    return pt;
}

} // namespace

OstrelVerticalLink::OstrelVerticalLink() = default;

OstrelVerticalLink::~OstrelVerticalLink() = default;

void OstrelVerticalLink::rxInit() { rxInit(nullptr); }

void OstrelVerticalLink::rxInit(cad::AppNameChangeFuncPtr appNameChange)
{
    EntityClassRecord::Register<OstrelVerticalLink>(L"OstrelVerticalLink", L"OstrelComponent", L"OSTRELVERTICALLINK",
                                                    L"OstrelWeakCurrentDB", appNameChange);
}

// Accessors ---------------------------------------------------------------

cad::Point3d OstrelVerticalLink::GetStartPoint() const { return EntityFields::Get(this, m_ptStart); }

void OstrelVerticalLink::SetStartPoint(const cad::Point3d& pt) { EntityFields::SetDrawn(this, m_ptStart, pt); }

cad::Vector3d OstrelVerticalLink::GetDirection() const { return EntityFields::Get(this, m_direction); }

void OstrelVerticalLink::SetDirection(const cad::Vector3d& direction)
{
    EntityFields::SetDrawn(this, m_direction, direction);
}

double OstrelVerticalLink::GetElbowLength() const { return EntityFields::Get(this, m_dElbowLength); }

void OstrelVerticalLink::SetElbowLength(double dLength) { EntityFields::SetDrawn(this, m_dElbowLength, dLength); }

double OstrelVerticalLink::GetWidth() const { return EntityFields::Get(this, m_dWidth); }

void OstrelVerticalLink::SetWidth(double dWidth) { EntityFields::SetDrawn(this, m_dWidth, dWidth); }

double OstrelVerticalLink::GetThickness() const { return EntityFields::Get(this, m_dThickness); }

void OstrelVerticalLink::SetThickness(double dThickness) { EntityFields::SetDrawn(this, m_dThickness, dThickness); }

double OstrelVerticalLink::GetHeight() const { return EntityFields::Get(this, m_dHeight); }

void OstrelVerticalLink::SetHeight(double dHeight) { EntityFields::SetDrawn(this, m_dHeight, dHeight); }

std::wstring OstrelVerticalLink::GetConcaveModel() const { return EntityFields::Get(this, m_strConcaveModel); }

void OstrelVerticalLink::SetConcaveModel(const wchar_t* szModel)
{
    // A null pointer becomes an empty name, since a std::wstring must not be built from null. The
    // name goes through Set, not SetDrawn as the dimensions do: neither the outline nor the
    // drawing methods read it.
    EntityFields::Set(this, m_strConcaveModel, std::wstring(szModel ? szModel : L""));
}

std::wstring OstrelVerticalLink::GetConvexModel() const { return EntityFields::Get(this, m_strConvexModel); }

void OstrelVerticalLink::SetConvexModel(const wchar_t* szModel)
{
    EntityFields::Set(this, m_strConvexModel, std::wstring(szModel ? szModel : L""));
}

std::wstring OstrelVerticalLink::GetBridgeModel() const { return EntityFields::Get(this, m_strBridgeModel); }

void OstrelVerticalLink::SetBridgeModel(const wchar_t* szModel)
{
    EntityFields::Set(this, m_strBridgeModel, std::wstring(szModel ? szModel : L""));
}

// Geometry ----------------------------------------------------------------

double OstrelVerticalLink::GetLength() const { return 2.0 * m_dElbowLength + m_dThickness; }

// With the defaults this is 2000 - 2 * 200 = 1600. The outline does not use it: its edge from
// point 2 to point 3 rises the full 2000.
double OstrelVerticalLink::GetVerticalBridgeLength() const { return m_dHeight - 2.0 * m_dElbowLength; }

// Like the other geometry methods it reads the members directly, without going through
// EntityFields as the getters do, so callers such as subGetOsnapPoints assert read access
// themselves.
cad::Point3d OstrelVerticalLink::GetEndPoint() const
{
    // The step is taken by the plan angle and the elevation set afterwards, so a slope in the
    // direction cannot lift the end. With the defaults, a start at the origin ends at (450, 0,
    // 2000).
    return AtElevation(CEntityUtility::GetPolarPoint(m_ptStart, PlanAngle(m_direction), GetLength()),
                       m_ptStart.z + m_dHeight);
}

// Points i and 9 - i face each other across the width, and GetPathPoints, the border polylines,
// DrawPlan and DrawFaces pick corners by these fixed numbers, so the order must not change. With
// the defaults and a start at the origin, points 0 to 4 are (0, 50, 0), (200, 50, 0), (250, 50,
// 0), (250, 50, 2000) and (450, 50, 2000).
cad::Point3dArray OstrelVerticalLink::GetBoundaryPoints() const
{
    const cad::Matrix3d frame = CCoordinateUtility::GetAlignMatrix(m_ptStart, m_direction);
    const double dAlong = PlanAngle(m_direction);
    const double dBack = dAlong + CMathUtil::PI();
    const double dLow = m_ptStart.z;
    const double dTop = m_ptStart.z + m_dHeight;
    const double dHalfWidth = m_dWidth / 2.0;
    const cad::Point3d ptEnd = GetEndPoint();
    // Measured without z, because the upper corners are placed in the frame by their distance in
    // plan: 450 with the defaults, where the distance in space would be 2050.
    const double dPlanLength = cad::Point2d(m_ptStart.x, m_ptStart.y).distanceTo({ptEnd.x, ptEnd.y});

    cad::Point3dArray points(10);
    points[0] = AtElevation(frame * cad::Point3d(0.0, dHalfWidth, 0.0), dLow);
    points[1] = CEntityUtility::GetPolarPoint(points[0], dAlong, m_dElbowLength);
    points[2] = CEntityUtility::GetPolarPoint(points[1], dAlong, m_dThickness);
    points[3] = AtElevation(points[2], dTop);
    points[4] = AtElevation(frame * cad::Point3d(dPlanLength, dHalfWidth, 0.0), dTop);
    points[5] = AtElevation(frame * cad::Point3d(dPlanLength, -dHalfWidth, 0.0), dTop);
    // The right side is walked backwards from the upper end: 450 - 200 = 250 puts this corner
    // opposite point 3, and point 8, a thickness further back at 200, opposite point 1.
    points[6] = CEntityUtility::GetPolarPoint(points[5], dBack, m_dElbowLength);
    points[7] = AtElevation(points[6], dLow);
    points[8] = CEntityUtility::GetPolarPoint(points[7], dBack, m_dThickness);
    points[9] = AtElevation(frame * cad::Point3d(0.0, -dHalfWidth, 0.0), dLow);
    return points;
}

cad::Point3dArray OstrelVerticalLink::GetPathPoints() const
{
    const cad::Point3dArray outline = GetBoundaryPoints();
    cad::Point3dArray path;
    for (int i = 0; i < 5; ++i)
        path.push_back(CEntityUtility::GetMidPoint(outline[i], outline[9 - i]));
    return path;
}

cad::Point3dArray OstrelVerticalLink::PickPoints(const cad::Point3dArray& outline, std::initializer_list<int> indices)
{
    cad::Point3dArray points;
    for (const int i : indices)
        points.push_back(outline[i]);
    return points;
}

// The indices have to go round the piece, because consecutive corners are joined and the last is
// joined to the first: 2, 3, 6, 7 bounds the vertical plate, while 2, 3, 7, 6 would cross itself.
cad::Polyline3d* OstrelVerticalLink::NewBorderPolyline(std::initializer_list<int> indices) const
{
    return new cad::Polyline3d(cad::Polyline3d::Type::simplePoly, PickPoints(GetBoundaryPoints(), indices), true);
}

cad::Polyline3d* OstrelVerticalLink::GetVBridge3dBorderPolyline() const { return NewBorderPolyline({2, 3, 6, 7}); }

cad::Polyline3d* OstrelVerticalLink::GetConcave3dBorderPolyline() const { return NewBorderPolyline({0, 1, 8, 9}); }

cad::Polyline3d* OstrelVerticalLink::GetConvex3dBorderPolyline() const { return NewBorderPolyline({3, 4, 5, 6}); }

// Filing ------------------------------------------------------------------

template <class Link, class Visit> void OstrelVerticalLink::ForEachFiledField(Link& link, const Visit& visit)
{
    // One list serves writing and reading, as Link may be const or not, so both go in the same
    // order. Moving or removing a line would shift what is read from existing drawings; a new
    // field belongs at the end, with a higher version number and kCurrentVersion raised to match.
    visit(1, link.m_ptStart);
    visit(1, link.m_dElbowLength);
    visit(1, link.m_dWidth);
    visit(1, link.m_dThickness);
    visit(1, link.m_dHeight);
    visit(1, link.m_strConcaveModel);
    visit(1, link.m_strConvexModel);
    visit(1, link.m_strBridgeModel);
    visit(1, link.m_direction);
}

cad::Status OstrelVerticalLink::dwgOutFields(cad::DwgFiler* pFiler) const
{
    assertReadEnabled();
    return EntityFiling::DwgOutFields<OstrelComponent>(*this, pFiler);
}

cad::Status OstrelVerticalLink::dwgInFields(cad::DwgFiler* pFiler)
{
    assertWriteEnabled();
    return EntityFiling::DwgInFields<OstrelComponent>(*this, pFiler);
}

cad::Status OstrelVerticalLink::dxfOutFields(cad::DxfFiler* pFiler) const
{
    // The name and version have to match those in dxfInFields.
    return EntityFiling::DxfOutVersion(this, pFiler, L"OstrelVerticalLink", kCurrentVersion);
}

cad::Status OstrelVerticalLink::dxfInFields(cad::DxfFiler* pFiler)
{
    return EntityFiling::DxfInVersion(this, pFiler, L"OstrelVerticalLink", kCurrentVersion);
}
