/*
 * Converts colours between by-layer, by-block, palette index and 24-bit RGB forms. The factories
 * set the method and at most the one field it uses, leaving the rest at their defaults, so the
 * defaulted comparison works field by field. Reading goes through rgb24 and colorIndex, which call
 * each other for different methods, and both table lookup and nearest match use one shared
 * palette.
 */
#include "host/base/Color.h"

#include <array>
#include <cmath>
#include <limits>

namespace cad {

namespace {

// Each channel must be 0-255: nothing is masked here, so a larger value would spill into the
// channel above.
std::uint32_t pack(int r, int g, int b)
{
    return (static_cast<std::uint32_t>(r) << 16) | (static_cast<std::uint32_t>(g) << 8) | static_cast<std::uint32_t>(b);
}

// The 256-entry index palette: 1-7 named colours, 8 and 9 greys, 10-249
// twenty-four hues in steps of 15 degrees with ten shades each (full, full
// lightened half-way to white, then 65 %, 50 %, 30 % and 15 % of both,
// truncated), 250-255 greys.
std::uint32_t hueColor(int degrees)
{
    // In each 60-degree sector one channel is 255, one is 0 and the third rises or falls. For 75
    // degrees x is 0.25, so up is 63, down is 192 and the result is (192, 255, 0).
    const double x = (degrees % 60) / 60.0;
    const int up = static_cast<int>(255 * x);
    const int down = 255 - up;
    switch (degrees / 60) {
    case 0: return pack(255, up, 0);
    case 1: return pack(down, 255, 0);
    case 2: return pack(0, 255, up);
    case 3: return pack(0, down, 255);
    case 4: return pack(up, 0, 255);
    default: return pack(255, 0, down);
    }
}

std::uint32_t mapChannels(std::uint32_t c, int (*f)(int))
{
    return pack(f((c >> 16) & 0xFF), f((c >> 8) & 0xFF), f(c & 0xFF));
}

std::array<std::uint32_t, 256> buildPalette()
{
    std::array<std::uint32_t, 256> p{};
    const int named[10][3] = {{255, 255, 255}, {255, 0, 0},   {255, 255, 0},     {0, 255, 0},     {0, 255, 255},
                              {0, 0, 255},     {255, 0, 255}, {255, 255, 255}, {128, 128, 128}, {192, 192, 192}};
    for (int i = 0; i <= 9; ++i)
        p[i] = pack(named[i][0], named[i][1], named[i][2]);
    const double shades[5] = {1.0, 0.65, 0.5, 0.3, 0.15};
    for (int hue = 0; hue < 24; ++hue) {
        const std::uint32_t full = hueColor(hue * 15);
        const std::uint32_t light = mapChannels(full, [](int v) { return v + (255 - v) / 2; });
        for (int s = 0; s < 5; ++s) {
            const double f = shades[s];
            auto scaled = [f](std::uint32_t c) {
                return pack(static_cast<int>(((c >> 16) & 0xFF) * f), static_cast<int>(((c >> 8) & 0xFF) * f),
                            static_cast<int>((c & 0xFF) * f));
            };
            // Even indices hold the full colour, odd ones the lightened. Hue 0 at 65 % gives 12 =
            // (165, 0, 0) and 13 = (165, 82, 82); the last write lands on 10 + 230 + 8 + 1 = 249,
            // just below the greys.
            p[10 + hue * 10 + s * 2] = scaled(full);
            p[10 + hue * 10 + s * 2 + 1] = scaled(light);
        }
    }
    const int greys[6] = {84, 118, 152, 186, 220, 255};
    for (int i = 0; i < 6; ++i)
        p[250 + i] = pack(greys[i], greys[i], greys[i]);
    return p;
}

const std::array<std::uint32_t, 256>& palette()
{
    // Built at the first call and only once, even when several threads arrive together.
    static const auto p = buildPalette();
    return p;
}

} // namespace

Color Color::fromIndex(int index)
{
    Color c;
    // Out-of-range indices are not refused: negatives become by block and anything above 255 by
    // layer, so the cast below always fits. The 257 that colorIndex gives for Method::none
    // therefore comes back as by layer.
    if (index <= 0) {
        c.method_ = Method::byBlock;
    } else if (index >= 256) {
        c.method_ = Method::byLayer;
    } else {
        c.method_ = Method::byAci;
        c.index_ = static_cast<std::uint8_t>(index);
    }
    return c;
}

Color Color::fromRgb(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    Color c;
    c.method_ = Method::byColor;
    c.rgb_ = pack(r, g, b);
    return c;
}

Color Color::fromRgb24(std::uint32_t value)
{
    // The casts keep the low byte of each shift, so bits above the 24 colour bits are dropped.
    return fromRgb(static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
                   static_cast<std::uint8_t>(value));
}

int Color::colorIndex() const
{
    switch (method_) {
    case Method::byLayer: return kByLayer;
    case Method::byBlock: return kByBlock;
    case Method::byAci: return index_;
    case Method::byColor: return nearestIndex(red(), green(), blue());
    case Method::none: return 257;
    }
    return kByLayer;
}

std::uint32_t Color::rgb24() const
{
    // This test must come first: for a true colour colorIndex calls red, green and blue, which
    // come back here, and without it the calls would never end.
    if (method_ == Method::byColor)
        return rgb_;
    return indexToRgb24(colorIndex());
}

std::uint8_t Color::red() const { return static_cast<std::uint8_t>(rgb24() >> 16); }
std::uint8_t Color::green() const { return static_cast<std::uint8_t>(rgb24() >> 8); }
std::uint8_t Color::blue() const { return static_cast<std::uint8_t>(rgb24()); }

std::uint32_t Color::indexToRgb24(int index)
{
    if (index <= 0 || index >= 256)
        return pack(255, 255, 255);
    return palette()[static_cast<std::size_t>(index)];
}

int Color::nearestIndex(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    int best = 7;
    long bestD = std::numeric_limits<long>::max();
    // Starts at 1 because 0 means by block, not a palette colour.
    for (int i = 1; i < 256; ++i) {
        const std::uint32_t v = palette()[static_cast<std::size_t>(i)];
        const long dr = static_cast<long>((v >> 16) & 0xFF) - r;
        const long dg = static_cast<long>((v >> 8) & 0xFF) - g;
        const long db = static_cast<long>(v & 0xFF) - b;
        const long d = dr * dr + dg * dg + db * db;
        // Strictly less, so the lowest index wins a tie: pure red gives 1 rather than 10, and
        // white gives 7 rather than 255.
        if (d < bestD) {
            bestD = d;
            best = i;
        }
    }
    return best;
}

} // namespace cad
