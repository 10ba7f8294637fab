#pragma once

#include "appcommon/projectdb/CDeviceLink.h"
#include "appcommon/projectdb/CLinkCable.h"

#include <string>
#include <vector>

// One direct link of a distribution frame, with what the structured-cabling
// and telephone drawings need of it: the room of its outlet, its cables and
// the length of its route.
class CPdsLinkInfo : public CDeviceLink {
public:
    CPdsLinkInfo() = default;
    explicit CPdsLinkInfo(const CDeviceLink& link) : CDeviceLink(link) {}

    // Empty for a child that is no outlet or lies in no room.
    std::wstring m_strRoomName;
    std::vector<CLinkCable> m_cables;
    // Metres, from the topology.
    double m_dLength = 0.0;
};
