#pragma once

#include "host/base/ObjectId.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// One row of the structured-cabling table: a kind of device on a floor, the
// floor whose distribution frame serves it, how many there are, and the
// library device whose block stands for them (its DeviceID names the block
// file). The block reference is set once the row is drawn.
class CPdsSystemRow {
public:
    std::wstring frameFloor;
    std::wstring deviceName;
    std::int32_t deviceCount = 0;
    std::wstring deviceFloor;
    std::int32_t deviceId = 0;
    cad::ObjectId blockRefId;
};

// The rows by the floor of their frame, floors in plain code-unit order;
// each list sorted by device floor ignoring case, equal floors in the order
// the rows came.
using CPdsFrameTable = std::map<std::wstring, std::vector<CPdsSystemRow>>;
