#include "host/gi/GiTextLayout.h"
#include "host/gi/GiTextStyle.h"
#include "host/graphics/GlyphPainter.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace cad;

namespace {

constexpr int kGlyphPicture = 200;

// The widest run of dark pixels along a row high in the capitals of a
// text painted 100 pixels high on white.
int widestStroke(const std::wstring& text)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kGlyphPicture, kGlyphPicture);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    const GiTextLayout layout(GiTextStyle(L"txt.shx", L"hztxt.shx", 100.0, 1.0), text);
    const double textToDevice[6] = {1.0, 0.0, 0.0, -1.0, 20.0, 150.0};
    GlyphPainter(cr).paint(layout, textToDevice);
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const int y = 150 - 75; // three quarters up a capital 100 high, above the H's bar
    int widest = 0, run = 0;
    for (int x = 0; x < kGlyphPicture; ++x) {
        run = data[y * stride + x * 4 + 1] < 128 ? run + 1 : 0;
        widest = std::max(widest, run);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return widest;
}

} // namespace

// Every capital has the same cell in the text metrics; an I, a J or a
// bracket painted into it keeps the stroke weight of an H's stems, as the
// regular face draws them, instead of being stretched into a bold one.
TEST(GlyphPainterTest, NarrowGlyphsKeepTheStrokeWeightOfTheirNeighbours)
{
    const int stem = widestStroke(L"H");
    ASSERT_GT(stem, 2);
    for (const std::wstring text : {L"I", L"J", L"(", L")"}) {
        SCOPED_TRACE(std::string(text.begin(), text.end()));
        const int stroke = widestStroke(text);
        EXPECT_GT(stroke, 0);
        EXPECT_LE(stroke, stem * 3 / 2) << "an H's stem is " << stem << " pixels wide";
    }
}
