/*
 * Draws into a bitmap's own pixel memory through a cairo surface and context that live as long as
 * the canvas. Display lists, live drawables and overlay vectors all go to that one context, so a
 * later call paints over the earlier ones. The pixels are sure to be plain 0x00RRGGBB again only
 * once the canvas is destroyed.
 */
#include "host/graphics/BitmapCanvas.h"

#include "host/graphics/DisplayList.h"
#include "host/graphics/GiRenderContext.h"

#include <cairo.h>

namespace cad {

// The surface points straight into the bitmap's vector, with unpadded rows of width * 4 bytes, so
// the bitmap must outlive the canvas and must not be resized meanwhile.
BitmapCanvas::BitmapCanvas(Bitmap& image)
    : image_(image), surface_(cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(image.pixels().data()),
                                                   CAIRO_FORMAT_RGB24, image.width(), image.height(),
                                                   image.width() * 4)),
      cr_(cairo_create(surface_))
{
}

BitmapCanvas::~BitmapCanvas()
{
    cairo_surface_flush(surface_);
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
    // cairo leaves its alpha byte in the pixels; a bitmap holds 0x00RRGGBB.
    for (std::uint32_t& p : image_.pixels())
        p &= 0xFFFFFF;
}

void BitmapCanvas::clear(std::uint32_t rgb)
{
    cairo_set_source_rgb(cr_, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
    cairo_paint(cr_);
}

void BitmapCanvas::drawList(const DisplayList& list, const ViewTransform& view, const RenderOptions& options)
{
    list.draw(cr_, view, options);
}

void BitmapCanvas::drawLive(const std::vector<GiDrawable*>& drawables, const ViewTransform& view,
                            const RenderOptions& options, Database* db, bool highlighted)
{
    GiRenderContext context(cr_, view, options, db);
    context.setHighlighted(highlighted);
    for (GiDrawable* d : drawables)
        context.draw(d);
}

void BitmapCanvas::drawOverlay(const std::vector<OverlayVector>& vectors, const ViewTransform& view,
                               const RenderOptions& options, Database* db)
{
    GiRenderContext(cr_, view, options, db).drawOverlay(vectors);
}

} // namespace cad
