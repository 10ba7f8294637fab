#include "host/graphics/FontFallback.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace cad;

namespace {

// Dark pixels of a character shown at 40 pixels on white.
int inkOf(FontFallback& fonts, char32_t c)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 64, 64);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_font_size(cr, 40);
    cairo_move_to(cr, 8, 48);
    fonts.show(cr, std::wstring(1, static_cast<wchar_t>(c)));
    cairo_surface_flush(surface);
    int ink = 0;
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            ink += data[y * stride + x * 4 + 1] < 128;
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return ink;
}

} // namespace

// The signs of electrical drawings that the CJK font lacks or leaves empty
// come out of the system's font; what the CJK font has stays its own.
TEST(FontFallbackTest, EverySignOfTheDrawingsIsDrawnWithInk)
{
    FontFallback& fonts = FontFallback::standard();
    for (char32_t c : {U'℃', U'Φ', U'±', U'²', U'∅', U'°', U'中', U'A'}) {
        SCOPED_TRACE(static_cast<unsigned>(c));
        const std::size_t face = fonts.faceOf(c);
        EXPECT_TRUE(fonts.hasInk(face, c)) << "a real glyph, not the missing-glyph box or an empty one";
        EXPECT_GT(inkOf(fonts, c), 20);
    }
    EXPECT_EQ(fonts.faceOf(U'中'), 0u) << "ideographs keep the CJK font";
    EXPECT_EQ(fonts.faceOf(U' '), 0u);
}

TEST(FontFallbackTest, WithoutTheFallbackTheCjkFontLeavesDegreesCelsiusBlank)
{
    FontFallback cjkOnly({"WenQuanYi Micro Hei"});
    EXPECT_EQ(inkOf(cjkOnly, U'℃'), 0) << "the font's own glyph is empty";
    EXPECT_GT(inkOf(FontFallback::standard(), U'℃'), 20);
}

TEST(FontFallbackTest, AGlyphMissingFromTheFirstFamilyComesFromTheNext)
{
    // DejaVu Sans has no ideographs: its glyph would be the box.
    FontFallback latinFirst({"DejaVu Sans", "WenQuanYi Micro Hei"});
    EXPECT_FALSE(latinFirst.hasInk(0, U'中'));
    EXPECT_EQ(latinFirst.faceOf(U'中'), 1u);
    EXPECT_EQ(latinFirst.faceOf(U'A'), 0u);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 8, 8);
    cairo_t* cr = cairo_create(surface);
    cairo_set_font_size(cr, 10);
    EXPECT_GT(latinFirst.advance(cr, L"A中"), latinFirst.advance(cr, L"A"));
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}
