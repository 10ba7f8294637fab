#pragma once

#include "main/sysdwg/CPdsLinkInfo.h"

#include "appcommon/projectdb/CDevice.h"

#include <set>
#include <string>
#include <vector>

// One distribution frame (or cable junction box) with its direct links,
// split into outlets and frames below it, and the rooms of its outlets.
class CPdsFrameInfo : public CDevice {
public:
    CPdsFrameInfo() = default;
    explicit CPdsFrameInfo(const CDevice& device) : CDevice(device) {}

    // In child-link order.
    std::vector<CPdsLinkInfo> m_socketLinks;
    std::vector<CPdsLinkInfo> m_subFrameLinks;
    // Its own link list is one link to no parent.
    bool m_bCentral = false;
    // Distinct, in order of first appearance; the user may reorder them.
    std::vector<std::wstring> m_roomNames;
    std::set<std::wstring> m_roomSet;
};
