#pragma once

#include "main/railsys/CMenJinControllerInfo.h"
#include "main/railsys/CMenJinLinkInfo.h"

#include "appcommon/projectdb/CDevice.h"

#include <vector>

// An access switch with its link to the core switch and its controllers.
class CMenJinSwitchInfo {
public:
    CDevice m_device;
    CMenJinLinkInfo m_link;
    std::vector<CMenJinControllerInfo> m_controllers;
};
