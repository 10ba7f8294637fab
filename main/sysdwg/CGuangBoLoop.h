#pragma once

#include "appcommon/projectdb/CDeviceLink.h"
#include "appcommon/projectdb/CLinkCable.h"

#include <vector>

// One loop of the broadcast output controller as the drawing shows it (a
// device linked directly to the controller is a loop of one link): its links
// in child-link order, the cables of its first link, the summed route length
// and, in the room-group drawing, the summed power of its speakers.
class CGuangBoLoop {
public:
    std::vector<CDeviceLink> m_links;
    std::vector<CLinkCable> m_cables;
    double m_dCableLength = 0.0;
    double m_dPower = 0.0;
};
