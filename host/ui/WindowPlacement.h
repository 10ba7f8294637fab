#pragma once

#include "host/ui/UiRect.h"

namespace cad {

// How a window shows itself (the show commands, same values).
namespace sw {
inline constexpr int hide = 0;
inline constexpr int showNormal = 1;
inline constexpr int showMinimized = 2;
inline constexpr int showMaximized = 3;
inline constexpr int showNoActivate = 4;
inline constexpr int show = 5;
inline constexpr int minimize = 6;
inline constexpr int showMinNoActive = 7;
inline constexpr int showNA = 8;
inline constexpr int restore = 9;
} // namespace sw

// Where a top-level window lies when restored and how it shows now: the
// window-placement record. Rectangles and points are screen pixels.
struct WindowPlacement {
    static constexpr int kSetMinPosition = 1;       // WPF_SETMINPOSITION
    static constexpr int kRestoreToMaximized = 2;   // WPF_RESTORETOMAXIMIZED
    static constexpr int kAsyncWindowPlacement = 4; // WPF_ASYNCWINDOWPLACEMENT

    int flags = 0;
    int showCommand = sw::showNormal;
    UiPoint minPosition{-1, -1};
    UiPoint maxPosition{-1, -1};
    UiRect normalPosition;
};

} // namespace cad
