#include "entities/device/OstrelRdJiGui.h"

#include "entities/device/DeviceEntitySupport.h"
#include "entities/tray/EntityClassRecord.h"

#include "common/drawing/CDwgInUtil.h"
#include "common/drawing/CWorldDrawUtil.h"
#include "common/geometry/CGePointUtil.h"
#include "common/geometry/CPolylineUtil.h"
#include "host/database/entities/Polyline.h"
#include "host/filer/DwgFiler.h"
#include "host/geometry/Vector2d.h"

#include <cmath>

CAD_RX_DEFINE_MEMBERS(OstrelRdJiGui)

namespace {

// The label of a cabinet with neither a number nor a name.
constexpr const wchar_t* kDefaultLabel = L"机柜";
// How far from the centre the point that carries the direction lies.
constexpr double kDirectionPointDistance = 10.0;

} // namespace

OstrelRdJiGui::OstrelRdJiGui() = default;

OstrelRdJiGui::OstrelRdJiGui(const cad::Point3d& ptCenter, double dLength, double dWidth, double dHeight,
                             const wchar_t* szName, const cad::ObjectId& textStyleId, double dTextHeight,
                             double dWidthFactor)
    : m_strName(szName ? szName : L""), m_dLength(dLength), m_dWidth(dWidth), m_dHeight(dHeight), m_center(ptCenter)
{
    SetTextStyleId(textStyleId);
    SetTextHeight(dTextHeight);
    SetWidthFactor(dWidthFactor);
}

OstrelRdJiGui::~OstrelRdJiGui() = default;

void OstrelRdJiGui::rxInit() { rxInit(nullptr); }

void OstrelRdJiGui::rxInit(cad::AppNameChangeFuncPtr appNameChange)
{
    EntityClassRecord::Register<OstrelRdJiGui>(L"OstrelRdJiGui", L"OstrelDeviceCollection", L"OSTRELRDJIGUI",
                                               L"OstrelOstrelWeakCurrentDB", appNameChange);
}

// Fields ---------------------------------------------------------------------

using DeviceEntitySupport::SetField;
using DeviceEntitySupport::TextOf;

void OstrelRdJiGui::SetName(const wchar_t* szName) { SetField(*this, m_strName, TextOf(szName)); }

std::wstring OstrelRdJiGui::GetName() const
{
    assertReadEnabled();
    return m_strName;
}

void OstrelRdJiGui::SetSequenceNumber(const wchar_t* szSequenceNumber)
{
    SetField(*this, m_strSequenceNumber, TextOf(szSequenceNumber));
}

std::wstring OstrelRdJiGui::GetSequenceNumber() const
{
    assertReadEnabled();
    return m_strSequenceNumber;
}

void OstrelRdJiGui::SetSpec(const wchar_t* szSpec) { SetField(*this, m_strSpec, TextOf(szSpec)); }

std::wstring OstrelRdJiGui::GetSpec() const
{
    assertReadEnabled();
    return m_strSpec;
}

void OstrelRdJiGui::SetUnit(const wchar_t* szUnit) { SetField(*this, m_strUnit, TextOf(szUnit)); }

std::wstring OstrelRdJiGui::GetUnit() const
{
    assertReadEnabled();
    return m_strUnit;
}

void OstrelRdJiGui::SetRemark(const wchar_t* szRemark) { SetField(*this, m_strRemark, TextOf(szRemark)); }

std::wstring OstrelRdJiGui::GetRemark() const
{
    assertReadEnabled();
    return m_strRemark;
}

void OstrelRdJiGui::SetLength(double dLength) { SetField(*this, m_dLength, dLength); }

double OstrelRdJiGui::GetLength() const
{
    assertReadEnabled();
    return m_dLength;
}

void OstrelRdJiGui::SetWidth(double dWidth) { SetField(*this, m_dWidth, dWidth); }

double OstrelRdJiGui::GetWidth() const
{
    assertReadEnabled();
    return m_dWidth;
}

void OstrelRdJiGui::SetHeight(double dHeight) { SetField(*this, m_dHeight, dHeight); }

double OstrelRdJiGui::GetHeight() const
{
    assertReadEnabled();
    return m_dHeight;
}

// Outline and label ----------------------------------------------------------

cad::Point2dArray OstrelRdJiGui::GetBoundaryVerts2d() const
{
    const double halfLength = m_dLength / 2.0;
    const double halfWidth = m_dWidth / 2.0;
    const double corners[5][2] = {{halfLength, halfWidth},
                                  {halfLength, -halfWidth},
                                  {-halfLength, -halfWidth},
                                  {-halfLength, halfWidth},
                                  {halfLength, halfWidth}};
    const double c = std::cos(m_dRotation);
    const double s = std::sin(m_dRotation);
    cad::Point2dArray verts;
    for (const auto& corner : corners)
        verts.emplace_back(m_center.x + corner[0] * c - corner[1] * s, m_center.y + corner[0] * s + corner[1] * c);
    return verts;
}

cad::Point3dArray OstrelRdJiGui::GetBoundaryVerts3d() const
{
    cad::Point3dArray verts;
    for (const cad::Point2d& vert : GetBoundaryVerts2d())
        verts.emplace_back(vert.x, vert.y, 0.0);
    return verts;
}

std::unique_ptr<cad::Polyline> OstrelRdJiGui::GetBoundaryPolyline() const
{
    return std::unique_ptr<cad::Polyline>(CPolylineUtil::NewPolyline(GetBoundaryVerts2d(), true));
}

cad::Point3d OstrelRdJiGui::GetMiddlePoint() const
{
    cad::Extents3d extents;
    GetBoundaryPolyline()->getGeomExtents(extents);
    return CGePointUtil::GetMiddlePoint(extents.minPoint(), extents.maxPoint());
}

std::wstring OstrelRdJiGui::GetLabel() const
{
    if (!m_strSequenceNumber.empty())
        return m_strSequenceNumber;
    return m_strName.empty() ? kDefaultLabel : m_strName;
}

bool OstrelRdJiGui::subWorldDraw(cad::GiWorldDraw* pWd)
{
    CWorldDrawUtil::Draw_Pline(pWd, GetBoundaryPolyline().get());
    const std::wstring label = GetLabel();
    const cad::Point3d middle = GetMiddlePoint();
    const cad::Vector2d size = DeviceEntitySupport::GetTextSize(label, GetTextHeight(), GetWidthFactor(),
                                                                GetTextStyleId());
    DeviceEntitySupport::DrawRawText(pWd, cad::Point3d(middle.x - size.x / 2.0, middle.y - size.y / 2.0, 0.0),
                                     cad::Vector3d::kXAxis, label, GetTextHeight(), GetWidthFactor(), GetTextStyleId());
    return true;
}

// The name (not the drawn label), so a cabinet without one explodes into an
// empty text.
cad::Status OstrelRdJiGui::subExplode(cad::EntityArray& entitySet) const
{
    DeviceEntitySupport::ExplodeOutlineAndName(*this, GetBoundaryPolyline(), m_strName, entitySet);
    return cad::Status::ok;
}

cad::Status OstrelRdJiGui::subGetGeomExtents(cad::Extents3d& extents) const
{
    return GetBoundaryPolyline()->getGeomExtents(extents);
}

cad::Status OstrelRdJiGui::subGetGripPoints(cad::Point3dArray& gripPoints, cad::IntArray& osnapModes,
                                            cad::IntArray& geomIds) const
{
    return GetBoundaryPolyline()->getGripPoints(gripPoints, osnapModes, geomIds);
}

cad::Status OstrelRdJiGui::subGetOsnapPoints(cad::OsnapMode osnapMode, cad::GsMarker gsSelectionMark,
                                             const cad::Point3d& pickPoint, const cad::Point3d& lastPoint,
                                             const cad::Matrix3d& viewXform, cad::Point3dArray& snapPoints,
                                             cad::IntArray& geomIds) const
{
    return GetBoundaryPolyline()->getOsnapPoints(osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform,
                                                 snapPoints, geomIds);
}

cad::Status OstrelRdJiGui::subIntersectWith(const cad::Entity* pEnt, cad::Intersect intType,
                                            const cad::Plane& projPlane, cad::Point3dArray& points,
                                            cad::GsMarker thisGsMarker, cad::GsMarker otherGsMarker) const
{
    return GetBoundaryPolyline()->intersectWith(pEnt, intType, projPlane, points, thisGsMarker, otherGsMarker);
}

cad::Status OstrelRdJiGui::subIntersectWith(const cad::Entity* pEnt, cad::Intersect intType,
                                            cad::Point3dArray& points, cad::GsMarker thisGsMarker,
                                            cad::GsMarker otherGsMarker) const
{
    return GetBoundaryPolyline()->intersectWith(pEnt, intType, points, thisGsMarker, otherGsMarker);
}

cad::Status OstrelRdJiGui::subTransformBy(const cad::Matrix3d& xform)
{
    if (const cad::Status s = assertWriteEnabled(); s != cad::Status::ok)
        return s;
    const double scale = xform.scale();
    m_dLength *= scale;
    m_dWidth *= scale;
    m_dHeight *= scale;
    cad::Point3d direction = CGePointUtil::PolarPoint(m_center, m_dRotation, kDirectionPointDistance);
    const cad::Matrix3d plan = DeviceEntitySupport::GetPlanTransform(xform);
    m_center.transformBy(plan);
    direction.transformBy(plan);
    m_dRotation = cad::Vector2d(direction.x - m_center.x, direction.y - m_center.y).angle();
    return cad::Status::ok;
}

// Filing ---------------------------------------------------------------------

cad::Status OstrelRdJiGui::dwgOutFields(cad::DwgFiler* pFiler) const
{
    assertReadEnabled();
    if (const cad::Status s = OstrelDeviceCollection::dwgOutFields(pFiler); s != cad::Status::ok)
        return s;
    pFiler->writeUInt16(kCurrentVersion);
    pFiler->writeString(m_strName);
    pFiler->writeString(m_strSequenceNumber);
    pFiler->writeString(m_strSpec);
    pFiler->writeString(m_strUnit);
    pFiler->writeString(m_strRemark);
    pFiler->writeDouble(m_dLength);
    pFiler->writeDouble(m_dWidth);
    pFiler->writeDouble(m_dHeight);
    pFiler->writePoint3d(m_center);
    pFiler->writeDouble(m_dRotation);
    return pFiler->filerStatus();
}

cad::Status OstrelRdJiGui::dwgInFields(cad::DwgFiler* pFiler)
{
    assertWriteEnabled();
    if (const cad::Status s = OstrelDeviceCollection::dwgInFields(pFiler); s != cad::Status::ok)
        return s;
    std::uint16_t version = 0;
    pFiler->readUInt16(&version);
    if (version > kCurrentVersion)
        return cad::Status::makeMeProxy;
    if (version == 0)
        return pFiler->filerStatus();
    CDwgInUtil::ReadStringItem(pFiler, m_strName);
    if (version >= 2) {
        CDwgInUtil::ReadStringItem(pFiler, m_strSequenceNumber);
        CDwgInUtil::ReadStringItem(pFiler, m_strSpec);
        CDwgInUtil::ReadStringItem(pFiler, m_strUnit);
        CDwgInUtil::ReadStringItem(pFiler, m_strRemark);
    }
    pFiler->readDouble(&m_dLength);
    pFiler->readDouble(&m_dWidth);
    pFiler->readDouble(&m_dHeight);
    pFiler->readPoint3d(&m_center);
    pFiler->readDouble(&m_dRotation);
    return pFiler->filerStatus();
}

// Listing --------------------------------------------------------------------

void OstrelRdJiGui::subList() const
{
    OstrelDeviceCollection::subList();
    DeviceEntitySupport::ListRoomInfo(m_strName, GetTextHeight(), GetTextStyleId(), GetWidthFactor());
}
