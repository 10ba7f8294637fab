#pragma once

// One inside interval of a horizontal sweep line: from startX to endX (not
// smaller) at height y.
struct SweepLineSeg {
    double startX = 0.0;
    double endX = 0.0;
    double y = 0.0;
};
