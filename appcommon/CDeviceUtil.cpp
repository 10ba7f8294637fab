// Device lists, positions, device XData and the number text.
#include "appcommon/CDeviceUtil.h"

#include "appcommon/CDeviceHolder.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CDwgScaleUtil.h"
#include "common/drawing/CEntityUtil.h"
#include "common/drawing/CXDataUtil.h"
#include "host/base/ResBuf.h"
#include "host/base/ResBufCursor.h"
#include "host/database/Database.h"
#include "host/database/entities/Text.h"

#include <cstdint>

namespace device_records {

// Written by SetDeviceXData as the first item after the application name. A change in the order or
// type of the items needs a new number and a reading branch of its own, because drawings keep the
// old layout.
constexpr std::int16_t kCurrentXDataVersion = 2;
// Versions the number text's data separately from the device data.
constexpr std::int32_t kNumberTextVersion = 1;

// Metres of elevation in drawing units: x 1000 / the information scale, a
// drawing without a scale (or with 0) counting as 1:1.
double ElevationToDrawing(double dElevation)
{
    // Preset to 1:1 for a drawing from which no scale is read.
    int nInfoScale = 1;
    CDwgScaleUtil::GetCurDwgInfoScale(nInfoScale);
    // An elevation of 3.5 at scale 100 gives 3.5 x 1000 / 100 = 35; a scale of 0 is divided as 1
    // and gives 3500.
    return dElevation * 1000.0 / (nInfoScale == 0 ? 1 : nInfoScale);
}

// The application's items with the cursor past the application name; an
// empty list when the entity has none.
cad::ResBuf XDataOf(const cad::Entity* pEnt, const wchar_t* szAppName)
{
    // A null entity gives the empty list, so the readers need no null test of their own.
    return pEnt ? pEnt->xData(szAppName) : cad::ResBuf();
}

void WriteXData(cad::Entity* pEnt, const wchar_t* szAppName, const cad::ResBuf& list)
{
    // The application name has to be registered in the drawing before data under it is attached.
    // An entity that is in no database yet falls back on the working drawing. The callers have
    // already ruled out a null entity.
    CXDataUtil::RegApp(pEnt->database() ? pEnt->database() : cad::workingDatabase(), szAppName);
    pEnt->setXData(list);
}

// A running number or digit count that does not read becomes 0.
std::int32_t ReadNumber32(cad::ResBufCursor& item)
{
    std::int32_t value = 0;
    CXDataUtil::GetInteger32FromResbuf(item, value);
    return value;
}

std::int16_t ReadNumber16(cad::ResBufCursor& item)
{
    std::int16_t value = 0;
    CXDataUtil::GetInteger16FromResbuf(item, value);
    return value;
}

void ReadLayout2(cad::ResBufCursor& item, CDevice& device)
{
    // The cursor moves through the items in order, so these reads must follow the sequence in
    // which SetDeviceXData appends them. Swapping two lines would put values into the wrong
    // fields.
    CXDataUtil::GetValueFromResbuf(item, device.DeviceCatalog);
    CXDataUtil::GetValueFromResbuf(item, device.Name);
    CXDataUtil::GetValueFromResbuf(item, device.MaterialName);
    CXDataUtil::GetValueFromResbuf(item, device.Elevation);
    CXDataUtil::GetValueFromResbuf(item, device.Spec);
    CXDataUtil::GetValueFromResbuf(item, device.Unit);
    CXDataUtil::GetValueFromResbuf(item, device.Remark);
    CXDataUtil::GetValueFromResbuf(item, device.number.prefix);
    device.number.number = ReadNumber32(item);
    device.number.digitCount = ReadNumber16(item);
    CXDataUtil::GetValueFromResbuf(item, device.number.suffix);
}

// The oldest layout: no material name, a 16-bit running number, and the
// name once more at the end, which wins.
void ReadLayout1(cad::ResBufCursor& item, CDevice& device)
{
    CXDataUtil::GetValueFromResbuf(item, device.DeviceCatalog);
    CXDataUtil::GetValueFromResbuf(item, device.Name);
    CXDataUtil::GetValueFromResbuf(item, device.Elevation);
    CXDataUtil::GetValueFromResbuf(item, device.Spec);
    CXDataUtil::GetValueFromResbuf(item, device.Unit);
    CXDataUtil::GetValueFromResbuf(item, device.Remark);
    CXDataUtil::GetValueFromResbuf(item, device.number.prefix);
    // Read as 16 bits here, where ReadLayout2 takes 32; the item's type belongs to the stored
    // layout.
    device.number.number = ReadNumber16(item);
    device.number.digitCount = ReadNumber16(item);
    CXDataUtil::GetValueFromResbuf(item, device.number.suffix);
    // Has to stay last, both for its place in the data and to replace the name read above.
    CXDataUtil::GetValueFromResbuf(item, device.Name);
}

} // namespace device_records

CDeviceUtil::~CDeviceUtil() = default;

// Device lists -----------------------------------------------------------------

void CDeviceUtil::GetAllDevices(std::vector<CDevice>& devices)
{
    devices.clear();
    AppendDevicesOfEntities(CDwgDatabaseUtil::GetAllEntityIds(nullptr, cad::workingDatabase()), devices);
}

void CDeviceUtil::AppendDevicesOfEntities(const cad::ObjectIdArray& ids, std::vector<CDevice>& devices)
{
    // Shared by the loop's rounds, which relies on GetDevices replacing the earlier content;
    // otherwise devices of one holder would be added again with the next.
    std::vector<CDevice> held;
    for (const cad::ObjectId& id : ids) {
        // Lives for one round, so an entity is closed before the next one is opened.
        const CDeviceHolder holder(id, cad::OpenMode::forRead);
        if (!holder)
            continue;
        holder.GetDevices(held);
        devices.insert(devices.end(), held.begin(), held.end());
    }
}

void CDeviceUtil::GetDeviceMap(std::map<std::wstring, CDevice>& devices)
{
    devices.clear();
    std::vector<CDevice> all;
    GetAllDevices(all);
    // The key text is complete before the device is moved into the map. For two devices with the
    // same identity text the first one stays.
    for (CDevice& device : all)
        devices.emplace(device.identity.ToString(), std::move(device));
}

// Position -------------------------------------------------------------------------

bool CDeviceUtil::GetDevicePosition(const cad::Entity* pEnt, cad::Point3d& position)
{
    // Null both for a null entity and for one that holds no devices.
    const CDeviceHolderAccess* pAccess = CDeviceHolderAccess::Of(pEnt);
    if (!pAccess)
        return false;
    switch (pAccess->GetKind(*pEnt)) {
    case CDeviceHolderAccess::Kind::blockDevice: {
        std::vector<CDevice> devices;
        pAccess->GetDevices(*pEnt, devices);
        position = pAccess->GetPosition(*pEnt);
        // Set after the insertion point, whose own z it replaces. The height comes from the first
        // held device, or is 0 when the block holds none.
        position.z = device_records::ElevationToDrawing(devices.empty() ? 0.0 : devices.front().Elevation);
        return true;
    }
    case CDeviceHolderAccess::Kind::room:
    case CDeviceHolderAccess::Kind::cabinet: {
        cad::Extents3d extents;
        // Without extents there is no middle to compute, and the caller's position stays as it
        // was.
        if (pEnt->getGeomExtents(extents) != cad::Status::ok)
            return false;
        // The middle of the bounding box at height 0: corners (0, 0) and (400, 200) give (200,
        // 100, 0).
        position = cad::Point3d((extents.minPoint().x + extents.maxPoint().x) * 0.5,
                                (extents.minPoint().y + extents.maxPoint().y) * 0.5, 0.0);
        return true;
    }
    case CDeviceHolderAccess::Kind::other:
        break;
    }
    return true;
}

bool CDeviceUtil::GetDevicePositionById(cad::ObjectId id, cad::Point3d& position)
{
    const cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forRead);
    // The guard is tested first, so an id that does not open answers false.
    return entity && GetDevicePosition(entity.object(), position);
}

// Device XData -----------------------------------------------------------------------

void CDeviceUtil::SetDeviceXData(cad::Entity* pEnt, const CDevice& device)
{
    if (!pEnt)
        return;
    // Collects the full list before anything is written. The application name must come first and
    // the version second, since GetDeviceXData starts reading right behind the name.
    cad::ResBuf list;
    CXDataUtil::AppendRegAppNameToResbuf(list, kDeviceAppName);
    CXDataUtil::AppendInteger16ToResbuf(list, device_records::kCurrentXDataVersion);
    CXDataUtil::AppendToResbuf(list, device.DeviceCatalog.c_str());
    CXDataUtil::AppendToResbuf(list, device.Name.c_str());
    CXDataUtil::AppendToResbuf(list, device.MaterialName.c_str());
    CXDataUtil::AppendToResbuf(list, device.Elevation);
    CXDataUtil::AppendToResbuf(list, device.Spec.c_str());
    CXDataUtil::AppendToResbuf(list, device.Unit.c_str());
    CXDataUtil::AppendToResbuf(list, device.Remark.c_str());
    CXDataUtil::AppendToResbuf(list, device.number.prefix.c_str());
    CXDataUtil::AppendInteger32ToResbuf(list, device.number.number);
    // The digit count is narrowed to 16 bits because the reader fetches a 16-bit item at this
    // place.
    CXDataUtil::AppendInteger16ToResbuf(list, static_cast<std::int16_t>(device.number.digitCount));
    CXDataUtil::AppendToResbuf(list, device.number.suffix.c_str());
    CXDataUtil::AppendInteger32ToResbuf(list, device.DeviceTypeID);
    CXDataUtil::AppendInteger32ToResbuf(list, device.SubSystemID);
    device_records::WriteXData(pEnt, kDeviceAppName, list);
}

void CDeviceUtil::SetDeviceXDataById(cad::ObjectId id, const CDevice& device)
{
    // Not tested here, as SetDeviceXData returns at once for a null entity.
    const cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forWrite);
    SetDeviceXData(entity.object(), device);
}

bool CDeviceUtil::GetDeviceXData(const cad::Entity* pEnt, CDevice& device)
{
    const cad::ResBuf list = device_records::XDataOf(pEnt, kDeviceAppName);
    if (list.empty())
        return false;
    // Starts at item 1, since item 0 is the application name.
    cad::ResBufCursor item(list, 1);
    std::int16_t version = 0;
    CXDataUtil::GetInteger16FromResbuf(item, version);
    // The version chooses the layout; fields that the chosen layout lacks, such as the material
    // name in version 1, keep the values the caller passed in.
    if (version == 2)
        device_records::ReadLayout2(item, device);
    else if (version == 1)
        device_records::ReadLayout1(item, device);
    return true;
}

bool CDeviceUtil::GetDeviceXDataById(cad::ObjectId id, CDevice& device)
{
    const cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forRead);
    return entity && GetDeviceXData(entity.object(), device);
}

// Number text -----------------------------------------------------------------------------

void CDeviceUtil::SetNumberTextHandle(cad::Entity* pEnt, const cad::Handle& textHandle)
{
    if (!pEnt)
        return;
    cad::ResBuf list;
    CXDataUtil::AppendRegAppNameToResbuf(list, kNumberTextAppName);
    CXDataUtil::AppendInteger32ToResbuf(list, device_records::kNumberTextVersion);
    // The handle is stored as text, which GetNumberTextHandle turns back into a handle.
    CXDataUtil::AppendToResbuf(list, CEntityUtil::GetHandleString(textHandle).c_str());
    device_records::WriteXData(pEnt, kNumberTextAppName, list);
}

void CDeviceUtil::SetNumberTextHandleById(cad::ObjectId id, const cad::Handle& textHandle)
{
    const cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forWrite);
    SetNumberTextHandle(entity.object(), textHandle);
}

bool CDeviceUtil::GetNumberTextHandle(const cad::Entity* pEnt, cad::Handle& textHandle)
{
    const cad::ResBuf list = device_records::XDataOf(pEnt, kNumberTextAppName);
    if (list.empty())
        return false;
    cad::ResBufCursor item(list, 1);
    std::int32_t version = device_records::kNumberTextVersion;
    CXDataUtil::GetInteger32FromResbuf(item, version);
    std::wstring handleText;
    // The handle text is read only under the known version, and the caller's handle is replaced
    // only once that read has succeeded.
    if (version == device_records::kNumberTextVersion && CXDataUtil::GetValueFromResbuf(item, handleText))
        textHandle = cad::Handle(handleText);
    return true;
}

bool CDeviceUtil::GetNumberTextHandleById(cad::ObjectId id, cad::Handle& textHandle)
{
    const cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forRead);
    return entity && GetNumberTextHandle(entity.object(), textHandle);
}

void CDeviceUtil::SetNumberText(const cad::Entity* pEnt, const std::wstring& text)
{
    // Follows the link from the device entity to its number text: stored handle, object id, then
    // the text opened for write. An entity without a stored link, or a null one, ends here with
    // nothing changed.
    cad::Handle textHandle;
    if (!GetNumberTextHandle(pEnt, textHandle))
        return;
    const cad::ObjectGuard<cad::Text> textEntity(CDwgDatabaseUtil::HandleToObjectId(textHandle, nullptr),
                                                 cad::OpenMode::forWrite);
    // A handle that no longer opens a text is passed over without a message to the caller.
    if (textEntity)
        textEntity->setTextString(text);
}
