/*
 * Keeps a cable as two end points, two flags and an offset, and turns them into a four-vertex path
 * whenever the path is needed. CalculateVerts is the one place where that path is worked out:
 * drawing and grips use its vertices directly, while snaps and extents go through a temporary
 * polyline made from them. Edits change the stored fields and then record the graphics as
 * modified, so no cached vertices have to be kept in step. The fields are filed after the base
 * entity's data, in an order that reading and writing share.
 */
#include "entities/device/OstrelSmartCable.h"

#include "entities/device/DeviceEntitySupport.h"
#include "entities/tray/EntityClassRecord.h"
#include "entities/tray/EntityFiling.h"

#include "common/drawing/CWorldDrawUtil.h"
#include "common/geometry/CPolylineUtil.h"
#include "host/database/entities/Polyline.h"
#include "host/filer/DwgFiler.h"
#include "host/geometry/Matrix3d.h"

#include <algorithm>
#include <memory>

CAD_RX_DEFINE_MEMBERS(OstrelSmartCable)

namespace {

// Lifts the point to z = 0 for the 3D transform and drops the resulting z, so the cable stays
// planar even under a transform that tilts it.
cad::Point2d Transformed(const cad::Point2d& pt, const cad::Matrix3d& xform)
{
    const cad::Point3d moved = xform * cad::Point3d(pt.x, pt.y, 0.0);
    return moved.convert2d();
}

} // namespace

using DeviceEntitySupport::SetField;

OstrelSmartCable::OstrelSmartCable() = default;

OstrelSmartCable::OstrelSmartCable(const cad::Point2d& ptStart, const cad::Point2d& ptEnd, bool bOffsetAlongX,
                                   bool bFromMinimum, double dOffset)
{
    Set(ptStart, ptEnd, bOffsetAlongX, bFromMinimum, dOffset);
}

OstrelSmartCable::~OstrelSmartCable() = default;

void OstrelSmartCable::rxInit() { rxInit(nullptr); }

void OstrelSmartCable::rxInit(cad::AppNameChangeFuncPtr appNameChange)
{
    EntityClassRecord::Register<OstrelSmartCable>(L"OstrelSmartCable", L"Entity", L"OSTRELSMARTCABLE", L"OstrelWeakCurrentDB", appNameChange);
}

void OstrelSmartCable::Set(const cad::Point2d& ptStart, const cad::Point2d& ptEnd, bool bOffsetAlongX,
                           bool bFromMinimum, double dOffset)
{
    // Leaves every field as it was when write access is refused. The constructor also comes
    // through here, so in that case its object would keep the in-class defaults.
    if (assertWriteEnabled() != cad::Status::ok)
        return;
    m_startPoint = ptStart;
    m_endPoint = ptEnd;
    m_bOffsetAlongX = bOffsetAlongX;
    m_bFromMinimum = bFromMinimum;
    m_dOffset = dOffset;
    recordGraphicsModified();
}

void OstrelSmartCable::SetOffset(double dOffset) { SetField(*this, m_dOffset, dOffset); }

cad::Point2dArray OstrelSmartCable::CalculateVerts() const
{
    const cad::Point2d& s = m_startPoint;
    const cad::Point2d& e = m_endPoint;
    if (m_bOffsetAlongX) {
        // For ends (0,0) and (10,4) with offset 3, the minimum gives c = 3 and the path (0,0),
        // (3,0), (3,4), (10,4). The maximum gives c = 13, so the last run comes back from x = 13
        // to x = 10.
        const double c = (m_bFromMinimum ? std::min(s.x, e.x) : std::max(s.x, e.x)) + m_dOffset;
        return {s, {c, s.y}, {c, e.y}, e};
    }
    // The same ends with offset 2 from the minimum give c = 2 and the path (0,0), (0,2), (10,2),
    // (10,4).
    const double c = (m_bFromMinimum ? std::min(s.y, e.y) : std::max(s.y, e.y)) + m_dOffset;
    return {s, {s.x, c}, {e.x, c}, e};
}

// The caller owns the returned polyline; the callers here hold it in a unique_ptr.
cad::Polyline* OstrelSmartCable::NewPolyline() const { return CPolylineUtil::NewPolyline(CalculateVerts(), false); }

// Filing ------------------------------------------------------------------

cad::Status OstrelSmartCable::dwgOutFields(cad::DwgFiler* pFiler) const
{
    assertReadEnabled();
    return EntityFiling::WriteVersioned(pFiler, cad::Entity::dwgOutFields(pFiler), kVersion, [&] {
        // This order is the record's layout. dwgInFields must read the same fields in the same
        // order, and a change to either needs a new kVersion.
        pFiler->writePoint2d(m_startPoint);
        pFiler->writePoint2d(m_endPoint);
        pFiler->writeBool(m_bOffsetAlongX);
        pFiler->writeBool(m_bFromMinimum);
        pFiler->writeDouble(m_dOffset);
    });
}

cad::Status OstrelSmartCable::dwgInFields(cad::DwgFiler* pFiler)
{
    assertWriteEnabled();
    const cad::Status parentStatus = cad::Entity::dwgInFields(pFiler);
    return EntityFiling::ReadVersioned(pFiler, parentStatus, kVersion, [&](std::uint16_t version) {
        // A version 0 record is taken to hold none of these fields, so they keep their present
        // values.
        if (version == 0)
            return;
        pFiler->readPoint2d(&m_startPoint);
        pFiler->readPoint2d(&m_endPoint);
        pFiler->readBool(&m_bOffsetAlongX);
        pFiler->readBool(&m_bFromMinimum);
        pFiler->readDouble(&m_dOffset);
    });
}

// Host overrides ----------------------------------------------------------

bool OstrelSmartCable::subWorldDraw(cad::GiWorldDraw* pWd)
{
    CWorldDrawUtil::Draw_Polyline(pWd, CalculateVerts(), 0.0);
    return true;
}

cad::Status OstrelSmartCable::subGetGripPoints(cad::Point3dArray& gripPoints, cad::IntArray&, cad::IntArray&) const
{
    // The position in this list is the index that subMoveGripPointsAt receives, so the vertex
    // order of CalculateVerts must match its cases.
    for (const cad::Point2d& vert : CalculateVerts())
        gripPoints.emplace_back(vert.x, vert.y, 0.0);
    return cad::Status::ok;
}

cad::Status OstrelSmartCable::subMoveGripPointsAt(const cad::IntArray& indices, const cad::Vector3d& offset)
{
    if (const cad::Status s = assertWriteEnabled(); s != cad::Status::ok)
        return s;
    const cad::Vector2d shift(offset.x, offset.y);
    for (int index : indices) {
        switch (index) {
        case 0:
            // The offset is measured from the smaller or larger end coordinate, so moving an end
            // can carry the middle run along. With start x 0, end x 10, the minimum and offset 3,
            // moving the start to x 2 takes the run from x 3 to x 5.
            m_startPoint += shift;
            break;
        case 3:
            m_endPoint += shift;
            break;
        case 1:
        case 2:
            // Only the drag component across the middle run counts; pulling a grip along the run
            // changes nothing.
            m_dOffset += m_bOffsetAlongX ? offset.x : offset.y;
            break;
        default:
            break;
        }
    }
    recordGraphicsModified();
    return cad::Status::ok;
}

cad::Status OstrelSmartCable::subGetOsnapPoints(cad::OsnapMode osnapMode, cad::GsMarker gsSelectionMark,
                                                const cad::Point3d& pickPoint, const cad::Point3d& lastPoint,
                                                const cad::Matrix3d& viewXform, cad::Point3dArray& snapPoints,
                                                cad::IntArray& geomIds) const
{
    const std::unique_ptr<cad::Polyline> polyline(NewPolyline());
    polyline->getOsnapPoints(osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints, geomIds);
    return cad::Status::ok;
}

cad::Status OstrelSmartCable::subGetGeomExtents(cad::Extents3d& extents) const
{
    const std::unique_ptr<cad::Polyline> polyline(NewPolyline());
    polyline->getGeomExtents(extents);
    return cad::Status::ok;
}

cad::Status OstrelSmartCable::subTransformBy(const cad::Matrix3d& xform)
{
    if (const cad::Status s = assertWriteEnabled(); s != cad::Status::ok)
        return s;
    // Only the end points go through the transform. The flags stay, so after a quarter turn the
    // middle run is still parallel to the same axis as before.
    m_startPoint = Transformed(m_startPoint, xform);
    m_endPoint = Transformed(m_endPoint, xform);
    recordGraphicsModified();
    return cad::Status::ok;
}
