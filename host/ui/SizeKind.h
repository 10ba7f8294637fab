#pragma once

namespace cad {

// What a size notification tells (the size kinds, same values).
enum class SizeKind {
    restored = 0,   // SIZE_RESTORED: resized, neither minimized nor maximized
    minimized = 1,  // SIZE_MINIMIZED
    maximized = 2,  // SIZE_MAXIMIZED
    maxShow = 3,    // SIZE_MAXSHOW: to other windows, one was restored from maximized
    maxHide = 4,    // SIZE_MAXHIDE: to other windows, one was maximized
};

} // namespace cad
