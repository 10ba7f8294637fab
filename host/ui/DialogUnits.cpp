/*
 * Turns a font's point size into pixel base units once, in the constructor, and scales dialog
 * coordinates by them.
 */
#include "host/ui/DialogUnits.h"

namespace cad {

namespace {

int mulDivRound(int value, int numerator, int denominator)
{
    // Widened so the product cannot overflow int. Half the denominator is added away from zero: 5
    // * 6 / 4 = 7.5 gives 8, and -7.5 gives -8.
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

} // namespace

DialogUnits::DialogUnits(int fontPointSize)
{
    // Zero or less falls back to 9 points, which gives height 12 and width 6.
    const int points = fontPointSize > 0 ? fontPointSize : 9;
    baseHeight_ = mulDivRound(points, 96, 72);
    baseWidth_ = baseHeight_ / 2;
}

int DialogUnits::toPixelsX(int units) const { return mulDivRound(units, baseWidth_, 4); }

int DialogUnits::toPixelsY(int units) const { return mulDivRound(units, baseHeight_, 8); }

UiRect DialogUnits::toPixels(int x, int y, int width, int height) const
{
    const int left = toPixelsX(x);
    const int top = toPixelsY(y);
    return {left, top, left + toPixelsX(width), top + toPixelsY(height)};
}

} // namespace cad
