#include "host/graphics/GlyphPainter.h"

#include "host/gi/FontModel.h"
#include "host/gi/GiTextLayout.h"
#include "host/graphics/FontFallback.h"
#include "host/platform/CodePage.h"

#include <cairo.h>

#include <algorithm>

namespace cad {

namespace {

std::string utf8Of(char32_t c) { return toUtf8(std::wstring(1, static_cast<wchar_t>(c))); }

// A regular glyph of each class of the text metrics, whose width sets the
// horizontal scale of the class's cells.
char32_t referenceOf(CharClass kind)
{
    switch (kind) {
    case CharClass::digit: return U'0';
    case CharClass::upper: return U'H';
    case CharClass::lower: return U'n';
    case CharClass::narrow: return U'l';
    case CharClass::wide: return U'M';
    case CharClass::punctuation: return U'#';
    default: return 0;
    }
}

} // namespace

GlyphPainter::GlyphPainter(cairo_t* cr, bool antialias)
    : cr_(cr), fonts_(FontFallback::standard()), heights_(fonts_.faceCount())
{
    cairo_set_font_size(cr_, 1.0);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, antialias ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_set_font_options(cr_, options);
    cairo_font_options_destroy(options);
}

void GlyphPainter::useFace(std::size_t face)
{
    if (current_ == face)
        return;
    cairo_set_font_face(cr_, fonts_.face(face));
    current_ = face;
}

const GlyphPainter::FaceHeights& GlyphPainter::heightsOf(std::size_t face)
{
    if (!heights_[face]) {
        useFace(face);
        FaceHeights h;
        cairo_text_extents_t ext;
        cairo_text_extents(cr_, "H", &ext);
        if (-ext.y_bearing > 0.1)
            h.capHeight = -ext.y_bearing;
        cairo_text_extents(cr_, utf8Of(U'\u4E2D').c_str(), &ext);
        if (ext.height > 0.1) {
            h.fullWidthHeight = ext.height;
            h.fullWidthBottom = -(ext.y_bearing + ext.height);
        }
        heights_[face] = h;
    }
    return *heights_[face];
}

double GlyphPainter::advanceOf(char32_t c)
{
    const auto it = advances_.find(c);
    if (it != advances_.end())
        return it->second;
    useFace(fonts_.faceOf(c));
    cairo_text_extents_t ext;
    cairo_text_extents(cr_, utf8Of(c).c_str(), &ext);
    const double advance = ext.x_advance > 0.05 ? ext.x_advance : 0.5;
    advances_.emplace(c, advance);
    return advance;
}

double GlyphPainter::horizontalScale(const PlacedGlyph& g, std::size_t face, CharClass kind)
{
    // Every character of a class gets the same cell: stretched to fill it,
    // an I, a J or a bracket would come out in strokes as heavy as bold.
    // They keep the scale of their class's regular glyph instead, and only
    // a glyph wider than that is narrowed to its cell.
    const double fill = g.width / advanceOf(g.ch);
    const char32_t reference = referenceOf(kind);
    if (reference == 0 || fonts_.faceOf(reference) != face)
        return fill;
    return std::min(fill, g.width / advanceOf(reference));
}

void GlyphPainter::paint(const GiTextLayout& layout, const double textToDevice[6])
{
    cairo_matrix_t toDevice;
    cairo_matrix_init(&toDevice, textToDevice[0], textToDevice[1], textToDevice[2], textToDevice[3],
                      textToDevice[4], textToDevice[5]);
    cairo_matrix_t saved;
    cairo_get_matrix(cr_, &saved);
    const double size = layout.textSize();
    for (const PlacedGlyph& g : layout.glyphs()) {
        if (!g.ink)
            continue;
        const std::size_t face = fonts_.faceOf(g.ch);
        // A full-width cell is an ideograph's of the CJK font, whichever
        // face fills it; other characters stand on the face's own capitals.
        const FaceHeights& heights = heightsOf(face);
        const FaceHeights& fullWidth = heightsOf(0);
        const CharClass kind = FontModel::classify(g.ch);
        const bool full = kind == CharClass::fullWidth;
        const double sx = horizontalScale(g, face, kind);
        // A glyph narrower than its cell stands in the cell's middle.
        const double centring = (g.width - advanceOf(g.ch) * sx) / 2.0;
        const double sy = size / (full ? fullWidth.fullWidthHeight : heights.capHeight);
        const double lift = full ? -fullWidth.fullWidthBottom * sy : 0.0;
        // Glyph space (y down, size 1) -> cell -> oblique -> text -> device.
        cairo_matrix_t glyph;
        cairo_matrix_init(&glyph, sx, 0.0, layout.shear() * -sy, -sy,
                          g.pen.x + centring + layout.shear() * (g.pen.y + lift), g.pen.y + lift);
        cairo_matrix_t m;
        cairo_matrix_multiply(&m, &glyph, &toDevice);
        cairo_set_matrix(cr_, &m);
        useFace(face);
        cairo_move_to(cr_, 0.0, 0.0);
        cairo_show_text(cr_, utf8Of(g.ch).c_str());
    }
    cairo_set_matrix(cr_, &saved);
    cairo_new_path(cr_);
}

} // namespace cad
