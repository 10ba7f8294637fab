#pragma once

#include "main/fasbas/CBasJhpxtCable.h"

#include "appcommon/projectdb/CDevice.h"

#include <vector>

// A device of the wiring plan drawing with the cables and the length of
// the hop from the device before it.
class CBasJhpxtLinkItem {
public:
    CDevice device;
    std::vector<CBasJhpxtCable> cables;
    double dHopLength = 0.0;
};
