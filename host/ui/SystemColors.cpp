/*
 * Answers colour queries from a constant table held in a switch, with no state and no call to the
 * desktop.
 */
#include "host/ui/SystemColors.h"

namespace cad {

ColorRef SystemColors::get(SystemColor which)
{
    switch (which) {
    case SystemColor::buttonFace: return rgb(240, 240, 240);
    case SystemColor::windowText: return rgb(0, 0, 0);
    case SystemColor::window: return rgb(255, 255, 255);
    case SystemColor::grayText: return rgb(109, 109, 109);
    case SystemColor::highlight: return rgb(0, 120, 215);
    case SystemColor::highlightText: return rgb(255, 255, 255);
    case SystemColor::buttonShadow: return rgb(160, 160, 160);
    case SystemColor::buttonHighlight: return rgb(255, 255, 255);
    }
    // Each enumerator returns above, so only a value cast from outside the enumeration gets here.
    return 0;
}

} // namespace cad
