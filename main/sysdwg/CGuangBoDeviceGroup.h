#pragma once

#include "appcommon/projectdb/CDeviceIdentity.h"

#include <string>
#include <vector>

// Devices of a loop drawn as one block: the same name and power in the same
// named room. The first member stands for the group.
class CGuangBoDeviceGroup {
public:
    std::vector<CDeviceIdentity> m_members;
    std::wstring m_strRoomName;
};
