#pragma once

#include "host/base/ObjectId.h"

#include <cstdint>

// One entity a build of the topology works from, with the index of the
// drawing it belongs to.
struct CTopologyWorkItem {
    cad::ObjectId id;
    std::int32_t drawing = 0;
};
