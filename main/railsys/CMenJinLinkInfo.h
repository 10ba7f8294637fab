#pragma once

#include "appcommon/projectdb/CDeviceLink.h"
#include "appcommon/projectdb/CLinkCable.h"

#include <string>
#include <vector>

// The link that reaches a device of the railway access-control drawing from
// its parent, with its cables, its route length (metres, 0 without a route)
// and the room of the device.
class CMenJinLinkInfo {
public:
    std::vector<CDeviceLink> m_links;
    std::vector<CLinkCable> m_cables;
    double m_dLength = 0.0;
    std::wstring m_strRoomName;
};
