#pragma once

#include <cstdint>
#include <string>

// One device type of the built-in table: sub-system s numbers its types
// upward from (s - 1) x 500 + 1.
class CDeviceType
{
public:
    CDeviceType() = default;
    CDeviceType(std::int32_t code, std::wstring name);

    bool operator==(const CDeviceType&) const = default;

    std::int32_t m_nCode = 0;
    std::wstring m_strName;
};
