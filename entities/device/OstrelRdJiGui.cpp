/*
 * Keeps a rectangular cabinet as a centre, a rotation and three sizes, and derives everything
 * visible from them. The corner calculation feeds the outline polyline, which in turn serves
 * drawing, exploding and the middle point where the label is centred. A transform rewrites centre,
 * rotation and sizes, so the outline is never stored and cannot fall out of step. Filing runs
 * through one field list shared by reading and writing, which fixes both the order in the file and
 * the version of each field.
 */
#include "entities/device/OstrelRdJiGui.h"

#include "entities/device/DeviceEntitySupport.h"
#include "entities/tray/EntityClassRecord.h"
#include "entities/tray/EntityFiling.h"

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
    // The text settings are not members of this class, so they go through inherited setters and
    // cannot stand in the initialiser list. The rotation stays 0, and the sequence number, spec,
    // unit and remark stay empty.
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
    // Clockwise from the corner at positive x and y, before rotation, with the first corner
    // repeated to close the ring. A length of 600 and a width of 800 give (300, 400), (300, -400),
    // (-300, -400), (-300, 400) and (300, 400).
    const double corners[5][2] = {{halfLength, halfWidth},
                                  {halfLength, -halfWidth},
                                  {-halfLength, -halfWidth},
                                  {-halfLength, halfWidth},
                                  {halfLength, halfWidth}};
    const double c = std::cos(m_dRotation);
    const double s = std::sin(m_dRotation);
    cad::Point2dArray verts;
    // Each corner is turned about the cabinet's own origin first and moved to the centre
    // afterwards; the other way round, the cabinet would swing about the drawing's origin. At a
    // quarter turn c is 0 and s is 1, so the corner (300, 400) becomes (-400, 300) from the
    // centre.
    for (const auto& corner : corners)
        verts.emplace_back(m_center.x + corner[0] * c - corner[1] * s, m_center.y + corner[0] * s + corner[1] * c);
    return verts;
}

cad::Point3dArray OstrelRdJiGui::GetBoundaryVerts3d() const
{
    cad::Point3dArray verts;
    // The centre's own Z is not used: the outline lies at 0 whatever height the cabinet was placed
    // at.
    for (const cad::Point2d& vert : GetBoundaryVerts2d())
        verts.emplace_back(vert.x, vert.y, 0.0);
    return verts;
}

std::unique_ptr<cad::Polyline> OstrelRdJiGui::GetBoundaryPolyline() const
{
    // The new polyline is owned by the returned pointer, so callers need not delete it. Each call
    // builds a fresh one from the current fields.
    return std::unique_ptr<cad::Polyline>(CPolylineUtil::NewPolyline(GetBoundaryVerts2d(), true));
}

cad::Point3d OstrelRdJiGui::GetMiddlePoint() const
{
    cad::Extents3d extents;
    // A rectangle is symmetrical about its centre, so the middle of its box stays at the centre
    // for any rotation, with Z at 0.
    GetBoundaryPolyline()->getGeomExtents(extents);
    return CGePointUtil::GetMiddlePoint(extents.minPoint(), extents.maxPoint());
}

std::wstring OstrelRdJiGui::GetLabel() const
{
    // Only an empty string counts as missing; a number made of spaces would still be taken.
    if (!m_strSequenceNumber.empty())
        return m_strSequenceNumber;
    return m_strName.empty() ? kDefaultLabel : m_strName;
}

bool OstrelRdJiGui::subWorldDraw(cad::GiWorldDraw* pWd)
{
    // The temporary polyline lives until the end of this statement, so the raw pointer is valid
    // for the whole call.
    CWorldDrawUtil::Draw_Pline(pWd, GetBoundaryPolyline().get());
    const std::wstring label = GetLabel();
    const cad::Point3d middle = GetMiddlePoint();
    // The height, width factor and style must be the same here as in the drawing call below, since
    // the label is centred by this size.
    const cad::Vector2d size = DeviceEntitySupport::GetTextSize(label, GetTextHeight(), GetWidthFactor(),
                                                                GetTextStyleId());
    // The fixed X direction keeps the label level however the cabinet is turned. A label 400 by
    // 200 about the middle (1000, 1000) starts at (800, 900).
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

void OstrelRdJiGui::subGetSymbolExtents(std::vector<cad::Extents3d>& boxes) const { addExtentsAsSymbol(boxes); }

cad::Status OstrelRdJiGui::subTransformBy(const cad::Matrix3d& xform)
{
    if (const cad::Status s = assertWriteEnabled(); s != cad::Status::ok)
        return s;
    // One factor serves all three sizes, including the height, which is not drawn.
    const double scale = xform.scale();
    m_dLength *= scale;
    m_dWidth *= scale;
    m_dHeight *= scale;
    // Taken from the old centre and rotation, so it must come before either changes. An angle
    // cannot be transformed directly, but a second point can, and the line from the centre to it
    // shows the new direction.
    cad::Point3d direction = CGePointUtil::PolarPoint(m_center, m_dRotation, kDirectionPointDistance);
    const cad::Matrix3d plan = DeviceEntitySupport::GetPlanTransform(xform);
    m_center.transformBy(plan);
    direction.transformBy(plan);
    // The distance between the two points does not matter, only their direction. For a cabinet at
    // the origin with rotation 0, the second point is (10, 0); a quarter turn takes it to (0, 10),
    // and the angle becomes pi/2.
    m_dRotation = cad::Vector2d(direction.x - m_center.x, direction.y - m_center.y).angle();
    return cad::Status::ok;
}

// Filing ---------------------------------------------------------------------

template <class Cabinet, class Visit> void OstrelRdJiGui::ForEachFiledField(Cabinet& cabinet, const Visit& visit)
{
    // The order of these calls is the file format, so moving one would make existing drawings
    // unreadable. The number is the version that brought the field in: a version 1 drawing holds
    // the name, the sizes, the centre and the rotation, but not the four texts marked 2. A new
    // field needs a higher number and a raised kCurrentVersion. The cabinet's type is a parameter
    // so that one list can serve a const object when writing and a changeable one when reading.
    visit(1, cabinet.m_strName);
    visit(2, cabinet.m_strSequenceNumber);
    visit(2, cabinet.m_strSpec);
    visit(2, cabinet.m_strUnit);
    visit(2, cabinet.m_strRemark);
    visit(1, cabinet.m_dLength);
    visit(1, cabinet.m_dWidth);
    visit(1, cabinet.m_dHeight);
    visit(1, cabinet.m_center);
    visit(1, cabinet.m_dRotation);
}

cad::Status OstrelRdJiGui::dwgOutFields(cad::DwgFiler* pFiler) const
{
    assertReadEnabled();
    // EntityFiling is a friend because it needs the private field list. That template's body is
    // visible only in this source file, so both filing methods have to stay here with it.
    return EntityFiling::DwgOutFields<OstrelDeviceCollection>(*this, pFiler);
}

cad::Status OstrelRdJiGui::dwgInFields(cad::DwgFiler* pFiler)
{
    assertWriteEnabled();
    return EntityFiling::DwgInFields<OstrelDeviceCollection>(*this, pFiler);
}

// Listing --------------------------------------------------------------------

void OstrelRdJiGui::subList() const
{
    OstrelDeviceCollection::subList();
    // Added after the base class's own listing. It is given the stored name, not the drawn label,
    // so a sequence number does not replace the name here.
    DeviceEntitySupport::ListRoomInfo(m_strName, GetTextHeight(), GetTextStyleId(), GetWidthFactor());
}
