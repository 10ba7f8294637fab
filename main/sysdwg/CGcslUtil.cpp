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

std::optional<CGcslItem> LookUpCatalogGcslItem(const std::wstring& strDeviceName)
{
    CDevice catalogDevice;
    if (!CDeviceDbUtil::GetDeviceByName(strDeviceName, catalogDevice))
        return std::nullopt;
    CGcslItem item;
    CSystemDrawingUtil::FillDeviceGcslItem(catalogDevice, item,
                                           CSubSystemUtil::GetSubSystem(catalogDevice.SubSystemID).m_strName);
    return item;
}

} // namespace

CGcslUtil::~CGcslUtil() = default;

bool CGcslUtil::GetCatalogGcslItem(const std::wstring& strDeviceName, CGcslItem& item)
{
    CGcslCatalogRun* run = CGcslCatalogRun::Current();
    const std::optional<CGcslItem> found =
        run ? run->Find(strDeviceName, LookUpCatalogGcslItem) : LookUpCatalogGcslItem(strDeviceName);
    if (found)
        item = *found;
    return found.has_value();
}

void CGcslUtil::AddDeviceGcsl(const CDevice& device, const cad::ObjectId& entityId)
{
    CGcslItem item;
    if (GetCatalogGcslItem(device.Name, item))
        CGcslXDataUtil::SetGcslItem(entityId, item);
    else
        cad::printToCommandLine(cad::format(L"\n设备[%s](%s)没有定义，无法添加工程量", device.Name.c_str(),
                                            device.number.ToString().c_str()));
    const cad::Point3d center = CMorvekUtil::GetEntityCenter(entityId);
    if (CSystemDrawingUtil::SetSourceIdentity(entityId, device.identity))
        CEntityUtil::SetColor(CCircleUtil::Add(center, kGcslMarkerRadius), kGcslMarkerColor);
}

void CGcslUtil::AddDeviceGcsl(const CDevice& device, cad::Entity* pEntity, CDrawingPen& pen)
{
    CGcslItem item;
    if (!GetCatalogGcslItem(device.Name, item))
        cad::printToCommandLine(cad::format(L"\n设备[%s](%s)没有定义，无法添加工程量", device.Name.c_str(),
                                            device.number.ToString().c_str()));
    else if (pEntity)
        CGcslXDataUtil::SetGcslItem(pEntity, item);
    cad::Extents3d extents;
    const cad::Point3d center =
        pEntity && pEntity->getGeomExtents(extents) == cad::Status::ok ? extents.center() : cad::Point3d();
    if (!pEntity || !CSystemDrawingUtil::SetSourceIdentityXData(pEntity, {device.identity}))
        return;
    auto* marker = new cad::Circle(center, cad::Vector3d::kZAxis, kGcslMarkerRadius);
    marker->setColorIndex(kGcslMarkerColor);
    pen.Add(marker);
}
