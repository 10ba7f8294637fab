/*
 * Turns colour settings into 24-bit RGB values and index numbers, and back. A colour holds a
 * method plus an index or a packed value, and the getters convert on demand through one shared
 * 256-entry palette that is built at first use. Going from RGB to an index is a nearest match, so
 * a round trip may change the colour.
 */
#include "host/database/Color.h"

#include <array>
#include <cmath>
#include <limits>

namespace cad {

namespace {

// Each component has to lie in 0-255, since a larger one would spill into the next channel: 255,
// 128, 0 gives 0xFF8000.
std::uint32_t pack(int r, int g, int b)
{
    return (static_cast<std::uint32_t>(r) << 16) | (static_cast<std::uint32_t>(g) << 8) | static_cast<std::uint32_t>(b);
}

// The 256-entry index palette: 1-9 named colours, 10-249 twenty-four hues in
// five shades, each at full and at half saturation, 250-255 greys.
std::array<std::uint32_t, 256> buildPalette()
{
    std::array<std::uint32_t, 256> p{};
    p[0] = pack(0, 0, 0);
    const int named[10][3] = {{0, 0, 0},     {255, 0, 0},   {255, 255, 0}, {0, 255, 0},     {0, 255, 255},
                              {0, 0, 255},   {255, 0, 255}, {255, 255, 255}, {128, 128, 128}, {192, 192, 192}};
    for (int i = 1; i <= 9; ++i)
        p[i] = pack(named[i][0], named[i][1], named[i][2]);
    const double shades[5] = {255, 204, 153, 127, 76};
    // Hue, saturation and value turned into RGB. For 31: hue step 2 is 30 degrees and k is 1, so v
    // is 255 and s is 0.5; c is 127.5, x 63.75 and m 127.5, which rounds to 255, 191, 128.
    for (int i = 10; i <= 249; ++i) {
        const int hueStep = (i - 10) / 10;
        const int k = (i - 10) % 10;
        const double v = shades[k / 2];
        const double s = (k % 2) ? 0.5 : 1.0;
        const double h = hueStep * 15.0;
        const double c = v * s;
        const double hp = h / 60.0;
        const double x = c * (1 - std::fabs(std::fmod(hp, 2.0) - 1));
        double r = 0, g = 0, b = 0;
        if (hp < 1) { r = c; g = x; }
        else if (hp < 2) { r = x; g = c; }
        else if (hp < 3) { g = c; b = x; }
        else if (hp < 4) { g = x; b = c; }
        else if (hp < 5) { r = x; b = c; }
        else { r = c; b = x; }
        const double m = v - c;
        p[i] = pack(static_cast<int>(std::lround(r + m)), static_cast<int>(std::lround(g + m)),
                    static_cast<int>(std::lround(b + m)));
    }
    const int greys[6] = {51, 91, 132, 173, 214, 255};
    for (int i = 0; i < 6; ++i)
        p[250 + i] = pack(greys[i], greys[i], greys[i]);
    return p;
}

const std::array<std::uint32_t, 256>& palette()
{
    static const auto p = buildPalette();
    return p;
}

} // namespace

// Takes any int: -3 gives byBlock and 300 gives byLayer, so what reaches index_ fits its eight
// bits.
Color Color::fromIndex(int index)
{
    Color c;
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
    return fromRgb(static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
                   static_cast<std::uint8_t>(value));
}

int Color::colorIndex() const
{
    switch (method_) {
    case Method::byLayer: return kByLayer;
    case Method::byBlock: return kByBlock;
    case Method::byAci: return index_;
    // This does not recurse: for byColor, rgb24() hands rgb_ to red() and its siblings before it
    // would ask for an index.
    case Method::byColor: return nearestIndex(red(), green(), blue());
    case Method::none: return 257;
    }
    return kByLayer;
}

std::uint32_t Color::rgb24() const
{
    if (method_ == Method::byColor)
        return rgb_;
    return indexToRgb24(colorIndex());
}

std::uint8_t Color::red() const { return static_cast<std::uint8_t>(rgb24() >> 16); }
std::uint8_t Color::green() const { return static_cast<std::uint8_t>(rgb24() >> 8); }
std::uint8_t Color::blue() const { return static_cast<std::uint8_t>(rgb24()); }

std::uint32_t Color::indexToRgb24(int index)
{
    // Numbers without a palette colour, such as the 257 of Method::none, come out white.
    if (index <= 0 || index >= 256)
        return pack(255, 255, 255);
    return palette()[static_cast<std::size_t>(index)];
}

// The smallest squared RGB distance wins, on a tie the lowest index: white matches 7 and 255
// exactly and gives 7. Index 0 is not tried, so black gives 18 (76, 0, 0) at distance 5776.
int Color::nearestIndex(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    int best = 7;
    long bestD = std::numeric_limits<long>::max();
    for (int i = 1; i < 256; ++i) {
        const std::uint32_t v = palette()[static_cast<std::size_t>(i)];
        const long dr = static_cast<long>((v >> 16) & 0xFF) - r;
        const long dg = static_cast<long>((v >> 8) & 0xFF) - g;
        const long db = static_cast<long>(v & 0xFF) - b;
        const long d = dr * dr + dg * dg + db * db;
        if (d < bestD) {
            bestD = d;
            best = i;
        }
    }
    return best;
}

} // namespace cad
