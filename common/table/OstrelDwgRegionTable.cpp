/*
 * Keeps a region outline as two parallel lists, vertices and bulges, and builds a temporary
 * polyline from them to draw or measure it. Drawing, extents and filing each run the
 * OstrelDwgTable step first and then add the region. The bulge list may be shorter than the vertex
 * list; a missing bulge counts as 0, a straight segment.
 */
#include "common/table/OstrelDwgRegionTable.h"

#include "common/drawing/CWorldDrawUtil.h"
#include "common/geometry/CPolylineUtil.h"

#include "host/base/RxClass.h"
#include "host/database/entities/Polyline.h"
#include "host/filer/DwgFiler.h"
#include "host/gi/GiCommonDraw.h"
#include "host/gi/GiGeometry.h"
#include "host/gi/GiSubEntityTraits.h"
#include "host/geometry/Extents3d.h"

#include <memory>

namespace {

// Filed ahead of the region data. A change to the filed fields needs a higher number and a
// matching branch in dwgInFields.
constexpr std::uint16_t kRegionTableVersion = 1;

} // namespace

CAD_RX_DEFINE_MEMBERS(OstrelDwgRegionTable)

OstrelDwgRegionTable::OstrelDwgRegionTable() : m_bShowRegion(false) {}

OstrelDwgRegionTable::~OstrelDwgRegionTable() = default;

void OstrelDwgRegionTable::rxInit()
{
    cad::rxInitClass<OstrelDwgRegionTable>(L"OstrelDwgRegionTable", L"OstrelDwgTable", 29, 6, 0,
                                           L"OSTRELDWGREGIONTABLE", L"OstrelDwgTableDB");
}

void OstrelDwgRegionTable::SetRegion(const std::vector<cad::Point2d>& vertices, const std::vector<double>& bulges)
{
    // Without write access the previous region stays whole; the two lists are replaced together or
    // not at all.
    if (assertWriteEnabled() != cad::Status::ok)
        return;
    m_regionVertices = vertices;
    m_regionBulges = bulges;
}

void OstrelDwgRegionTable::SetRegionFromPolyline(const cad::Polyline* pPolyline)
{
    std::vector<cad::Point2d> vertices;
    std::vector<double> bulges;
    CPolylineUtil::GetVertsAndBulges(pPolyline, vertices, bulges);
    SetRegion(vertices, bulges);
}

cad::Polyline* OstrelDwgRegionTable::GetRegionPolyline() const
{
    auto* polyline = new cad::Polyline();
    for (std::size_t i = 0; i < m_regionVertices.size(); ++i)
        polyline->addVertexAt(static_cast<unsigned>(i), m_regionVertices[i],
                              i < m_regionBulges.size() ? m_regionBulges[i] : 0.0);
    // Two vertices stay an open line; with no vertices the result is an empty polyline, not null.
    polyline->setClosed(m_regionVertices.size() > 2);
    return polyline;
}

bool OstrelDwgRegionTable::GetShowRegion() const
{
    return assertReadEnabled() == cad::Status::ok && m_bShowRegion;
}

void OstrelDwgRegionTable::SetShowRegion(bool bShow)
{
    if (assertWriteEnabled() == cad::Status::ok)
        m_bShowRegion = bShow;
}

bool OstrelDwgRegionTable::subWorldDraw(cad::GiWorldDraw* pWd)
{
    OstrelDwgTable::subWorldDraw(pWd);
    if (!m_bShowRegion || m_regionVertices.empty())
        return true;
    const std::uint16_t previous = pWd->subEntityTraits().color();
    pWd->subEntityTraits().setColor(1);
    // GetRegionPolyline hands over ownership, so the unique_ptr deletes the outline when drawing
    // ends.
    const std::unique_ptr<cad::Polyline> outline(GetRegionPolyline());
    pWd->geometry().draw(outline.get());
    cad::Extents3d extents;
    if (outline->getGeomExtents(extents) == cad::Status::ok) {
        const cad::Point3d middle = extents.center();
        const cad::Point3d leftTop = DrawnLeftTopPoint();
        const double width = DrawnWidth();
        const double height = DrawnHeight();
        // Picks the table corner on the region's side, with y falling from the top edge. For a
        // left top of (0, 100), width 60, height 40 and a region centre of (50, 30), 50 > 30 and
        // 30 < 80 choose the right bottom corner (60, 60). A centre exactly halfway counts as left
        // or top.
        const bool right = middle.x > leftTop.x + width / 2.0;
        const bool below = middle.y < leftTop.y - height / 2.0;
        const cad::Point3d corner(leftTop.x + (right ? width : 0.0), leftTop.y - (below ? height : 0.0), 0.0);
        cad::Point3d nearest;
        if (outline->getClosestPointTo(corner, nearest) == cad::Status::ok)
            CWorldDrawUtil::Draw_Polyline(pWd, nearest, corner);
    }
    // Puts back the colour found before the outline, so what is drawn next does not inherit it.
    pWd->subEntityTraits().setColor(previous);
    return true;
}

cad::Status OstrelDwgRegionTable::subGetGeomExtents(cad::Extents3d& extents) const
{
    const cad::Status status = OstrelDwgTable::subGetGeomExtents(extents);
    if (m_regionVertices.empty())
        return status;
    const std::unique_ptr<cad::Polyline> outline(GetRegionPolyline());
    cad::Extents3d region;
    if (outline->getGeomExtents(region) != cad::Status::ok)
        return status;
    // If the table gave no extents, the contents of extents cannot be relied on, so the region
    // replaces them instead of being added.
    if (status == cad::Status::ok)
        extents.addExt(region);
    else
        extents = region;
    return cad::Status::ok;
}

cad::Status OstrelDwgRegionTable::dwgOutFields(cad::DwgFiler* pFiler) const
{
    if (const cad::Status status = OstrelDwgTable::dwgOutFields(pFiler); status != cad::Status::ok)
        return status;
    pFiler->writeUInt16(kRegionTableVersion);
    pFiler->writeInt32(static_cast<std::int32_t>(m_regionVertices.size()));
    for (std::size_t i = 0; i < m_regionVertices.size(); ++i) {
        pFiler->writePoint2d(m_regionVertices[i]);
        // Writes a bulge for each vertex even when the list is short, because the reader takes
        // them in pairs.
        pFiler->writeDouble(i < m_regionBulges.size() ? m_regionBulges[i] : 0.0);
    }
    pFiler->writeBool(m_bShowRegion);
    return pFiler->filerStatus();
}

cad::Status OstrelDwgRegionTable::dwgInFields(cad::DwgFiler* pFiler)
{
    if (const cad::Status status = OstrelDwgTable::dwgInFields(pFiler); status != cad::Status::ok)
        return status;
    std::uint16_t version = 0;
    pFiler->readUInt16(&version);
    // Data of a newer version is refused before any of the region is read or replaced.
    if (version > kRegionTableVersion)
        return cad::Status::makeMeProxy;
    // dwgOutFields does not write version 0; here it ends the read with the current region kept.
    if (version == 0)
        return pFiler->filerStatus();
    // Reading into an object that already has a region must replace it, not append to it.
    m_regionVertices.clear();
    m_regionBulges.clear();
    // A vertex is filed as a point and a bulge.
    std::int32_t count = 0;
    pFiler->readEntryCount(&count, 2);
    // A count of zero or less reads no vertices and leaves the region empty.
    for (; count > 0; --count) {
        cad::Point2d vertex;
        double bulge = 0.0;
        pFiler->readPoint2d(&vertex);
        pFiler->readDouble(&bulge);
        m_regionVertices.push_back(vertex);
        m_regionBulges.push_back(bulge);
    }
    pFiler->readBool(&m_bShowRegion);
    return pFiler->filerStatus();
}
