#pragma once

#include "host/ui/UiEvent.h"
#include "host/ui/UiRect.h"

#include <cstdint>
#include <string>

namespace cad {

// One command or notification from a control (or menu) to its dialog. The
// handler may answer through result; where a refusal is possible a
// negative result refuses.
struct Notification {
    int controlId = 0;
    UiEvent event = UiEvent::command;
    int row = -1;              // grid row, list item
    int column = -1;           // grid column, list sub-item
    std::uint32_t item = 0;    // tree item
    std::wstring text;         // edited text
    int key = 0;               // key code of keyDown
    int delta = 0;             // spin delta
    UiPoint point;             // in the control's pixels
    long result = 0;
};

} // namespace cad
