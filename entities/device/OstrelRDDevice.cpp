// The block device's fields, filing, accessors, grips, transforms and
// listing; the symbol and its drawing are in OstrelRDDeviceDraw.cpp.
#include "entities/device/OstrelRDDevice.h"

#include "entities/device/DeviceEntitySupport.h"
#include "entities/tray/EntityClassRecord.h"
#include "entities/tray/EntityFiling.h"

#include "common/drawing/CTextStyleUtil.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/BlockReference.h"
#include "host/filer/DwgFiler.h"
#include "host/platform/CommandLineOutput.h"

CAD_RX_DEFINE_MEMBERS(OstrelRDDevice)

namespace {

using DeviceEntity = cad::ObjectGuard<OstrelRDDevice>;
using DeviceEntitySupport::SetField;

const wchar_t* TrueOrFalse(bool b) { return b ? L"True" : L"False"; }

} // namespace

OstrelRDDevice::OstrelRDDevice() = default;

OstrelRDDevice::~OstrelRDDevice() = default;

void OstrelRDDevice::rxInit() { rxInit(nullptr); }

void OstrelRDDevice::rxInit(cad::AppNameChangeFuncPtr appNameChange)
{
    EntityClassRecord::Register<OstrelRDDevice>(L"OstrelRDDevice", L"OstrelDeviceCollection", L"OSTRELRDDEVICE",
                                                L"OstrelOstrelWeakCurrentDB", appNameChange);
}

// Symbol fields --------------------------------------------------------------

void OstrelRDDevice::Set(const cad::ObjectId& blkDefId, const cad::Point3d& ptPosition, const cad::Scale3d& scale,
                         double dRotation)
{
    // One write check covers all four fields, so a refused write changes none of them. The number
    // text point is not moved along with the position.
    if (assertWriteEnabled() != cad::Status::ok)
        return;
    m_blkDefId = blkDefId;
    m_position = ptPosition;
    m_scale = scale;
    m_dRotation = dRotation;
    recordGraphicsModified();
}

void OstrelRDDevice::Get(cad::ObjectId& blkDefId, cad::Point3d& ptPosition, double& dScale, double& dRotation) const
{
    assertReadEnabled();
    blkDefId = m_blkDefId;
    ptPosition = m_position;
    // Only the X factor is handed out: a scale of (2, 3, 1) is reported as 2. GetScale gives all
    // three.
    dScale = m_scale.sx;
    dRotation = m_dRotation;
}

// Moves the symbol alone; the number text point stays, unlike a stretch, which carries both.
void OstrelRDDevice::SetPosition(const cad::Point3d& ptPosition) { SetField(*this, m_position, ptPosition); }

cad::Point3d OstrelRDDevice::GetPosition() const { return m_position; }

cad::Point3d OstrelRDDevice::GetPosition(const cad::ObjectId& id)
{
    const DeviceEntity device(id, cad::OpenMode::forRead);
    // An id that does not open as such a device gives a default point, which the caller cannot
    // tell from a real position of the same value.
    return device ? device->GetPosition() : cad::Point3d();
}

void OstrelRDDevice::SetBlkDefId(const cad::ObjectId& blkDefId) { SetField(*this, m_blkDefId, blkDefId); }

cad::ObjectId OstrelRDDevice::GetBlkDefId() const { return m_blkDefId; }

cad::ObjectId OstrelRDDevice::GetBlkDefId(const cad::ObjectId& id)
{
    const DeviceEntity device(id, cad::OpenMode::forRead);
    return device ? device->GetBlkDefId() : cad::ObjectId();
}

void OstrelRDDevice::SetScale(const cad::Scale3d& scale) { SetField(*this, m_scale, scale); }

cad::Scale3d OstrelRDDevice::GetScale() const { return m_scale; }

cad::Scale3d OstrelRDDevice::GetScale(const cad::ObjectId& id)
{
    const DeviceEntity device(id, cad::OpenMode::forRead);
    // The fallback is the unit scale, which leaves sizes unchanged when a caller multiplies by it.
    return device ? device->GetScale() : cad::Scale3d(1.0, 1.0, 1.0);
}

void OstrelRDDevice::GetExtent(const cad::ObjectId& id, cad::Extents3d& extents)
{
    const DeviceEntity device(id, cad::OpenMode::forRead);
    // If the device does not open, the extents are left as the caller passed them, and no status
    // reports it. Pass in fresh extents to be able to notice this.
    if (device)
        device->getGeomExtents(extents);
}

int OstrelRDDevice::GetDeviceCount() const { return static_cast<int>(HeldDevices().size()); }

int OstrelRDDevice::GetDeviceCount(const cad::ObjectId& id)
{
    const DeviceEntity device(id, cad::OpenMode::forRead);
    // Zero stands both for a device that holds nothing and for an id that does not open.
    return device ? device->GetDeviceCount() : 0;
}

// Marks ----------------------------------------------------------------------

void OstrelRDDevice::SetShowExtent(bool bShow) { SetField(*this, m_bShowExtent, bShow); }

void OstrelRDDevice::SetShowNumberText(bool bShow) { SetField(*this, m_bShowNumberText, bShow); }

bool OstrelRDDevice::GetShowNumberText() const { return m_bShowNumberText; }

void OstrelRDDevice::SetShowDeviceLinkLabel(bool bShow) { SetField(*this, m_bShowDeviceLinkLabel, bShow); }

bool OstrelRDDevice::GetShowDeviceLinkLabel() const { return m_bShowDeviceLinkLabel; }

void OstrelRDDevice::SetNumberTextPoint(const cad::Point3d& pt) { SetField(*this, m_numberTextPoint, pt); }

cad::Point3d OstrelRDDevice::GetNumberTextPoint() const { return m_numberTextPoint; }

void OstrelRDDevice::SetNumberTextPoint(const cad::ObjectId& id, const cad::Point3d& pt)
{
    // Write access is needed here because the member setter changes the opened device.
    const DeviceEntity device(id, cad::OpenMode::forWrite);
    if (device)
        device->SetNumberTextPoint(pt);
}

// Computes a place for the centre of the number text, just outside the lower right corner of the
// device's extents. It only returns the point; storing it is up to the caller through
// SetNumberTextPoint.
cad::Point3d OstrelRDDevice::GetDefaultLabelCenterPoint() const
{
    cad::Extents3d extents;
    getGeomExtents(extents);
    cad::Point3d point(extents.maxPoint().x, extents.minPoint().y, 0.0);
    // With no held device there is no number to measure, so the bare corner is the answer.
    if (HeldDevices().empty())
        return point;
    const double height = GetTextHeight();
    const cad::Vector2d size = DeviceEntitySupport::GetTextSize(HeldDevices().front().number.ToString(), height,
                                                                GetWidthFactor(), GetTextStyleId());
    // The gap is a fifth of the text height, and half the text size turns a corner into a centre.
    // With height 10 and a text 30 by 10 the centre lies 2 + 15 = 17 right of the corner and 2 + 5
    // = 7 below it, so the text box itself starts 2 away in both directions.
    point.x += 0.2 * height + size.x / 2.0;
    point.y -= 0.2 * height + size.y / 2.0;
    return point;
}

void OstrelRDDevice::SetTextStyle(const cad::ObjectId& styleId) { SetTextStyleId(styleId); }

cad::ObjectId OstrelRDDevice::GetTextStyle() const { return GetTextStyleId(); }

void OstrelRDDevice::SetTextStyle(const cad::ObjectId& id, const cad::ObjectId& styleId, double dHeight,
                                  double dWidthFactor)
{
    // All three text settings are changed under a single opening for write; if that fails, none of
    // them changes.
    const DeviceEntity device(id, cad::OpenMode::forWrite);
    if (!device)
        return;
    device->SetTextStyleId(styleId);
    device->SetTextHeight(dHeight);
    device->SetWidthFactor(dWidthFactor);
}

// Filing ---------------------------------------------------------------------

cad::Status OstrelRDDevice::dwgOutFields(cad::DwgFiler* pFiler) const
{
    assertReadEnabled();
    // The collection's own fields are filed first, as the argument is evaluated before the call,
    // and dwgInFields follows the same order.
    return EntityFiling::WriteVersioned(pFiler, OstrelDeviceCollection::dwgOutFields(pFiler), kCurrentVersion, [&] {
        pFiler->writeHardPointerId(m_blkDefId);
        pFiler->writePoint3d(m_position);
        pFiler->writeDouble(m_scale.sx);
        pFiler->writeDouble(m_dRotation);
        pFiler->writeBool(m_bShowExtent);
        pFiler->writePoint3d(m_numberTextPoint);
        pFiler->writeBool(m_bShowNumberText);
        pFiler->writeBool(m_bShowDeviceLinkLabel);
        // The Y and Z factors stand at the end, apart from X, because version 3 added them after
        // the fields of versions 1 and 2. New fields likewise belong at the end under a higher
        // version; moving one would break the reading of existing drawings.
        pFiler->writeDouble(m_scale.sy);
        pFiler->writeDouble(m_scale.sz);
    });
}

cad::Status OstrelRDDevice::dwgInFields(cad::DwgFiler* pFiler)
{
    assertWriteEnabled();
    const cad::Status parentStatus = OstrelDeviceCollection::dwgInFields(pFiler);
    return EntityFiling::ReadVersioned(pFiler, parentStatus, kCurrentVersion, [&](std::uint16_t version) {
        if (version == 0)
            return;
        // The versions build on each other: every version from 1 on starts with these fields, 2
        // adds the link label mark and 3 the two further scale factors. For a version 1 record the
        // mark keeps the value the object already had.
        dwgInFields1(pFiler);
        if (version >= 2)
            pFiler->readBool(&m_bShowDeviceLinkLabel);
        if (version >= 3) {
            pFiler->readDouble(&m_scale.sy);
            pFiler->readDouble(&m_scale.sz);
        } else {
            // Older records hold one factor for all axes, so an X factor of 2 gives (2, 2, 2).
            // This relies on dwgInFields1 having read the X factor already.
            m_scale.sy = m_scale.sz = m_scale.sx;
        }
    });
}

// Reads the seven fields of version 1. Their order must match the first seven writes in
// dwgOutFields, since the filer is read in sequence.
cad::Status OstrelRDDevice::dwgInFields1(cad::DwgFiler* pFiler)
{
    pFiler->readHardPointerId(&m_blkDefId);
    pFiler->readPoint3d(&m_position);
    pFiler->readDouble(&m_scale.sx);
    pFiler->readDouble(&m_dRotation);
    pFiler->readBool(&m_bShowExtent);
    pFiler->readPoint3d(&m_numberTextPoint);
    pFiler->readBool(&m_bShowNumberText);
    return pFiler->filerStatus();
}

// Grips, stretching and transforms ------------------------------------------

cad::Status OstrelRDDevice::subGetGripPoints(cad::Point3dArray& gripPoints, cad::IntArray&, cad::IntArray&) const
{
    // The position has to be pushed first, because subMoveGripPointsAt takes index 0 for the
    // position and index 1 for the number text point.
    gripPoints.push_back(m_position);
    // The second grip is offered only when the first held device is numbered, so an unnumbered
    // device shows a single grip.
    if (IsFirstDeviceNumbered())
        gripPoints.push_back(m_numberTextPoint);
    return cad::Status::ok;
}

cad::Status OstrelRDDevice::subMoveGripPointsAt(const cad::IntArray& indices, const cad::Vector3d& offset)
{
    if (const cad::Status s = assertWriteEnabled(); s != cad::Status::ok)
        return s;
    for (const int index : indices) {
        if (index == 0)
            m_position += offset;
        if (index == 0 || index == 1)
            m_numberTextPoint += offset;
    }
    return cad::Status::ok;
}

cad::Status OstrelRDDevice::subGetStretchPoints(cad::Point3dArray& stretchPoints) const
{
    return NewSymbolReference()->getStretchPoints(stretchPoints);
}

// The indices are ignored: whichever points of the symbol are caught, the whole device shifts by
// the offset and keeps its scale and rotation.
cad::Status OstrelRDDevice::subMoveStretchPointsAt(const cad::IntArray&, const cad::Vector3d& offset)
{
    if (const cad::Status s = assertWriteEnabled(); s != cad::Status::ok)
        return s;
    m_position += offset;
    m_numberTextPoint += offset;
    return cad::Status::ok;
}

cad::Status OstrelRDDevice::subTransformBy(const cad::Matrix3d& xform)
{
    if (const cad::Status s = assertWriteEnabled(); s != cad::Status::ok)
        return s;
    // A temporary block reference does the work of splitting the matrix into scale, position and
    // rotation, which are then read back into the fields.
    const std::unique_ptr<cad::BlockReference> symbol = NewSymbolReference();
    // A transform the symbol refuses (shear) leaves the whole device as it was.
    if (const cad::Status s = symbol->transformBy(xform); s != cad::Status::ok)
        return s;
    m_scale = symbol->scaleFactors();
    m_position = symbol->position();
    m_dRotation = symbol->rotation();
    // The number text point is transformed only after the symbol has accepted the matrix; done
    // earlier, a refusal would leave the number moved and the symbol not.
    m_numberTextPoint.transformBy(xform);
    return cad::Status::ok;
}

// Listing --------------------------------------------------------------------

void OstrelRDDevice::subList() const
{
    OstrelDeviceCollection::subList();
    // Only the X factor is listed, so a device with unequal factors does not show its Y and Z
    // values here.
    cad::print(L"\n图块部分:位置%f,%f, 比例%f, 转角:%f", m_position.x, m_position.y, m_scale.sx, m_dRotation);
    cad::print(L"\n显示编号文字:%s,显示设备连接:%s,显示覆盖范围:%s.", TrueOrFalse(m_bShowNumberText),
               TrueOrFalse(m_bShowDeviceLinkLabel), TrueOrFalse(m_bShowExtent));
    // Starts empty, so the style shows as blank unless GetName fills in a name.
    std::wstring styleName;
    CTextStyleUtil::GetName(GetTextStyleId(), styleName);
    cad::print(L"\n文字样式:%s,文字高度:%.2f,文字宽高比:%.2f.", styleName.c_str(), GetTextHeight(), GetWidthFactor());
}
