#pragma once

#include <cstdint>

namespace cad {

// A colour as the system stores it: 0x00BBGGRR.
using ColorRef = std::uint32_t;

// Marks "use the control's default colour" in grids and cells.
inline constexpr ColorRef kDefaultColor = 0xFF000000u;

constexpr ColorRef rgb(unsigned r, unsigned g, unsigned b)
{
    return (r & 0xFFu) | ((g & 0xFFu) << 8) | ((b & 0xFFu) << 16);
}
constexpr unsigned redOf(ColorRef c) { return c & 0xFFu; }
constexpr unsigned greenOf(ColorRef c) { return (c >> 8) & 0xFFu; }
constexpr unsigned blueOf(ColorRef c) { return (c >> 16) & 0xFFu; }

} // namespace cad
