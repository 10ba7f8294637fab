#pragma once

#include "host/CadApi.h"

#include <unordered_map>

struct _cairo;

namespace cad {

class GiTextLayout;

// Paints laid-out texts with the CJK outline font the host ships with
// (WenQuanYi Micro Hei through cairo's font selection), each character
// stretched into the cell the text metrics gave it, so that what is drawn
// matches what was measured whatever the font's own advances.
class CAD_API GlyphPainter {
public:
    explicit GlyphPainter(_cairo* cr, bool antialias = true);

    // Paints the characters; textToDevice maps the layout's coordinates
    // (x along the baseline, y up) to the device, as a cairo matrix
    // {xx, yx, xy, yy, x0, y0}. The source colour is the caller's.
    void paint(const GiTextLayout& layout, const double textToDevice[6]);

private:
    double advanceOf(char32_t c);

    _cairo* cr_;
    double capHeight_ = 0.7;
    double fullWidthBottom_ = -0.1;
    double fullWidthHeight_ = 0.9;
    std::unordered_map<char32_t, double> advances_;
};

} // namespace cad
