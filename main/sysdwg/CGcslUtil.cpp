/*
 * Attaches catalogue quantities and the plan device's identity to drawn entities and marks them
 * with a circle. The catalogue is searched by device name, and the device found there, not the
 * plan device, fills the quantity item. One path works on entities already in the drawing through
 * their id, the other on entities still held by a layout, with a pen and a lookup run shared by
 * the whole command.
 */
#include "main/sysdwg/CGcslUtil.h"

#include "main/sysdwg/CGcslCatalogRun.h"
#include "main/sysdwg/CSystemDrawingUtil.h"

#include "appcommon/CGcslItem.h"
#include "appcommon/CGcslXDataUtil.h"
#include "appcommon/CMorvekUtil.h"
#include "appcommon/CSubSystemUtil.h"
#include "appcommon/projectdb/CDevice.h"
#include "appcommon/projectdb/CDeviceDbUtil.h"

#include "common/drawing/CDrawingPen.h"
#include "common/drawing/CEntityUtil.h"
#include "common/geometry/CCircleUtil.h"

#include "host/database/entities/Circle.h"
#include "host/geometry/Extents3d.h"
#include "host/platform/CommandLineOutput.h"
#include "host/platform/Format.h"

namespace {

constexpr double kGcslMarkerRadius = 200.0;
constexpr int kGcslMarkerColor = 1;

void PrintUndefinedDevice(const CDevice& device)
{
    cad::printToCommandLine(cad::format(L"\n设备[%s](%s)没有定义，无法添加工程量", device.Name.c_str(),
                                        device.number.ToString().c_str()));
}

} // namespace

CGcslUtil::~CGcslUtil() = default;

bool CGcslUtil::GetCatalogGcslItem(const std::wstring& strDeviceName, CGcslItem& item)
{
    CDevice catalogDevice;
    if (!CDeviceDbUtil::GetDeviceByName(strDeviceName, catalogDevice))
        return false;
    CGcslItem found;
    CSystemDrawingUtil::FillDeviceGcslItem(catalogDevice, found,
                                           CSubSystemUtil::GetSubSystem(catalogDevice.SubSystemID).m_strName);
    // The output is written at the end, so a name the catalogue lacks leaves the caller's item
    // untouched.
    item = found;
    return true;
}

// A missing catalogue entry does not end the work: the notice is printed, and the entity still
// gets its identity and its circle.
void CGcslUtil::AddDeviceGcsl(const CDevice& device, const cad::ObjectId& entityId)
{
    CGcslItem item;
    if (GetCatalogGcslItem(device.Name, item))
        CGcslXDataUtil::SetGcslItem(entityId, item);
    else
        PrintUndefinedDevice(device);
    const cad::Point3d center = CMorvekUtil::GetEntityCenter(entityId);
    // The circle depends on the identity having been written, so a marked entity is one that can
    // be traced to its plan device.
    if (CSystemDrawingUtil::SetSourceIdentity(entityId, device.identity))
        CEntityUtil::SetColor(CCircleUtil::Add(center, kGcslMarkerRadius), kGcslMarkerColor);
}

void CGcslUtil::AddDeviceGcsl(const CDevice& device, cad::Entity* pEntity, CDrawingPen& pen,
                              CGcslCatalogRun& catalog)
{
    const std::optional<CGcslItem>& item = catalog.Find(device.Name);
    // The lookup comes before the test for an entity, so an undefined device is reported even when
    // nothing was drawn for it.
    if (!item)
        PrintUndefinedDevice(device);
    else if (pEntity)
        CGcslXDataUtil::SetGcslItem(pEntity, *item);
    cad::Extents3d extents;
    const cad::Point3d center =
        pEntity && pEntity->getGeomExtents(extents) == cad::Status::ok ? extents.center() : cad::Point3d();
    if (!pEntity || !CSystemDrawingUtil::SetSourceIdentityXData(pEntity, {device.identity}))
        return;
    // Created after the last early return, so no circle is left without an owner; from here it is
    // handed to the pen.
    auto* marker = new cad::Circle(center, cad::Vector3d::kZAxis, kGcslMarkerRadius);
    marker->setColorIndex(kGcslMarkerColor);
    pen.Add(marker);
}
