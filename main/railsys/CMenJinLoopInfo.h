#pragma once

#include "appcommon/projectdb/CDeviceLink.h"
#include "appcommon/projectdb/CLinkCable.h"

#include <string>
#include <vector>

// One loop of an ACS controller or power module: its links in order, the
// cables of its first link, which label the whole loop, and the summed
// route length of its links (metres).
class CMenJinLoopInfo {
public:
    std::wstring m_strName;
    std::vector<CDeviceLink> m_links;
    std::vector<CLinkCable> m_cables;
    double m_dLength = 0.0;
};
