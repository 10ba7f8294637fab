#pragma once

#include "appcommon/projectdb/CDevice.h"

#include <functional>
#include <string>
#include <vector>

// Changes the links of the devices on one loop of an owner device: for
// each device given but the owner, its first link to the owner on that loop
// (loop names ignoring case), read afresh from its holder, is handed to the
// edit, and the links are written back into the holder. The caller gives
// the devices from the index it holds; those linked on the loop suffice.
class CLoopLinkEditor {
public:
    using Edit = std::function<void(std::vector<CDeviceLink>& links, int nLink)>;

    static void EditLinksOnLoop(const std::vector<CDevice>& devices, const CDeviceIdentity& owner,
                                const std::wstring& loopName, const Edit& edit);
};
