#pragma once

#include "appcommon/projectdb/CDeviceIdentity.h"

#include <string>

// A loop that a controller device offers to child devices. Name and type
// compare ignoring case.
class CDeviceLoop {
public:
    bool operator==(const CDeviceLoop& other) const;
    bool operator!=(const CDeviceLoop& other) const { return !(*this == other); }
    // By identity, then type, then name.
    bool operator<(const CDeviceLoop& other) const;

    CDeviceIdentity deviceIdentity;
    std::wstring name;
    std::wstring type;
};
