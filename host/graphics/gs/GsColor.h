#pragma once

#include "host/CadApi.h"

#include <cstdint>

namespace cad {

// A colour of the graphics system: red, green, blue and a fourth byte
// (255 in every colour the system makes).
struct CAD_API GsColor {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t filler = 255;

    std::uint32_t rgb24() const { return (std::uint32_t(red) << 16) | (std::uint32_t(green) << 8) | blue; }
};

} // namespace cad
