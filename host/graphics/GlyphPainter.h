#pragma once

#include "host/CadApi.h"

#include <cstddef>
#include <optional>
#include <unordered_map>
#include <vector>

struct _cairo;

namespace cad {

class FontFallback;
class GiTextLayout;
struct PlacedGlyph;
enum class CharClass;

// Paints laid-out texts with the CJK outline font the host ships with
// (WenQuanYi Micro Hei), or a font of the system for the characters it
// lacks (FontFallback), each character fitted into the cell the text
// metrics gave it, so that what is drawn matches what was measured whatever
// the font's own advances. A glyph narrower than its class's regular one
// keeps that glyph's scale, centred in its cell, so its strokes stay as
// heavy as its neighbours'.
class CAD_API GlyphPainter {
public:
    explicit GlyphPainter(_cairo* cr, bool antialias = true);

    // Paints the characters; textToDevice maps the layout's coordinates
    // (x along the baseline, y up) to the device, as a cairo matrix
    // {xx, yx, xy, yy, x0, y0}. The source colour is the caller's.
    void paint(const GiTextLayout& layout, const double textToDevice[6]);

private:
    // The heights of a face that the text size stands for: Latin capitals,
    // and ideographs with their bottom below the baseline.
    struct FaceHeights {
        double capHeight = 0.7;
        double fullWidthBottom = -0.1;
        double fullWidthHeight = 0.9;
    };

    const FaceHeights& heightsOf(std::size_t face);
    double advanceOf(char32_t c);
    // Glyph space to cell, along the baseline.
    double horizontalScale(const PlacedGlyph& g, std::size_t face, CharClass kind);
    void useFace(std::size_t face);

    _cairo* cr_;
    FontFallback& fonts_;
    std::optional<std::size_t> current_;
    std::vector<std::optional<FaceHeights>> heights_;
    std::unordered_map<char32_t, double> advances_;
};

} // namespace cad
