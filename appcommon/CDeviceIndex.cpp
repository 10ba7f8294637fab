/*
 * Reads the devices into a vector and maps each identity's text key to a position in it; Find
 * builds its key the same way.
 */
#include "appcommon/CDeviceIndex.h"

#include "appcommon/CDeviceUtil.h"

#include "host/platform/TextCase.h"

#include <utility>

namespace {
std::wstring DeviceIndexKey(const CDeviceIdentity& identity)
{
    // Handles "2F" and "2f" with sequence 3 give one key.
    return cad::foldCase(identity.GetEntityHandle()) + L"-" + std::to_wstring(identity.GetRoomDeviceSequence());
}
} // namespace

CDeviceIndex CDeviceIndex::ReadWorkingDrawing()
{
    std::vector<CDevice> devices;
    CDeviceUtil::GetAllDevices(devices);
    return CDeviceIndex(std::move(devices));
}

CDeviceIndex::CDeviceIndex(std::vector<CDevice> devices) : m_devices(std::move(devices))
{
    // emplace ignores a key already present, so the first device wins.
    for (std::size_t i = 0; i < m_devices.size(); ++i)
        m_index.emplace(DeviceIndexKey(m_devices[i].identity), i);
}

const CDevice* CDeviceIndex::Find(const CDeviceIdentity& identity) const
{
    const auto found = m_index.find(DeviceIndexKey(identity));
    return found == m_index.end() ? nullptr : &m_devices[found->second];
}
