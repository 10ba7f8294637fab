#pragma once

#include "host/CadApi.h"
#include "host/ui/ControlKind.h"

#include <cstdint>
#include <string>
#include <vector>

namespace cad {

// The style word of a control window (the platform's values): window bits
// shared by every control, and the type bits of its kind. The model keeps
// styles as names (the resource's "styles"); ControlStyle translates.
namespace ws {
inline constexpr std::uint32_t child = 0x40000000;
inline constexpr std::uint32_t visible = 0x10000000;
inline constexpr std::uint32_t disabled = 0x08000000;
inline constexpr std::uint32_t clipSiblings = 0x04000000;
inline constexpr std::uint32_t border = 0x00800000;
inline constexpr std::uint32_t vScroll = 0x00200000;
inline constexpr std::uint32_t hScroll = 0x00100000;
inline constexpr std::uint32_t group = 0x00020000;
inline constexpr std::uint32_t tabStop = 0x00010000;
} // namespace ws

// Button kinds: the lowest four bits of a button's style.
namespace bs {
inline constexpr std::uint32_t pushButton = 0;
inline constexpr std::uint32_t defPushButton = 1;
inline constexpr std::uint32_t checkBox = 2;
inline constexpr std::uint32_t autoCheckBox = 3;
inline constexpr std::uint32_t radioButton = 4;
inline constexpr std::uint32_t threeState = 5;
inline constexpr std::uint32_t autoThreeState = 6;
inline constexpr std::uint32_t groupBox = 7;
inline constexpr std::uint32_t autoRadioButton = 9;
inline constexpr std::uint32_t typeMask = 0xF;
} // namespace bs

// Static controls: the type (lowest five bits: text alignment or what is
// shown) and flags.
namespace ss {
inline constexpr std::uint32_t left = 0;
inline constexpr std::uint32_t center = 1;
inline constexpr std::uint32_t right = 2;
inline constexpr std::uint32_t ownerDraw = 0xD;
inline constexpr std::uint32_t bitmap = 0xE;
inline constexpr std::uint32_t typeMask = 0x1F;
inline constexpr std::uint32_t notify = 0x100;
inline constexpr std::uint32_t centerImage = 0x200;
inline constexpr std::uint32_t sunken = 0x1000;
} // namespace ss

// List boxes.
namespace lbs {
inline constexpr std::uint32_t notify = 0x1;
inline constexpr std::uint32_t sort = 0x2;
inline constexpr std::uint32_t multipleSel = 0x8;
inline constexpr std::uint32_t extendedSel = 0x800;
} // namespace lbs

class CAD_API ControlStyle {
public:
    // The style word of a control of this kind with these style names; the
    // visible and disabled bits are the caller's.
    static std::uint32_t word(ControlKind kind, const std::vector<std::wstring>& styles);
    // The name of a window bit that can be set and cleared on any control
    // ("tabstop", "group", "vscroll", "hscroll", "clipsiblings", "border");
    // empty for other bits.
    static std::wstring windowBitName(std::uint32_t bit);
    // The window class of a kind ("Button", "Static", "ListBox", ...); empty
    // for a grid or custom control, whose class is the resource's.
    static std::wstring className(ControlKind kind);
};

} // namespace cad
