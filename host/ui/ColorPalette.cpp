/*
 * Converts between colour indexes and ColorRef values by way of the Color class.
 */
#include "host/ui/ColorPalette.h"

#include "host/base/Color.h"

namespace cad {

namespace {

// Red moves from the high byte to the low one: 0xFF8000 becomes the ColorRef 0x000080FF.
ColorRef fromRgb24(std::uint32_t v) { return rgb((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF); }

} // namespace

ColorRef ColorPalette::colorOf(int index) { return fromRgb24(Color::indexToRgb24(index)); }

int ColorPalette::indexOf(ColorRef color)
{
    return Color::nearestIndex(static_cast<std::uint8_t>(redOf(color)), static_cast<std::uint8_t>(greenOf(color)),
                               static_cast<std::uint8_t>(blueOf(color)));
}

} // namespace cad
