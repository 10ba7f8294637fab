/*
 * Stores the text and background colours of a tracking tip.
 */
#include "host/ui/TrackingTip.h"

namespace cad {

void TrackingTip::setColors(ColorRef text, ColorRef background)
{
    textColor_ = text;
    backgroundColor_ = background;
}

} // namespace cad
