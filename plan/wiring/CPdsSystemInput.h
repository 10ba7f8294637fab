#pragma once

#include "plan/wiring/CPdsSystemRow.h"

// What the structured-cabling diagram is drawn from: the frame table built
// at OK, the feeder length and the interval between loops.
struct CPdsSystemInput {
    CPdsFrameTable Table;
    double FeederLength = 0.0;
    double LoopInterval = 0.0;
};
