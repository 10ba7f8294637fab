#pragma once

#include "appcommon/projectdb/CDeviceIdentity.h"

#include <string>

// A loop's device and the name of the room it stands in (empty for none).
class CGuangBoDeviceRoom {
public:
    CDeviceIdentity m_identity;
    std::wstring m_strRoomName;
};
