/*
 * Stores, draws and files a named rectangle whose base point is its centre. Drawing and exploding
 * share DrawDeviceRect, which builds the outline and the centred name from the fields on each
 * call, so no geometry is kept that could go stale. AddPoint and subTransformBy change the base
 * point and the sizes together, since the sides are derived from both. dwgOutFields and
 * dwgInFields must name the same fields in the same order.
 */
#include "entities/device/OstrelDeviceRect.h"

#include "entities/device/DeviceEntitySupport.h"
#include "entities/tray/EntityClassRecord.h"

#include "common/drawing/CDwgInUtil.h"
#include "common/drawing/CWorldDrawUtil.h"
#include "common/geometry/CPolylineUtil.h"
#include "host/database/entities/Polyline.h"
#include "host/database/entities/Text.h"
#include "host/filer/DwgFiler.h"

#include <cmath>

CAD_RX_DEFINE_MEMBERS(OstrelDeviceRect)

namespace {

// A point that far or nearer beyond the top or bottom side needs no growing.
constexpr double kGrowTolerance = 1e-4;

} // namespace

OstrelDeviceRect::OstrelDeviceRect() = default;

// The base point is the centre, not a corner: a width of 20 and a height of 10 about (0, 0) span x
// from -10 to 10 and y from -5 to 5. The text settings keep their defaults from the header.
OstrelDeviceRect::OstrelDeviceRect(const cad::Point3d& ptBase, double dWidth, double dHeight)
    : m_basePoint(ptBase), m_dWidth(dWidth), m_dHeight(dHeight)
{
}

OstrelDeviceRect::~OstrelDeviceRect() = default;

void OstrelDeviceRect::rxInit() { rxInit(nullptr); }

void OstrelDeviceRect::rxInit(cad::AppNameChangeFuncPtr appNameChange)
{
    EntityClassRecord::Register<OstrelDeviceRect>(L"OstrelDeviceRect", L"Entity", L"OSTRELDEVICERECT",
                                                  L"OstrelWeakCurrentDB", appNameChange);
}

// Fields ---------------------------------------------------------------------

using DeviceEntitySupport::SetField;

void OstrelDeviceRect::SetName(const wchar_t* szName)
{
    SetField(*this, m_strName, DeviceEntitySupport::TextOf(szName));
}

std::wstring OstrelDeviceRect::GetName() const
{
    assertReadEnabled();
    return m_strName;
}

void OstrelDeviceRect::SetBasePoint(const cad::Point3d& ptBase) { SetField(*this, m_basePoint, ptBase); }

cad::Point3d OstrelDeviceRect::GetBasePoint() const
{
    assertReadEnabled();
    return m_basePoint;
}

void OstrelDeviceRect::SetWidth(double dWidth) { SetField(*this, m_dWidth, dWidth); }

double OstrelDeviceRect::GetWidth() const
{
    assertReadEnabled();
    return m_dWidth;
}

void OstrelDeviceRect::SetHeight(double dHeight) { SetField(*this, m_dHeight, dHeight); }

double OstrelDeviceRect::GetHeight() const
{
    assertReadEnabled();
    return m_dHeight;
}

void OstrelDeviceRect::SetTextHeight(double dTextHeight) { SetField(*this, m_dTextHeight, dTextHeight); }

double OstrelDeviceRect::GetTextHeight() const
{
    assertReadEnabled();
    return m_dTextHeight;
}

void OstrelDeviceRect::SetWidthFactor(double dWidthFactor) { SetField(*this, m_dWidthFactor, dWidthFactor); }

double OstrelDeviceRect::GetWidthFactor() const
{
    assertReadEnabled();
    return m_dWidthFactor;
}

void OstrelDeviceRect::SetTextStyleId(const cad::ObjectId& styleId) { SetField(*this, m_textStyleId, styleId); }

cad::ObjectId OstrelDeviceRect::GetTextStyleId() const
{
    assertReadEnabled();
    return m_textStyleId;
}

// Measures how far pt lies beyond the top or bottom, grows the rectangle by that much and then
// picks the side. With base (0, 0), width and height 10 and pt (7, 8), the excess is 3, the base
// moves to y 1.5, the height becomes 13 and ptSide is (5, 8); the bottom stays at -5. ptSide is
// left untouched when write access is refused.
void OstrelDeviceRect::AddPoint(const cad::Point3d& pt, cad::Point3d& ptSide)
{
    if (assertWriteEnabled() != cad::Status::ok)
        return;
    ptSide = cad::Point3d(m_basePoint.x, pt.y, m_basePoint.z);
    // Negative while pt's height lies within the rectangle, so nothing grows then.
    const double beyond = std::abs(pt.y - m_basePoint.y) - m_dHeight / 2.0;
    if (beyond > kGrowTolerance) {
        // Half the excess goes to the centre and the whole of it to the height, which holds the
        // opposite side still.
        m_basePoint.y += pt.y > m_basePoint.y ? beyond / 2.0 : -beyond / 2.0;
        m_dHeight += beyond;
        recordGraphicsModified();
    }
    // A point straight above or below the base point, with equal x, gets the left side.
    ptSide.x = pt.x > m_basePoint.x ? m_basePoint.x + m_dWidth / 2.0 : m_basePoint.x - m_dWidth / 2.0;
}

// Drawing --------------------------------------------------------------------

std::unique_ptr<cad::Polyline> OstrelDeviceRect::GetBoundaryPolyline() const
{
    const cad::Point3d& b = m_basePoint;
    const double w = m_dWidth / 2.0;
    const double h = m_dHeight / 2.0;
    // Clockwise from the top right corner and back to it, at the base point's own z.
    const cad::Point3dArray corners{{b.x + w, b.y + h, b.z},
                                    {b.x + w, b.y - h, b.z},
                                    {b.x - w, b.y - h, b.z},
                                    {b.x - w, b.y + h, b.z},
                                    {b.x + w, b.y + h, b.z}};
    return std::unique_ptr<cad::Polyline>(CPolylineUtil::NewPolyline(corners, true));
}

// The world draw wins when it is given; without it the entity set must not be null. The outline
// comes first and the name second, which is also the order of the exploded pieces.
void OstrelDeviceRect::DrawDeviceRect(cad::GiWorldDraw* pWd, cad::EntityArray* pEntitySet) const
{
    // Drawing leaves the outline to be freed on return, while exploding releases it into the set.
    std::unique_ptr<cad::Polyline> outline = GetBoundaryPolyline();
    if (pWd)
        CWorldDrawUtil::Draw_Pline(pWd, outline.get());
    else
        pEntitySet->push_back(outline.release());
    // Measured with the same height, width factor and style as the name is drawn with; different
    // values here would put it off centre.
    const cad::Vector2d size =
        DeviceEntitySupport::GetTextSize(m_strName, m_dTextHeight, m_dWidthFactor, m_textStyleId);
    // The text starts half its size left of and below the base point: a name 14 by 4 about (100,
    // 50) starts at (93, 48).
    const cad::Point3d position(m_basePoint.x - size.x / 2.0, m_basePoint.y - size.y / 2.0, 0.0);
    if (pWd)
        DeviceEntitySupport::DrawRawText(pWd, position, cad::Vector3d::kXAxis, m_strName, m_dTextHeight,
                                         m_dWidthFactor, m_textStyleId);
    else
        pEntitySet->push_back(
            DeviceEntitySupport::NewText(position, m_strName, m_dTextHeight, m_dWidthFactor, m_textStyleId));
}

bool OstrelDeviceRect::subWorldDraw(cad::GiWorldDraw* pWd)
{
    DrawDeviceRect(pWd, nullptr);
    return true;
}

cad::Status OstrelDeviceRect::subExplode(cad::EntityArray& entitySet) const
{
    DrawDeviceRect(nullptr, &entitySet);
    return cad::Status::ok;
}

// Adds the rectangle's four corners to the box passed in. The name is not measured, so one wider
// than the rectangle reaches outside the extents.
cad::Status OstrelDeviceRect::subGetGeomExtents(cad::Extents3d& extents) const
{
    const double w = m_dWidth / 2.0;
    const double h = m_dHeight / 2.0;
    for (const double dx : {-w, w})
        for (const double dy : {-h, h})
            extents.addPoint(cad::Point3d(m_basePoint.x + dx, m_basePoint.y + dy, 0.0));
    return cad::Status::ok;
}

// A rotation moves the base point but does not turn the rectangle: a quarter turn about the origin
// takes a base at (100, 0) to (0, 100), and a rectangle 20 wide and 10 high stays so. A scale of 2
// makes it 40 by 20.
cad::Status OstrelDeviceRect::subTransformBy(const cad::Matrix3d& xform)
{
    if (const cad::Status s = assertWriteEnabled(); s != cad::Status::ok)
        return s;
    m_basePoint.transformBy(xform);
    m_dWidth *= xform.scale();
    m_dHeight *= xform.scale();
    return cad::Status::ok;
}

// Filing ---------------------------------------------------------------------

cad::Status OstrelDeviceRect::dwgOutFields(cad::DwgFiler* pFiler) const
{
    assertReadEnabled();
    if (const cad::Status s = cad::Entity::dwgOutFields(pFiler); s != cad::Status::ok)
        return s;
    // The version goes ahead of the fields so that reading can judge the record before it touches
    // them.
    if (const cad::Status s = pFiler->writeUInt32(kCurrentVersionNumber); s != cad::Status::ok)
        return s;
    pFiler->writeString(m_strName);
    pFiler->writePoint3d(m_basePoint);
    pFiler->writeDouble(m_dWidth);
    pFiler->writeDouble(m_dHeight);
    pFiler->writeDouble(m_dTextHeight);
    pFiler->writeDouble(m_dWidthFactor);
    pFiler->writeHardPointerId(m_textStyleId);
    // The field writes above are not checked one by one; the filer's status reports for them
    // together.
    return pFiler->filerStatus();
}

cad::Status OstrelDeviceRect::dwgInFields(cad::DwgFiler* pFiler)
{
    assertWriteEnabled();
    if (const cad::Status s = cad::Entity::dwgInFields(pFiler); s != cad::Status::ok)
        return s;
    std::uint32_t version = 0;
    if (const cad::Status s = pFiler->readUInt32(&version); s != cad::Status::ok)
        return s;
    // A record newer than this class is refused before its fields are read, as their layout is
    // unknown here. Versions 0 and 1 are both read with the layout below.
    if (version > kCurrentVersionNumber)
        return cad::Status::makeMeProxy;
    // The order has to match dwgOutFields exactly, because the values carry no names and a swap
    // would shift what follows.
    CDwgInUtil::ReadStringItem(pFiler, m_strName);
    pFiler->readPoint3d(&m_basePoint);
    pFiler->readDouble(&m_dWidth);
    pFiler->readDouble(&m_dHeight);
    pFiler->readDouble(&m_dTextHeight);
    pFiler->readDouble(&m_dWidthFactor);
    pFiler->readHardPointerId(&m_textStyleId);
    return pFiler->filerStatus();
}
