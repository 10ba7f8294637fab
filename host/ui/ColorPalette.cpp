#include "host/ui/ColorPalette.h"

#include <array>

namespace cad {

namespace {

// Hue h in degrees at full saturation and value.
ColorRef hueColor(int h)
{
    const double x = (h % 60) / 60.0;
    const int sector = h / 60;
    const unsigned up = static_cast<unsigned>(255 * x);
    const unsigned down = 255 - up;
    switch (sector) {
    case 0: return rgb(255, up, 0);
    case 1: return rgb(down, 255, 0);
    case 2: return rgb(0, 255, up);
    case 3: return rgb(0, down, 255);
    case 4: return rgb(up, 0, 255);
    default: return rgb(255, 0, down);
    }
}

// The standard index table truncates its shades.
unsigned scaled(unsigned v, double f) { return static_cast<unsigned>(v * f); }

ColorRef scale(ColorRef c, double f)
{
    return rgb(scaled(redOf(c), f), scaled(greenOf(c), f), scaled(blueOf(c), f));
}

// Half-way to white, rounded down as the standard index table does.
ColorRef lighten(ColorRef c)
{
    auto half = [](unsigned v) { return v + (255 - v) / 2; };
    return rgb(half(redOf(c)), half(greenOf(c)), half(blueOf(c)));
}

std::array<ColorRef, 256> buildPalette()
{
    std::array<ColorRef, 256> p{};
    p[0] = rgb(0, 255, 0);
    const ColorRef basics[] = {rgb(255, 0, 0), rgb(255, 255, 0), rgb(0, 255, 0), rgb(0, 255, 255),
                               rgb(0, 0, 255), rgb(255, 0, 255), rgb(255, 255, 255),
                               rgb(255, 255, 255), rgb(255, 255, 255)};
    for (int i = 0; i < 9; ++i)
        p[1 + i] = basics[i];
    const double shades[] = {1.0, 0.65, 0.5, 0.3, 0.15};
    for (int hue = 0; hue < 24; ++hue) {
        const ColorRef full = hueColor(hue * 15);
        for (int s = 0; s < 5; ++s) {
            const ColorRef dark = scale(full, shades[s]);
            const ColorRef light = scale(lighten(full), shades[s]);
            p[10 + hue * 10 + s * 2] = dark;
            p[10 + hue * 10 + s * 2 + 1] = light;
        }
    }
    const unsigned greys[] = {84, 118, 152, 186, 220, 255};
    for (int i = 0; i < 6; ++i)
        p[250 + i] = rgb(greys[i], greys[i], greys[i]);
    return p;
}

const std::array<ColorRef, 256>& palette()
{
    static const std::array<ColorRef, 256> table = buildPalette();
    return table;
}

long distance2(ColorRef a, ColorRef b)
{
    const long dr = long(redOf(a)) - long(redOf(b));
    const long dg = long(greenOf(a)) - long(greenOf(b));
    const long db = long(blueOf(a)) - long(blueOf(b));
    return dr * dr + dg * dg + db * db;
}

} // namespace

ColorRef ColorPalette::colorOf(int index)
{
    if (index < 0 || index > 255)
        return rgb(255, 255, 255);
    return palette()[index];
}

int ColorPalette::indexOf(ColorRef color)
{
    int best = 1;
    long bestDistance = distance2(palette()[1], color);
    for (int i = 2; i < 256 && bestDistance > 0; ++i) {
        const long d = distance2(palette()[i], color);
        if (d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

} // namespace cad
