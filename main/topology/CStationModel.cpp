/*
 * Reads devices from the drawing once into an index and answers questions about devices, links and
 * route lengths from that copy. The factories differ in where the devices come from and whether
 * room names are filled in; all end in the same constructor. Route lengths are not kept here: they
 * are looked up in the topology map the caller passes, by link key, and a failed lookup adds a
 * line to the caller's report instead of stopping the run.
 */
#include "main/topology/CStationModel.h"

#include "main/topology/CStationRooms.h"
#include "main/topology/CTopologyMap.h"

#include "appcommon/CDeviceUtil.h"
#include "appcommon/CFasUtil.h"
#include "appcommon/CHeldDeviceLinks.h"
#include "host/platform/Format.h"

#include <algorithm>
#include <iterator>

namespace {
// Below this a stored length counts as no route.
constexpr double kMissingRouteLength = 0.001;
} // namespace

CStationModel CStationModel::ReadWorkingDrawing()
{
    std::vector<CDevice> devices;
    CDeviceUtil::GetAllDevices(devices);
    return CStationModel(std::move(devices));
}

CStationModel CStationModel::ReadEntities(const cad::ObjectIdArray& ids)
{
    std::vector<CDevice> devices;
    CDeviceUtil::AppendDevicesOfEntities(ids, devices);
    return CStationModel(std::move(devices));
}

CStationModel CStationModel::ReadWorkingDrawingInRooms()
{
    CStationRooms rooms;
    rooms.Collect();
    std::vector<CDevice> devices;
    CDeviceUtil::GetAllDevices(devices);
    // The room name is overwritten for every device, so a name that came with the record does not
    // survive; a device in no room gets an empty one.
    for (CDevice& device : devices)
        device.RoomName = rooms.GetRoomName(device.identity.GetObjectId());
    return CStationModel(std::move(devices));
}

CStationModel::CStationModel(std::vector<CDevice> devices) : m_devices(std::move(devices)) {}

// Defined here, where CHeldDeviceLinks is a complete type: the header only declares it, and the
// unique_ptr member needs the full type to delete it.
CStationModel::~CStationModel() = default;
CStationModel::CStationModel(CStationModel&&) noexcept = default;
CStationModel& CStationModel::operator=(CStationModel&&) noexcept = default;

const CDevice* CStationModel::FindDevice(const CDeviceIdentity& identity) const
{
    // The pointer comes from the model's index, so callers must not keep it beyond the model.
    return m_devices.Find(identity);
}

CDevice CStationModel::GetDevice(const CDeviceIdentity& identity) const
{
    const CDevice* pDevice = FindDevice(identity);
    return pDevice ? *pDevice : CDevice();
}

std::wstring CStationModel::GetNumber(const CDeviceIdentity& identity) const
{
    const CDevice* pDevice = FindDevice(identity);
    // An unknown identity still gives a printable text, taken from a fresh record.
    return pDevice ? pDevice->GetNumber() : CDevice().GetNumber();
}

std::vector<CDevice> CStationModel::GetDevicesOfType(int deviceType) const
{
    // The result holds copies; changing them does not change the model.
    std::vector<CDevice> devices;
    std::copy_if(GetDevices().begin(), GetDevices().end(), std::back_inserter(devices),
                 [deviceType](const CDevice& device) { return device.DeviceTypeID == deviceType; });
    return devices;
}

std::vector<CDevice> CStationModel::GetDevicesOfSubSystem(int subSystem) const
{
    std::vector<CDevice> devices;
    std::copy_if(GetDevices().begin(), GetDevices().end(), std::back_inserter(devices),
                 [subSystem](const CDevice& device) { return device.SubSystemID == subSystem; });
    return devices;
}

std::vector<CDeviceLink> CStationModel::GetParentLinks() const
{
    // Links are gathered across all devices before sorting, because the links of one loop may be
    // spread over several records.
    std::vector<CDeviceLink> links;
    for (const CDevice& device : GetDevices())
        std::copy_if(device.deviceLinks.begin(), device.deviceLinks.end(), std::back_inserter(links),
                     [](const CDeviceLink& link) { return !link.HasNoParent(); });
    CFasUtil::SortLinks(links);
    return links;
}

const CHeldDeviceLinks& CStationModel::GetHeldLinks() const
{
    // Filled on the first call although the method is const, hence the mutable member; later calls
    // return the same object.
    if (!m_pHeldLinks)
        m_pHeldLinks = std::make_unique<CHeldDeviceLinks>(GetDevices());
    return *m_pHeldLinks;
}

std::wstring CStationModel::GetRouteKey(const CDevice& parent, const CDevice& child)
{
    // Only the two identities are set, and GetKey builds the key, so the format stays in one place
    // and matches that of real links.
    CDeviceLink link;
    link.parentDeviceIdentity = parent.identity;
    link.childDeviceIdentity = child.identity;
    return link.GetKey();
}

double CStationModel::GetRouteLength(const CDeviceLink& link, const CTopologyMap& topology,
                                     std::vector<std::wstring>& reportLines) const
{
    // Both devices must be found before the key is used. A missing one is replaced by a new
    // record, which serves only to give the report line a number.
    const CDevice* pParent = FindDevice(link.parentDeviceIdentity);
    const CDevice* pChild = FindDevice(link.childDeviceIdentity);
    if (pParent && pChild)
        return StoredRouteLength(link.GetKey(), *pParent, *pChild, topology, reportLines);
    // Without its devices no route is looked up: a stored one may outlive them.
    return StoredRouteLength(std::wstring(), pParent ? *pParent : CDevice(), pChild ? *pChild : CDevice(), topology,
                             reportLines);
}

double CStationModel::GetRouteLength(const CDevice& parent, const CDevice& child, const CTopologyMap& topology,
                                     std::vector<std::wstring>& reportLines)
{
    return StoredRouteLength(GetRouteKey(parent, child), parent, child, topology, reportLines);
}

double CStationModel::GetHopLength(const CDeviceLink& link, const CDevice& from, const CDevice& to,
                                   const CTopologyMap& topology, std::vector<std::wstring>& reportLines)
{
    // The key comes from the link but the names come from the hop: for a link with parent P and
    // child D3, where D2 stands before D3, the route of P and D3 is read and a failure names
    // D2-D3.
    return StoredRouteLength(link.GetKey(), from, to, topology, reportLines);
}

double CStationModel::StoredRouteLength(const std::wstring& key, const CDevice& parent, const CDevice& child,
                                        const CTopologyMap& topology, std::vector<std::wstring>& reportLines)
{
    // An empty key skips the lookup and counts as length 0. A stored 0.0004 is below the limit
    // too, so it is reported and returned as 0, while 0.001 is returned as it is.
    const double length = key.empty() ? 0.0 : topology.GetLinkCableLength(key);
    if (length < kMissingRouteLength) {
        reportLines.push_back(
            cad::format(L"%s-%s:线缆长度获取失败.", parent.GetNumber().c_str(), child.GetNumber().c_str()));
        return 0;
    }
    return length;
}
