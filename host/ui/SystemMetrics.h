#pragma once

#include "host/CadApi.h"

namespace cad {

// The few system metrics the dialogs ask for, in pixels; fixed values of a
// 1920 x 1080 display at 96 dots per inch, so that layouts never depend on
// a desktop theme.
enum class SystemMetric {
    screenWidth,      // SM_CXSCREEN
    screenHeight,     // SM_CYSCREEN
    vScrollWidth,     // SM_CXVSCROLL
    hScrollHeight,    // SM_CYHSCROLL
    captionHeight,    // SM_CYCAPTION
    sizeFrameWidth,   // SM_CXSIZEFRAME
    sizeFrameHeight,  // SM_CYSIZEFRAME
    minTrackWidth,    // SM_CXMINTRACK
    minTrackHeight,   // SM_CYMINTRACK
    hThumbWidth,      // SM_CXHTHUMB
};

class CAD_API SystemMetrics {
public:
    static int get(SystemMetric which);
};

} // namespace cad
