/*
 * Keeps one floor's boundary, base point and label, and draws, lists and files them. The fields
 * are filled by the constructor or by dwgInFields, and there are no setters. Drawing takes its
 * corners from GetBoundaryVerts, while the extents are measured on a polyline from
 * GetBoundaryPolyline, so both rest on the same vertices. The two filing methods depend on a
 * shared field order.
 */
#include "entities/device/OstrelFloorExtent.h"

#include "entities/device/AnnotationSupport.h"
#include "entities/tray/EntityClassRecord.h"
#include "entities/tray/EntityFiling.h"

#include "common/base/CConvertUtil.h"
#include "common/drawing/CDwgInUtil.h"
#include "common/drawing/CWorldDrawUtil.h"
#include "common/geometry/CGePointUtil.h"
#include "common/geometry/CMathUtil.h"
#include "common/geometry/CPolylineUtil.h"
#include "host/database/entities/Polyline.h"
#include "host/filer/DwgFiler.h"
#include "host/gi/GiCommonDraw.h"
#include "host/gi/GiGeometry.h"
#include "host/gi/GiTextStyle.h"
#include "host/platform/CommandLineOutput.h"
#include "host/platform/Format.h"

#include <memory>

CAD_RX_DEFINE_MEMBERS(OstrelFloorExtent)

namespace {

// Passed to the label's text style when drawing; it is neither stored in the entity nor filed.
constexpr double kLabelWidthFactor = 0.7;
// The cross arms reach this many mark sizes from the base point.
constexpr double kCrossArm = 3.0;

} // namespace

OstrelFloorExtent::OstrelFloorExtent() = default;

// Null strings become empty ones, since a std::wstring must not be built from a null pointer. The
// bulges are not compared with the vertices in number, and the sizes are taken as given.
OstrelFloorExtent::OstrelFloorExtent(const cad::Point3d& ptBase, const cad::Point2dArray& vertices,
                                     const cad::DoubleArray& bulges, const wchar_t* szNumber,
                                     const wchar_t* szDescription, cad::ObjectId textStyleId, double dTextHeight,
                                     double dMarkSize)
    : m_ptBase(CConvertUtil::ToPoint2d(ptBase)),
      m_vertices(vertices),
      m_bulges(bulges),
      m_strNumber(szNumber ? szNumber : L""),
      m_strDescription(szDescription ? szDescription : L""),
      m_textStyleId(textStyleId),
      m_dTextHeight(dTextHeight),
      m_dMarkSize(dMarkSize)
{
}

OstrelFloorExtent::~OstrelFloorExtent() = default;

void OstrelFloorExtent::rxInit() { rxInit(nullptr); }

void OstrelFloorExtent::rxInit(cad::AppNameChangeFuncPtr appNameChange)
{
    EntityClassRecord::Register<OstrelFloorExtent>(L"OstrelFloorExtent", L"Entity", L"OSTRELFLOOREXTENT",
                                                   L"OstrelWeakCurrentDB", appNameChange);
}

cad::Point2d OstrelFloorExtent::GetBasePoint() const { return m_ptBase; }

std::wstring OstrelFloorExtent::GetNumber() const { return m_strNumber; }

// The first vertex is not repeated at the end, so a caller that wants a closed line has to add it.
// Without vertices the result is empty.
cad::Point3dArray OstrelFloorExtent::GetBoundaryVerts() const
{
    cad::Point3dArray points;
    for (const cad::Point2d& vertex : m_vertices)
        points.emplace_back(vertex.x, vertex.y, 0.0);
    return points;
}

cad::Polyline* OstrelFloorExtent::GetBoundaryPolyline() const { return CPolylineUtil::NewPolyline(m_vertices, true); }

// Filing ------------------------------------------------------------------

cad::Status OstrelFloorExtent::dwgOutFields(cad::DwgFiler* pFiler) const
{
    assertReadEnabled();
    // The base class writes its data while the arguments are evaluated, so that data precedes the
    // fields, and its status is handed to the helper.
    return EntityFiling::WriteVersioned(pFiler, cad::Entity::dwgOutFields(pFiler), kCurrentVersion, [&] {
        pFiler->writePoint2d(m_ptBase);
        annotation_support::WritePoints(pFiler, m_vertices);
        annotation_support::WriteDoubles(pFiler, m_bulges);
        pFiler->writeString(m_strNumber);
        pFiler->writeString(m_strDescription);
        pFiler->writeHardPointerId(m_textStyleId);
        pFiler->writeDouble(m_dTextHeight);
        pFiler->writeDouble(m_dMarkSize);
    });
}

cad::Status OstrelFloorExtent::dwgInFields(cad::DwgFiler* pFiler)
{
    assertWriteEnabled();
    return EntityFiling::ReadVersioned(pFiler, cad::Entity::dwgInFields(pFiler), kCurrentVersion,
                                       [&](std::uint16_t version) {
        // Fields are read for version 1 alone; another version leaves them as they were. Raising
        // kCurrentVersion therefore needs a matching change here.
        if (version != 1)
            return;
        // Same order as in dwgOutFields; a field added to one must be added at the same place in
        // the other.
        pFiler->readPoint2d(&m_ptBase);
        annotation_support::ReadPoints(pFiler, m_vertices);
        annotation_support::ReadDoubles(pFiler, m_bulges);
        CDwgInUtil::ReadStringItem(pFiler, m_strNumber);
        CDwgInUtil::ReadStringItem(pFiler, m_strDescription);
        pFiler->readHardPointerId(&m_textStyleId);
        pFiler->readDouble(&m_dTextHeight);
        pFiler->readDouble(&m_dMarkSize);
    });
}

// Drawing, listing, grips and extents -------------------------------------

bool OstrelFloorExtent::subWorldDraw(cad::GiWorldDraw* pWd)
{
    assertReadEnabled();
    // An extent without vertices has no boundary to draw.
    if (!m_vertices.empty()) {
        cad::Point3dArray boundary = GetBoundaryVerts();
        // Repeats the first vertex to draw the closing side: four vertices give five points and
        // four sides.
        boundary.push_back(boundary.front());
        CWorldDrawUtil::Draw_Polyline(pWd, boundary);
    }
    const cad::Point3d b(m_ptBase.x, m_ptBase.y, 0.0);
    // With a mark size of 2 and a text height of 3, the circle has radius 2, the arms reach 6 from
    // the base point and the label sits 7 above it.
    const double r = m_dMarkSize, t = m_dTextHeight, arm = kCrossArm * r;
    const double up = CMathUtil::PI() / 2.0;
    // A negative distance runs against the angle, so one angle gives both ends of an arm.
    CWorldDrawUtil::Draw_Polyline(pWd, CGePointUtil::PolarPoint(b, 0.0, -arm), CGePointUtil::PolarPoint(b, 0.0, arm));
    CWorldDrawUtil::Draw_Polyline(pWd, CGePointUtil::PolarPoint(b, up, -arm), CGePointUtil::PolarPoint(b, up, arm));
    pWd->geometry().circle(b, r, cad::Vector3d::kZAxis);
    const cad::GiTextStyle style =
        annotation_support::MakeTextStyle(m_textStyleId, annotation_support::DrawingOf(this), t, kLabelWidthFactor, true);
    // The comma is part of the label even when the number or the description is empty.
    pWd->geometry().text(cad::Point3d(b.x, b.y + 2.0 * r + t, 0.0), cad::Vector3d::kZAxis, cad::Vector3d::kXAxis,
                         m_strNumber + L", " + m_strDescription, -1, true, style);
    return true;
}

// Prints the base point ahead of the inherited listing.
void OstrelFloorExtent::subList() const
{
    assertReadEnabled();
    cad::printToCommandLine(cad::format(L"\n基准点坐标:X %f, Y %f", m_ptBase.x, m_ptBase.y));
    cad::Entity::subList();
}

cad::Status OstrelFloorExtent::subGetGripPoints(cad::Point3dArray& gripPoints, cad::IntArray&, cad::IntArray&) const
{
    gripPoints.emplace_back(m_ptBase.x, m_ptBase.y, 0.0);
    return cad::Status::ok;
}

cad::Status OstrelFloorExtent::subGetGeomExtents(cad::Extents3d& extents) const
{
    // GetBoundaryPolyline returns a new object that belongs to the caller, so it is held here to
    // be freed on return.
    const std::unique_ptr<cad::Polyline> boundary(GetBoundaryPolyline());
    cad::Extents3d boundaryExtents;
    // If there is no polyline or it cannot be measured, the caller's box stays as it was and the
    // result is still ok.
    if (boundary && boundary->getGeomExtents(boundaryExtents) == cad::Status::ok)
        extents.addExt(boundaryExtents);
    return cad::Status::ok;
}
