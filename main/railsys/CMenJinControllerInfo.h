#pragma once

#include "main/railsys/CMenJinLinkInfo.h"

#include "appcommon/projectdb/CDevice.h"

#include <string>
#include <vector>

// A door controller with its link to the access switch, a link per
// controlled device (in link order) and the rooms of those devices in the
// order they first appear.
class CMenJinControllerInfo {
public:
    CDevice m_device;
    CMenJinLinkInfo m_link;
    std::vector<CMenJinLinkInfo> m_deviceLinks;
    std::vector<std::wstring> m_roomNames;
};
