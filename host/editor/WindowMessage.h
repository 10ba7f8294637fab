#pragma once

#include "host/CadApi.h"

#include <cstdint>
#include <vector>

namespace cad {

// A keyboard or mouse message offered to the registered message filters
// before the editor acts on it. Message numbers and parameters keep the
// values the system compares against.
struct WindowMessage {
    // Sent to the filters after the view of a drawing window changed.
    static constexpr unsigned paint = 0x000F;
    static constexpr unsigned keyDown = 0x0100;
    static constexpr unsigned keyUp = 0x0101;
    static constexpr unsigned character = 0x0102;
    static constexpr unsigned mouseMove = 0x0200;
    static constexpr unsigned leftButtonDown = 0x0201;
    static constexpr unsigned leftButtonUp = 0x0202;
    static constexpr unsigned leftButtonDoubleClick = 0x0203;
    static constexpr unsigned rightButtonDown = 0x0204;
    static constexpr unsigned rightButtonUp = 0x0205;
    static constexpr unsigned mouseWheel = 0x020A;
    // Key state of mouse messages (wParam): the middle button held.
    static constexpr std::uint64_t middleButtonHeld = 0x0010;

    unsigned message = 0;
    // Key messages: the virtual key or the character. Wheel: the rotation
    // (multiples of 120, positive away from the user) in the high 16 bits.
    std::uint64_t wParam = 0;
    // Mouse messages: x in the low and y in the high 16 bits (pixels of the
    // drawing window). Key messages: bit 29 set when Alt is held.
    std::int64_t lParam = 0;
    std::uint32_t time = 0;
    int x = 0; // cursor position in the drawing window's pixels
    int y = 0;
};

// A filter answers true when it consumed the message.
using MessageFilter = bool (*)(WindowMessage* message);

// Adds a filter (false when it is registered already or null).
CAD_API bool registerFilterWinMsg(MessageFilter filter);
// Removes a filter (false when it was not registered).
CAD_API bool removeFilterWinMsg(MessageFilter filter);
// Offers the message to the filters, newest first; true when one consumed
// it. A filter that throws is reported and counts as not consuming.
CAD_API bool filterWinMsg(WindowMessage& message);
// The registered filters, oldest first (module unloading).
CAD_API const std::vector<MessageFilter>& messageFilters();

} // namespace cad
