#pragma once

#include "common/VrelCommonLibExport.h"

namespace cad {
struct WindowMessage;
} // namespace cad

// The last key of interest seen while an entity pick waits, so the pick can
// tell a key that ended it from a miss.
enum PickKey : int {
    kPickKeyNone = 0,
    kPickKeyRightButton = 1,
    kPickKeyEnter = 2,
    kPickKeySpace = 3,
    kPickKeyEscape = -1,
};

// The window-message filter of entity picks: notes Enter, Escape and Space
// typed as characters and a right button going down; other messages leave
// the note alone. It never consumes a message.
VRELCOMMONLIB_API bool FilterPickKeys(cad::WindowMessage* pMsg);
// The note since the last reset.
VRELCOMMONLIB_API PickKey LastPickKey();
VRELCOMMONLIB_API void ResetPickKey();
