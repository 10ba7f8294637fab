/*
 * Splits a text into runs by the font family that draws each character, then measures or shows
 * those runs through cairo. The constructor makes, per family, a face for drawing and a scaled
 * font used only to probe for ink. faceOf asks hasInk about the families in order and remembers
 * the answer per character; runsOf joins neighbours with the same answer, and advance and show
 * both work from these runs, so a measured text and a shown one are split alike.
 */
#include "host/graphics/FontFallback.h"

#include "host/platform/CodePage.h"

#include <cairo.h>

#include <cwctype>

namespace cad {

namespace {

// Large enough that a glyph with any ink has a box of at least a pixel.
constexpr double kInkProbeSize = 64.0;

std::string utf8OfCharacter(char32_t c) { return toUtf8(std::wstring(1, static_cast<wchar_t>(c))); }

} // namespace

FontFallback::FontFallback(const std::vector<std::string>& families)
{
    cairo_matrix_t size, identity;
    cairo_matrix_init_scale(&size, kInkProbeSize, kInkProbeSize);
    cairo_matrix_init_identity(&identity);
    // Hinting is off so that the extents hasInk reads are those of the plain outline, not of one
    // fitted to the pixel grid.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    for (const std::string& family : families) {
        cairo_font_face_t* face =
            cairo_toy_font_face_create(family.c_str(), CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        faces_.push_back(face);
        probes_.push_back(cairo_scaled_font_create(face, &size, &identity, options));
    }
    cairo_font_options_destroy(options);
}

FontFallback::~FontFallback()
{
    // Gives back the references taken in the constructor. Cairo counts them, so a face still set
    // on a context lives until that context lets go of it.
    for (cairo_scaled_font_t* probe : probes_)
        cairo_scaled_font_destroy(probe);
    for (cairo_font_face_t* face : faces_)
        cairo_font_face_destroy(face);
}

FontFallback& FontFallback::standard()
{
    // Built on the first call and then shared, so the choices faceOf has cached serve later
    // callers too.
    static FontFallback fonts({"WenQuanYi Micro Hei", "DejaVu Sans"});
    return fonts;
}

bool FontFallback::hasInk(std::size_t index, char32_t c) const
{
    cairo_scaled_font_t* probe = probes_[index];
    // A family whose probe is in an error state counts as having no ink, which makes faceOf go on
    // to the next one.
    if (cairo_scaled_font_status(probe) != CAIRO_STATUS_SUCCESS)
        return false;
    const std::string utf8 = utf8OfCharacter(c);
    cairo_glyph_t* glyphs = nullptr;
    int count = 0;
    const cairo_status_t status = cairo_scaled_font_text_to_glyphs(probe, 0.0, 0.0, utf8.c_str(), -1, &glyphs,
                                                                   &count, nullptr, nullptr, nullptr);
    bool ink = false;
    // Glyph 0 is the font's box for characters it lacks.
    if (status == CAIRO_STATUS_SUCCESS && count == 1 && glyphs[0].index != 0) {
        cairo_text_extents_t extents;
        cairo_scaled_font_glyph_extents(probe, glyphs, 1, &extents);
        ink = extents.width > 0.0 && extents.height > 0.0;
    }
    cairo_glyph_free(glyphs);
    return ink;
}

std::size_t FontFallback::faceOf(char32_t c)
{
    // Blanks have no ink in any family and would fail every probe. U+3000, the ideographic space,
    // is tested by itself because iswspace depends on the locale.
    if (std::iswspace(static_cast<wint_t>(c)) || c == U'\u3000')
        return 0;
    const auto it = chosen_.find(c);
    if (it != chosen_.end())
        return it->second;
    // Stays 0 when no family has ink. That result is cached as well, so the probing is done once
    // per character.
    std::size_t chosen = 0;
    for (std::size_t i = 0; i < faces_.size(); ++i)
        if (hasInk(i, c)) {
            chosen = i;
            break;
        }
    chosen_.emplace(c, chosen);
    return chosen;
}

std::vector<FontFallback::Run> FontFallback::runsOf(std::wstring_view text)
{
    std::vector<Run> runs;
    for (wchar_t c : text) {
        const std::size_t face = faceOf(static_cast<char32_t>(c));
        // A new run starts only where the family changes: characters with families 0, 0, 1, 0 give
        // three runs.
        if (runs.empty() || runs.back().face != face)
            runs.push_back({face, {}});
        runs.back().utf8 += utf8OfCharacter(static_cast<char32_t>(c));
    }
    return runs;
}

double FontFallback::advance(cairo_t* cr, std::wstring_view text)
{
    double total = 0.0;
    for (const Run& run : runsOf(text)) {
        // The context is left with the face of the last run set.
        cairo_set_font_face(cr, faces_[run.face]);
        cairo_text_extents_t extents;
        cairo_text_extents(cr, run.utf8.c_str(), &extents);
        total += extents.x_advance;
    }
    return total;
}

void FontFallback::show(cairo_t* cr, std::wstring_view text)
{
    for (const Run& run : runsOf(text)) {
        cairo_set_font_face(cr, faces_[run.face]);
        // cairo_show_text moves the current point to the end of what it drew, so the next run
        // continues from there.
        cairo_show_text(cr, run.utf8.c_str());
    }
}

} // namespace cad
