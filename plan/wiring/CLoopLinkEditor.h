#pragma once

#include "appcommon/projectdb/CDeviceIdentity.h"
#include "appcommon/projectdb/CDeviceLink.h"

#include <functional>
#include <string>
#include <vector>

// Changes the links of the devices on one loop of an owner device: for
// every other device of the working drawing, its first link to the owner on
// that loop (loop names ignoring case) is handed to the edit, and the links
// are written back into the device's holder.
class CLoopLinkEditor {
public:
    using Edit = std::function<void(std::vector<CDeviceLink>& links, int nLink)>;

    static void EditLinksOnLoop(const CDeviceIdentity& owner, const std::wstring& loopName, const Edit& edit);
};
