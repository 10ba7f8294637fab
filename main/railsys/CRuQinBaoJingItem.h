#pragma once

#include "main/railsys/CRuQinBaoJingGroup.h"

#include "appcommon/projectdb/CDeviceLink.h"
#include "appcommon/projectdb/CLinkCable.h"

#include <vector>

// One link to the alarm host with its cables and route length (metres), and
// the group of devices the symbol drawn for it stands for.
class CRuQinBaoJingItem {
public:
    std::vector<CLinkCable> m_cables;
    double m_dLength = 0.0;
    CDeviceLink m_link;
    CRuQinBaoJingGroup m_group;
};
