#pragma once

#include "host/graphics/Bitmap.h"
#include "host/graphics/gs/GsColor.h"

#include <vector>

namespace cad {

class GsView;

// The window (a dialog's static control) a device draws for; opaque to the
// graphics system.
using GsWindowHandle = void*;

// A graphics-system device: a bitmap of the window's (or an off-screen)
// size into which update draws its views, over the background colour, with
// the colour indexes mapped through its palette when one is set. The
// bitmap is what a preview control shows and what tests look at.
class CAD_API GsDevice {
public:
    GsDevice(GsWindowHandle window, int width, int height);
    ~GsDevice();
    GsDevice(const GsDevice&) = delete;
    GsDevice& operator=(const GsDevice&) = delete;

    GsWindowHandle window() const { return window_; }
    // The window's client size changed.
    void onSize(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }

    void setBackgroundColor(const GsColor& color);
    GsColor backgroundColor() const { return background_; }
    // The colours of the colour indexes (256 entries); false for another count.
    bool setLogicalPalette(const GsColor* colors, int count);
    const std::vector<GsColor>& logicalPalette() const { return palette_; }

    bool add(GsView* view);
    bool erase(GsView* view);
    void eraseAll();
    const std::vector<GsView*>& views() const { return views_; }

    void invalidate() { valid_ = false; }
    bool isValid() const { return valid_; }
    // Draws every view into the bitmap, in the order they were added.
    void update();
    const Bitmap& bitmap() const { return bitmap_; }
    // The picture to draw over, as the window's owner draws on the window
    // (a selection frame); the next update covers what it drew.
    Bitmap& canvas() { return bitmap_; }
    std::string png() const { return bitmap_.encodePng(); }

private:
    GsWindowHandle window_;
    int width_;
    int height_;
    GsColor background_{0, 0, 0, 255};
    std::vector<GsColor> palette_;
    std::vector<GsView*> views_;
    Bitmap bitmap_;
    bool valid_ = false;
};

} // namespace cad
