#pragma once

// How devices are lined up: on their insertion points or their centres,
// along X (direction 0) or Y (direction 1), with an offset from the
// reference.
struct CAlignDeviceParams {
    bool UseInsertPoint = true;
    int Direction = 0;
    double Offset = 0.0;
};
