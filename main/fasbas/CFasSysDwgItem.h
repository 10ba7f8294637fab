#pragma once

#include "appcommon/projectdb/CDeviceIdentity.h"

#include <cstdint>
#include <string>

// One item of the FAS system drawing: a device, or a run of devices with
// consecutive numbers drawn as one, or a telephone loop.
class CFasSysDwgItem {
public:
    CFasSysDwgItem();
    virtual ~CFasSysDwgItem();
    CFasSysDwgItem(const CFasSysDwgItem&) = default;
    CFasSysDwgItem& operator=(const CFasSysDwgItem&) = default;

    // The device that stands for the item; empty for a telephone loop.
    std::wstring Name;
    // Written under the item's block: the merged numbers, a loop's name, or
    // the telephone host's number.
    std::wstring Label;
    // The device whose block is drawn for the item.
    CDeviceIdentity Identity;
    // The depth in the telephone tree (0 host, 1 its child, 2 a telephone
    // loop, 3 a device on it); 0 on the loops of a controller.
    std::int32_t Level = 0;
    // How many devices the item stands for.
    std::int32_t Count = 1;
};
