/*
 * Keeps an equipment room as vertices and bulges, and draws, explodes, transforms, files and lists
 * it. The outline is not stored as a shape: GetBoundaryPolyline builds it anew from m_verts and
 * m_bulges for drawing, exploding and the point test, so these follow a changed vertex at once.
 * The name's place is likewise found from the outline when it is drawn. Devices, text style and
 * text sizes are kept by the base class, whose fields are filed ahead of the room's own.
 * dwgOutFields and dwgInFields must name the same fields in the same order.
 */
#include "entities/device/OstrelRDRoom.h"

#include "entities/device/DeviceEntitySupport.h"
#include "entities/tray/EntityClassRecord.h"
#include "entities/tray/EntityFiling.h"

#include "common/drawing/CDwgInUtil.h"
#include "common/drawing/CWorldDrawUtil.h"
#include "common/geometry/CPolylineUtil.h"
#include "host/database/entities/Polyline.h"
#include "host/filer/DwgFiler.h"
#include "host/geometry/Matrix3d.h"
#include "host/platform/CommandLineOutput.h"

CAD_RX_DEFINE_MEMBERS(OstrelRDRoom)

namespace {

// The determinant of the plan's x and y part, negative when the transform turns the plane over. A
// mirror in the y axis gives -1 * 1 - 0 * 0 = -1, while a quarter turn gives 0 * 0 - (-1) * 1 = 1
// and does not count.
bool IsMirroring(const cad::Matrix3d& plan)
{
    return plan.entry[0][0] * plan.entry[1][1] - plan.entry[0][1] * plan.entry[1][0] < 0.0;
}

} // namespace

OstrelRDRoom::OstrelRDRoom() = default;

// A null name becomes an empty one. The bulges may be fewer than the vertices.
OstrelRDRoom::OstrelRDRoom(const cad::Point2dArray& verts, const cad::DoubleArray& bulges, const wchar_t* szName,
                           const cad::ObjectId& textStyleId, double dTextHeight, double dWidthFactor)
    : m_verts(verts), m_bulges(bulges), m_strName(szName ? szName : L"")
{
    SetTextStyleId(textStyleId);
    SetTextHeight(dTextHeight);
    SetWidthFactor(dWidthFactor);
}

OstrelRDRoom::~OstrelRDRoom() = default;

void OstrelRDRoom::rxInit() { rxInit(nullptr); }

void OstrelRDRoom::rxInit(cad::AppNameChangeFuncPtr appNameChange)
{
    EntityClassRecord::Register<OstrelRDRoom>(L"OstrelRDRoom", L"OstrelDeviceCollection", L"OSTRELRDROOM",
                                              L"OstrelWeakCurrentDB", appNameChange);
}

// Fields ---------------------------------------------------------------------

using DeviceEntitySupport::SetField;

// The bulges stay as they are and belong to vertices by index, so a change that inserts or removes
// vertices needs SetBulges too, or the arcs move to other segments.
void OstrelRDRoom::SetVerts(const cad::Point2dArray& verts) { SetField(*this, m_verts, verts); }

cad::Point2dArray OstrelRDRoom::GetVerts() const
{
    assertReadEnabled();
    return m_verts;
}

void OstrelRDRoom::SetBulges(const cad::DoubleArray& bulges) { SetField(*this, m_bulges, bulges); }

cad::DoubleArray OstrelRDRoom::GetBulges() const
{
    assertReadEnabled();
    return m_bulges;
}

void OstrelRDRoom::SetName(const wchar_t* szName) { SetField(*this, m_strName, DeviceEntitySupport::TextOf(szName)); }

std::wstring OstrelRDRoom::GetName() const
{
    assertReadEnabled();
    return m_strName;
}

void OstrelRDRoom::SetJiGuis(const std::vector<CRoomJiGui>& jiGuis)
{
    // Without write access the old list stays in place, and the caller is not told.
    if (assertWriteEnabled() == cad::Status::ok)
        m_jiGuis = jiGuis;
}

std::vector<CRoomJiGui> OstrelRDRoom::GetJiGuis() const
{
    assertReadEnabled();
    return m_jiGuis;
}

void OstrelRDRoom::GetDevices(std::vector<CDevice>& devices) const
{
    OstrelDeviceCollection::GetDevices(devices);
    // Only the copies handed out are given the name, so a renamed room shows its new name at the
    // next call without touching the held devices.
    for (CDevice& device : devices)
        device.RoomName = m_strName;
}

bool OstrelRDRoom::IsPointIn(const cad::Point3d& pt) const
{
    // The height of the point is dropped, so a device at any z above or below the outline counts.
    // The tolerance keeps points on the edge from being lost to rounding.
    return CPolylineUtil::IsIn(GetBoundaryPolyline().get(), cad::Point2d(pt.x, pt.y), 1e-7);
}

// Outline --------------------------------------------------------------------

std::unique_ptr<cad::Polyline> OstrelRDRoom::GetBoundaryPolyline() const
{
    auto outline = std::make_unique<cad::Polyline>();
    // Four vertices with two bulges give two segments that may be arcs and two straight ones;
    // bulges beyond the last vertex are ignored. As the outline is closed, the last vertex's bulge
    // shapes the segment back to the first.
    for (std::size_t i = 0; i < m_verts.size(); ++i)
        outline->addVertexAt(static_cast<unsigned>(i), m_verts[i], i < m_bulges.size() ? m_bulges[i] : 0.0);
    outline->setClosed(true);
    return outline;
}

bool OstrelRDRoom::subWorldDraw(cad::GiWorldDraw* pWd)
{
    const std::unique_ptr<cad::Polyline> outline = GetBoundaryPolyline();
    CWorldDrawUtil::Draw_Pline(pWd, outline.get());
    // When no position is found for the name, the outline is drawn alone.
    if (cad::Point3d position; DeviceEntitySupport::GetNamePosition(*this, *outline, m_strName, position))
        DeviceEntitySupport::DrawRawText(pWd, position, cad::Vector3d::kXAxis, m_strName, GetTextHeight(),
                                         GetWidthFactor(), GetTextStyleId());
    return true;
}

cad::Status OstrelRDRoom::subExplode(cad::EntityArray& entitySet) const
{
    DeviceEntitySupport::ExplodeOutlineAndName(*this, GetBoundaryPolyline(), m_strName, entitySet);
    return cad::Status::ok;
}

cad::Status OstrelRDRoom::subTransformBy(const cad::Matrix3d& xform)
{
    // Checked before any field changes, so a refused transform leaves the room whole.
    if (const cad::Status s = assertWriteEnabled(); s != cad::Status::ok)
        return s;
    const cad::Matrix3d plan = DeviceEntitySupport::GetPlanTransform(xform);
    for (cad::Point2d& vert : m_verts) {
        const cad::Point3d moved = cad::Point3d(vert.x, vert.y, 0.0).transformBy(plan);
        vert = cad::Point2d(moved.x, moved.y);
    }
    // A bulge's sign says which way its arc turns from start to end, and a mirror reverses that:
    // 0.5 must become -0.5, or the arc would bend to the other side of its segment.
    if (IsMirroring(plan))
        for (double& bulge : m_bulges)
            bulge = -bulge;
    // The factor comes from the full transform, not the plan: a scale of 2 takes a height of 300
    // to 600. The width factor is a ratio and stays.
    SetTextHeight(GetTextHeight() * xform.scale());
    return cad::Status::ok;
}

// Filing ---------------------------------------------------------------------

cad::Status OstrelRDRoom::dwgOutFields(cad::DwgFiler* pFiler) const
{
    assertReadEnabled();
    // The base class's fields are written first, because the argument is evaluated before
    // WriteVersioned runs. Each list goes out with its count in front, which the reader needs to
    // know where the list ends.
    return EntityFiling::WriteVersioned(pFiler, OstrelDeviceCollection::dwgOutFields(pFiler), kCurrentVersion, [&] {
        DeviceEntitySupport::WriteCount(pFiler, m_verts);
        for (const cad::Point2d& vert : m_verts)
            pFiler->writePoint2d(vert);
        DeviceEntitySupport::WriteCount(pFiler, m_bulges);
        for (const double bulge : m_bulges)
            pFiler->writeDouble(bulge);
        pFiler->writeString(m_strName);
        DeviceEntitySupport::WriteCount(pFiler, m_jiGuis);
        for (const CRoomJiGui& jiGui : m_jiGuis) {
            pFiler->writeInt32(jiGui.sequence);
            pFiler->writeString(jiGui.name);
        }
    });
}

cad::Status OstrelRDRoom::dwgInFields(cad::DwgFiler* pFiler)
{
    assertWriteEnabled();
    const cad::Status parentStatus = OstrelDeviceCollection::dwgInFields(pFiler);
    return EntityFiling::ReadVersioned(pFiler, parentStatus, kCurrentVersion, [&](std::uint16_t version) {
        // Version 0 carries none of the room's own fields, so nothing more may be read and the
        // members keep their values. A field added later belongs at the end, read only from the
        // version that brought it in.
        if (version == 0)
            return;
        DeviceEntitySupport::ReadList(pFiler, m_verts, [&] {
            cad::Point2d vert;
            pFiler->readPoint2d(&vert);
            return vert;
        });
        DeviceEntitySupport::ReadList(pFiler, m_bulges, [&] {
            double bulge = 0.0;
            pFiler->readDouble(&bulge);
            return bulge;
        });
        CDwgInUtil::ReadStringItem(pFiler, m_strName);
        DeviceEntitySupport::ReadList(pFiler, m_jiGuis, [&] {
            CRoomJiGui jiGui;
            pFiler->readInt32(&jiGui.sequence);
            CDwgInUtil::ReadStringItem(pFiler, jiGui.name);
            return jiGui;
        });
    });
}

// Listing --------------------------------------------------------------------

void OstrelRDRoom::subList() const
{
    OstrelDeviceCollection::subList();
    DeviceEntitySupport::ListRoomInfo(m_strName, GetTextHeight(), GetTextStyleId(), GetWidthFactor());
    // The cast matters: %d takes an int, and size() is wider on 64-bit builds.
    cad::print(L"\n机柜数量:%d", static_cast<int>(m_jiGuis.size()));
    for (const CRoomJiGui& jiGui : m_jiGuis)
        cad::print(L"\n\t机柜, 机柜序号:%d, 机柜名称:%s", jiGui.sequence, jiGui.name.c_str());
}
