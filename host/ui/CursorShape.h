#pragma once

namespace cad {

// The pointer shapes a control asks for (the standard cursors it loads).
enum class CursorShape {
    arrow,   // IDC_ARROW
    sizeWE,  // IDC_SIZEWE: a bar that moves left and right
    sizeNS,  // IDC_SIZENS: a bar that moves up and down
};

} // namespace cad
