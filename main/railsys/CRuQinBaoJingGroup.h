#pragma once

#include "appcommon/projectdb/CDeviceIdentity.h"

#include <string>
#include <vector>

// The devices that one symbol of the intrusion-alarm drawing stands for:
// devices of one name and type in one named room, or a single device.
class CRuQinBaoJingGroup {
public:
    std::vector<CDeviceIdentity> m_identities;
    std::wstring m_strRoomName;
    bool m_bDrawn = false;
};
