#pragma once

#include "host/CadApi.h"

namespace cad {

class Control;

// The one control that receives the mouse while it holds the capture
// (SetCapture, ReleaseCapture, GetCapture); a driver sends it the moves and
// the button release wherever the pointer is.
class CAD_API MouseCapture {
public:
    static void set(Control* control);
    // Releases the capture whoever holds it.
    static void release();
    static Control* control();
};

} // namespace cad
