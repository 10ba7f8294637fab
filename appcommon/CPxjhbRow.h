#pragma once

#include "appcommon/projectdb/CDeviceLink.h"

#include <cstdint>

// One row of a module-box wiring plan table: the link of a controlled device
// to the box, and how many rows from this one on belong to the same device
// entity (their cells are merged); 1 until the table counts them.
class CPxjhbRow : public CDeviceLink {
public:
    std::int32_t count = 1;
};
