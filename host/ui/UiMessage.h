#pragma once

#include "host/ui/UiRect.h"

namespace cad {

enum class UiMessageKind {
    keyDown,
    keyUp,
    lButtonDown,
    lButtonUp,
    lButtonDblClk,
    rButtonDown,
    rButtonUp,
    mouseMove,
    mouseWheel,
};

// A raw input message offered to a dialog's preTranslateMessage before the
// target control handles it.
struct UiMessage {
    UiMessageKind kind = UiMessageKind::keyDown;
    int controlId = 0;   // target control; 0 for the dialog itself
    int key = 0;         // virtual key code
    UiPoint point;       // in the target control's pixels
    int wheelDelta = 0;
};

} // namespace cad
