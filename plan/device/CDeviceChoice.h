#pragma once

#include "appcommon/projectdb/CDevice.h"

#include <string>

// The device picked in the device picker: its block file, its library
// record with the typed elevation, the two hidden options and the insertion
// scale.
struct CDeviceChoice {
    std::wstring BlockFile;
    CDevice Device;
    bool InputScale = false;
    bool AlignToCurve = false;
    double Scale = 1.0;
};
