#pragma once

#include "main/fasbas/CBasDeviceUtil.h"

#include <string>
#include <vector>

// One device of a controller's wiring plan table with catalogue lengths:
// its interfaces, the cables of its link with their lengths, the pipes of
// the route and the device it is wired from.
class CBasWiringPlanRow {
public:
    std::wstring strDeviceName;
    std::wstring strNumber;
    CBasDeviceUtil::InterfaceCounts interfaces{};
    std::vector<std::wstring> cableTypes;
    std::vector<std::wstring> cableAttributes;
    std::vector<double> cableLengths;
    std::vector<std::wstring> pipeTypes;
    std::vector<double> pipeLengths;
    std::wstring strConnectedTo;
    // The devices of the loop run this one starts (1 for any other).
    int count = 1;
};
