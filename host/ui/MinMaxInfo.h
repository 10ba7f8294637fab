#pragma once

#include "host/ui/UiRect.h"

namespace cad {

// The sizes a window may take, asked of it before it is sized or maximized
// (the min/max record); sizes are whole windows, frame included.
struct MinMaxInfo {
    UiSize maxSize;
    UiPoint maxPosition;
    UiSize minTrackSize;
    UiSize maxTrackSize;
};

} // namespace cad
