#pragma once

#include "host/CadApi.h"
#include "host/ui/UiRect.h"

namespace cad {

// Dialog units to pixels at 96 dpi. The base units of a dialog font are its
// pixel height (point size * 96 / 72, rounded) and half that as the average
// character width; x pixels = x units * width / 4 and y pixels = y units *
// height / 8, each rounded to nearest.
class CAD_API DialogUnits {
public:
    explicit DialogUnits(int fontPointSize = 9);

    int baseWidth() const { return baseWidth_; }
    int baseHeight() const { return baseHeight_; }
    int toPixelsX(int units) const;
    int toPixelsY(int units) const;
    // x, y, width, height in dialog units.
    UiRect toPixels(int x, int y, int width, int height) const;

private:
    int baseWidth_;
    int baseHeight_;
};

} // namespace cad
