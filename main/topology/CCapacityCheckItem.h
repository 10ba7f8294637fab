#pragma once

#include <cstdint>
#include <string>

// One row of a port capacity check: a device and the ports it offers
// against the ports its links need.
class CCapacityCheckItem {
public:
    std::wstring m_strHandle;      // handle text of the device entity
    std::wstring m_strDeviceType;  // shown under "设备类型"
    std::int32_t m_nAvailablePorts = 0;
    std::int32_t m_nNeededPorts = 0;
};
