#pragma once

#include "host/CadApi.h"

#include <string>
#include <string_view>

namespace cad {

// Virtual key codes (the platform's values, which the system compares
// against) and their script names.
class CAD_API Keys {
public:
    static constexpr int kBack = 0x08;
    static constexpr int kTab = 0x09;
    static constexpr int kReturn = 0x0D;
    static constexpr int kShift = 0x10;
    static constexpr int kControl = 0x11;
    static constexpr int kEscape = 0x1B;
    static constexpr int kSpace = 0x20;
    static constexpr int kPageUp = 0x21;
    static constexpr int kPageDown = 0x22;
    static constexpr int kEnd = 0x23;
    static constexpr int kHome = 0x24;
    static constexpr int kLeft = 0x25;
    static constexpr int kUp = 0x26;
    static constexpr int kRight = 0x27;
    static constexpr int kDown = 0x28;
    static constexpr int kInsert = 0x2D;
    static constexpr int kDelete = 0x2E;
    static constexpr int kF1 = 0x70;
    // Joined to a key code for the key pressed with Alt held ("Alt+Insert").
    static constexpr int kAlt = 0x10000;

    // Names are matched ignoring case: Back, Tab, Return (or Enter), Shift,
    // Control, Escape (or Esc), Space, PageUp, PageDown, End, Home, Left, Up,
    // Right, Down, Insert, Delete, F1..F12, and one letter or digit, each
    // optionally after "Alt+". 0 when unknown.
    static int code(std::wstring_view name);
    static std::wstring name(int code);
};

} // namespace cad
