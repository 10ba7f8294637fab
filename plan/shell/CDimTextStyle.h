#pragma once

#include "plan/shell/CTextStyleChoice.h"

// The text look given to many annotations at once; the rotation (degrees)
// applies only when Rotate is set.
struct CDimTextStyle {
    CTextStyleChoice Text;
    bool Rotate = false;
    double Rotation = 0.0;
};
