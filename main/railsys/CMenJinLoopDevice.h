#pragma once

#include "main/railsys/CMenJinLoopInfo.h"

#include "appcommon/projectdb/CDevice.h"

#include <vector>

// An ACS controller or power module with its loops, in the order of its
// loop list.
class CMenJinLoopDevice {
public:
    CDevice m_device;
    std::vector<CMenJinLoopInfo> m_loops;
};
