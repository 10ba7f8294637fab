/*
 * Owns a cairo surface and its context from creation to the finished picture. The constructor
 * picks an image, SVG or PDF backend and paints the background; callers check isValid(), draw
 * through the context, start further PDF pages with nextPage(), and call finish() last. Image
 * pixels are copied out of cairo's buffer, while SVG and PDF bytes arrive in document_ through
 * collect().
 */
#include "host/graphics/RenderSurface.h"

#include "host/graphics/Bitmap.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace cad {

namespace {

// Raster sizes beyond this are refused rather than allocated.
constexpr double kMaxPixels = 16384.0;

// Cairo delivers a document in pieces, so each call appends; the closure is the address of
// document_, which must stay put while the surface lives.
cairo_status_t collect(void* closure, const unsigned char* data, unsigned int length)
{
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

} // namespace

RenderSurface::RenderSurface(const RenderOptions& options)
    : options_(options), width_(options.deviceWidth()), height_(options.deviceHeight())
{
    // Written as a negated >= so that NaN is refused too. Returning here leaves cr_ null, which
    // isValid() reports as false.
    if (!(width_ >= 1.0 && height_ >= 1.0) || !std::isfinite(width_) || !std::isfinite(height_))
        return;
    switch (options.format) {
    case RenderFormat::png:
        if (width_ > kMaxPixels || height_ > kMaxPixels)
            return;
        // Whole pixels keep width() and height() equal to the image's real size, which finish()
        // relies on when it copies rows.
        width_ = std::round(width_);
        height_ = std::round(height_);
        surface_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(width_), static_cast<int>(height_));
        break;
    case RenderFormat::svg:
        surface_ = cairo_svg_surface_create_for_stream(collect, &document_, width_, height_);
        break;
    case RenderFormat::pdf:
        surface_ = cairo_pdf_surface_create_for_stream(collect, &document_, width_, height_);
        cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_CREATOR, "cadhost");
        break;
    }
    // cairo_create() returns a context in an error state rather than null when the surface failed,
    // so isValid() catches that as well.
    cr_ = cairo_create(surface_);
    paintBackground();
}

void RenderSurface::paintBackground()
{
    const std::uint32_t bg = options_.background;
    cairo_save(cr_);
    cairo_set_source_rgb(cr_, ((bg >> 16) & 0xFF) / 255.0, ((bg >> 8) & 0xFF) / 255.0, (bg & 0xFF) / 255.0);
    cairo_paint(cr_);
    cairo_restore(cr_);
}

bool RenderSurface::nextPage(const RenderOptions& options)
{
    if (!isValid() || options_.format != RenderFormat::pdf || options.format != RenderFormat::pdf)
        return false;
    // The new size is checked before the current page is ended, so a refused call leaves that page
    // open for drawing.
    const double w = options.deviceWidth(), h = options.deviceHeight();
    if (!(w >= 1.0 && h >= 1.0) || !std::isfinite(w) || !std::isfinite(h))
        return false;
    cairo_show_page(cr_);
    // Cairo wants a page's size set before anything is drawn on it, hence after the old page is
    // shown and before the background is painted.
    cairo_pdf_surface_set_size(surface_, w, h);
    options_ = options;
    width_ = w;
    height_ = h;
    // The context keeps its matrix and clip across pages; a leftover clip would leave part of the
    // new background unpainted.
    cairo_identity_matrix(cr_);
    cairo_reset_clip(cr_);
    paintBackground();
    return true;
}

RenderSurface::~RenderSurface()
{
    if (cr_)
        cairo_destroy(cr_);
    if (surface_)
        cairo_surface_destroy(surface_);
}

bool RenderSurface::isValid() const
{
    return cr_ && cairo_status(cr_) == CAIRO_STATUS_SUCCESS && cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS;
}

Status RenderSurface::finish(Bitmap* image, std::string* bytes)
{
    if (!isValid())
        return Status::invalidInput;
    if (options_.format == RenderFormat::png) {
        // Pending drawing must reach the buffer before its memory is read directly.
        cairo_surface_flush(surface_);
        Bitmap out(static_cast<int>(width_), static_cast<int>(height_));
        const int stride = cairo_image_surface_get_stride(surface_);
        const unsigned char* data = cairo_image_surface_get_data(surface_);
        for (int y = 0; y < out.height(); ++y) {
            // Rows are stepped by cairo's stride, which may exceed the width times 4 bytes.
            const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
            // The top byte of an RGB24 pixel is undefined, so it is masked off to leave
            // 0x00RRGGBB.
            std::transform(row, row + out.width(), out.pixels().begin() + static_cast<std::size_t>(y) * out.width(),
                           [](std::uint32_t p) { return p & 0xFFFFFF; });
        }
        // Encoding comes before the move below, which gives the pixels away.
        if (bytes)
            *bytes = out.encodePng();
        if (image)
            *image = std::move(out);
        return Status::ok;
    }
    // Finishing writes the rest of the document through collect(), so document_ is complete only
    // after this call, and nothing more can be drawn.
    cairo_surface_finish(surface_);
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS)
        return Status::failure;
    if (bytes)
        *bytes = std::move(document_);
    return Status::ok;
}

} // namespace cad
