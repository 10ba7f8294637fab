/*
 * Keeps a list of views it does not own and paints them into a bitmap when update is called.
 * Changes to size, colours or views only mark the bitmap stale. Device and view point at each
 * other, so add, erase and eraseAll keep both sides in step, and the destructor clears the views'
 * pointers.
 */
#include "host/graphics/gs/GsDevice.h"

#include "host/graphics/GiRenderContext.h"
#include "host/graphics/RenderSurface.h"
#include "host/graphics/gs/GsView.h"

#include <cairo.h>

#include <algorithm>

namespace cad {

GsDevice::GsDevice(GsWindowHandle window, int width, int height)
    : window_(window), width_(std::max(width, 0)), height_(std::max(height, 0))
{
}

GsDevice::~GsDevice() { eraseAll(); }

void GsDevice::onSize(int width, int height)
{
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    invalidate();
}

void GsDevice::setBackgroundColor(const GsColor& color)
{
    background_ = color;
    invalidate();
}

bool GsDevice::setLogicalPalette(const GsColor* colors, int count)
{
    // A refused palette leaves the previous one in place.
    if (!colors || count != 256)
        return false;
    palette_.assign(colors, colors + count);
    invalidate();
    return true;
}

bool GsDevice::add(GsView* view)
{
    if (!view || std::find(views_.begin(), views_.end(), view) != views_.end())
        return false;
    // A view belongs to one device at a time. Leaving the old device clears the view's device
    // pointer, so this must come before setDevice(this).
    if (view->device() && view->device() != this)
        view->device()->erase(view);
    views_.push_back(view);
    view->setDevice(this);
    invalidate();
    return true;
}

bool GsDevice::erase(GsView* view)
{
    const auto it = std::find(views_.begin(), views_.end(), view);
    if (it == views_.end())
        return false;
    views_.erase(it);
    view->setDevice(nullptr);
    invalidate();
    return true;
}

void GsDevice::eraseAll()
{
    for (GsView* v : views_)
        v->setDevice(nullptr);
    views_.clear();
    invalidate();
}

void GsDevice::update()
{
    // With no area there is nothing to draw, so the empty bitmap counts as up to date.
    if (width_ <= 0 || height_ <= 0) {
        bitmap_ = Bitmap();
        valid_ = true;
        return;
    }
    RenderOptions options;
    options.width = width_;
    options.height = height_;
    options.background = background_.rgb24();
    options.lineweights = false;
    for (const GsColor& c : palette_)
        options.palette.push_back(c.rgb24());
    RenderSurface surface(options);
    // On failure the previous picture and the valid flag stay as they were.
    if (!surface.isValid())
        return;
    for (const GsView* view : views_) {
        Point2d mn, mx;
        view->getViewport(mn, mx);
        cairo_t* cr = surface.context();
        cairo_save(cr);
        // Viewports are fractions with y up, cairo's y runs down. On 800 by 600, the viewport (0,
        // 0.5) to (0.5, 1) becomes x 0, y 0, 400 wide and 300 high, the upper left quarter. The
        // save and restore around it matter because cairo clips intersect: without them a second
        // view would be cut to the first one's rectangle.
        cairo_rectangle(cr, mn.x * width_, (1.0 - mx.y) * height_, (mx.x - mn.x) * width_, (mx.y - mn.y) * height_);
        cairo_clip(cr);
        GiRenderContext context(cr, view->viewTransform(width_, height_), options, nullptr);
        view->drawInto(context);
        cairo_restore(cr);
    }
    surface.finish(&bitmap_, nullptr);
    valid_ = true;
}

} // namespace cad
