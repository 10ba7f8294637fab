#pragma once

#include "appcommon/projectdb/CDeviceLink.h"
#include "appcommon/projectdb/CLinkCable.h"

#include <vector>

// One branch of the clock network: the links of its devices in drawing
// order (a whole loop, or one direct link), the cables of its first link and
// the summed route length of its links in metres.
class CClockBranch {
public:
    CClockBranch() = default;

    std::vector<CDeviceLink> m_links;
    std::vector<CLinkCable> m_cables;
    double m_dCableLength = 0.0;
};
