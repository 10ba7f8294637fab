/*
 * Keeps a named, closed boundary as a list of vertices with a list of bulges beside it, and
 * answers geometric questions through a polyline built on demand. The inside test, the drawing and
 * the extents each call GetBoundaryPolyline and free the result when they return, so no cached
 * shape can go stale when the fields change. Filing writes the fields in one fixed order under a
 * version number, and reading must repeat that order exactly.
 */
#include "entities/device/OstrelLocationExtent.h"

#include "entities/device/AnnotationSupport.h"
#include "entities/tray/EntityClassRecord.h"
#include "entities/tray/EntityFiling.h"

#include "common/drawing/CDwgInUtil.h"
#include "common/drawing/CWorldDrawUtil.h"
#include "common/geometry/CPolylineUtil.h"
#include "host/database/entities/Polyline.h"
#include "host/filer/DwgFiler.h"
#include "host/gi/GiCommonDraw.h"
#include "host/gi/GiGeometry.h"
#include "host/gi/GiTextStyle.h"

#include <memory>

CAD_RX_DEFINE_MEMBERS(OstrelLocationExtent)

namespace {

constexpr double kNameWidthFactor = 0.7;

} // namespace

OstrelLocationExtent::OstrelLocationExtent() = default;

// A null name is stored as an empty string, because constructing a std::wstring from a null
// pointer is undefined. The bulge list may differ in length from the vertices; GetBoundaryPolyline
// evens that out.
OstrelLocationExtent::OstrelLocationExtent(const cad::Point2dArray& vertices, const cad::DoubleArray& bulges,
                                           const wchar_t* szName, cad::ObjectId textStyleId, double dTextHeight,
                                           double dSecondValue)
    : m_vertices(vertices),
      m_bulges(bulges),
      m_strName(szName ? szName : L""),
      m_dTextHeight(dTextHeight),
      m_dSecondValue(dSecondValue),
      m_textStyleId(textStyleId)
{
}

OstrelLocationExtent::~OstrelLocationExtent() = default;

void OstrelLocationExtent::rxInit() { rxInit(nullptr); }

void OstrelLocationExtent::rxInit(cad::AppNameChangeFuncPtr appNameChange)
{
    EntityClassRecord::Register<OstrelLocationExtent>(L"OstrelLocationExtent", L"Entity", L"OSTRELLOCATIONEXTENT",
                                                      L"OstrelOstrelWeakCurrentDB", appNameChange);
}

std::wstring OstrelLocationExtent::Name() const { return m_strName; }

void OstrelLocationExtent::Name(const std::wstring& strName) { m_strName = strName; }

bool OstrelLocationExtent::IsIn(const cad::Point3d& pt, double dTolerance) const
{
    assertReadEnabled();
    const std::unique_ptr<cad::Polyline> boundary(GetBoundaryPolyline());
    // The null test must stay first, since the polyline is dereferenced by the call. Without a
    // boundary every point counts as outside.
    return boundary && CPolylineUtil::IsIn(boundary.get(), cad::Point2d(pt.x, pt.y), dTolerance);
}

cad::Polyline* OstrelLocationExtent::GetBoundaryPolyline() const
{
    // Works on a copy, so the stored and filed bulges keep their own length. With 4 vertices and
    // the single bulge 0.5 the copy becomes 0.5, 0, 0, 0; surplus bulges are cut off.
    cad::DoubleArray bulges = m_bulges;
    bulges.resize(m_vertices.size(), 0.0);
    cad::Polyline* boundary = CPolylineUtil::NewPolyline(m_vertices, bulges);
    if (boundary)
        boundary->setClosed(true);
    return boundary;
}

// Filing ------------------------------------------------------------------

cad::Status OstrelLocationExtent::dwgOutFields(cad::DwgFiler* pFiler) const
{
    assertReadEnabled();
    // The base class files its fields while the arguments are evaluated, so they precede
    // everything WriteVersioned writes. dwgInFields reads the base part first for the same reason.
    return EntityFiling::WriteVersioned(pFiler, cad::Entity::dwgOutFields(pFiler), kCurrentVersion, [&] {
        annotation_support::WritePoints(pFiler, m_vertices);
        annotation_support::WriteDoubles(pFiler, m_bulges);
        pFiler->writeString(m_strName);
        pFiler->writeDouble(m_dTextHeight);
        pFiler->writeDouble(m_dSecondValue);
        pFiler->writeHardPointerId(m_textStyleId);
    });
}

cad::Status OstrelLocationExtent::dwgInFields(cad::DwgFiler* pFiler)
{
    assertWriteEnabled();
    return EntityFiling::ReadVersioned(pFiler, cad::Entity::dwgInFields(pFiler), kCurrentVersion,
                                       [&](std::uint16_t version) {
        // Only layout 1 is known here; for another version the fields keep the values they had. A
        // changed layout needs a new version number and its own branch, so that existing drawings
        // still read.
        if (version != 1)
            return;
        annotation_support::ReadPoints(pFiler, m_vertices);
        annotation_support::ReadDoubles(pFiler, m_bulges);
        CDwgInUtil::ReadStringItem(pFiler, m_strName);
        pFiler->readDouble(&m_dTextHeight);
        pFiler->readDouble(&m_dSecondValue);
        pFiler->readHardPointerId(&m_textStyleId);
    });
}

// Drawing and extents -----------------------------------------------------

bool OstrelLocationExtent::subWorldDraw(cad::GiWorldDraw* pWd)
{
    assertReadEnabled();
    const std::unique_ptr<cad::Polyline> boundary(GetBoundaryPolyline());
    CWorldDrawUtil::Draw_Pline(pWd, boundary.get());
    // Fewer than two vertices give no name to draw, so the text style need not be built.
    if (m_vertices.size() < 2)
        return true;
    const cad::GiTextStyle style = annotation_support::MakeTextStyle(
        m_textStyleId, annotation_support::DrawingOf(this), m_dTextHeight, kNameWidthFactor, true);
    // Writing i + 1 on the left avoids size() - 1, which would wrap round for an empty list. Four
    // vertices get the name at indices 0, 1 and 2.
    for (std::size_t i = 0; i + 1 < m_vertices.size(); ++i)
        pWd->geometry().text(cad::Point3d(m_vertices[i].x, m_vertices[i].y, 0.0), cad::Vector3d::kZAxis,
                             cad::Vector3d::kXAxis, m_strName, -1, true, style);
    return true;
}

cad::Status OstrelLocationExtent::subGetGeomExtents(cad::Extents3d& extents) const
{
    assertReadEnabled();
    const std::unique_ptr<cad::Polyline> boundary(GetBoundaryPolyline());
    // Without a boundary the caller's extents are left untouched and the status tells why.
    return boundary ? boundary->getGeomExtents(extents) : cad::Status::invalidExtents;
}
