#pragma once

#include "host/CadApi.h"
#include "host/ui/ColorRef.h"

namespace cad {

// The few system colours the dialogs ask for; fixed values, so that results
// never depend on a desktop theme.
enum class SystemColor {
    buttonFace,       // COLOR_BTNFACE
    windowText,       // COLOR_WINDOWTEXT
    window,           // COLOR_WINDOW
    grayText,         // COLOR_GRAYTEXT
    highlight,        // COLOR_HIGHLIGHT
    highlightText,    // COLOR_HIGHLIGHTTEXT
    buttonShadow,     // COLOR_BTNSHADOW
    buttonHighlight,  // COLOR_BTNHIGHLIGHT
};

class CAD_API SystemColors {
public:
    static ColorRef get(SystemColor which);
};

} // namespace cad
