#pragma once

#include "host/base/Status.h"
#include "host/graphics/RenderOptions.h"

#include <string>

struct _cairo;
struct _cairo_surface;

namespace cad {

class Bitmap;

// A cairo surface of the options' format and size with its context, the
// background painted: an opaque image for PNG, an SVG or PDF document
// collected in memory. Host-internal: renderers and the plot engine.
class RenderSurface {
public:
    explicit RenderSurface(const RenderOptions& options);
    ~RenderSurface();
    RenderSurface(const RenderSurface&) = delete;
    RenderSurface& operator=(const RenderSurface&) = delete;

    _cairo* context() const { return cr_; }
    double width() const { return width_; }
    double height() const { return height_; }
    bool isValid() const;
    // Ends the page and starts another of the options' size (PDF only;
    // false for other formats).
    bool nextPage(const RenderOptions& options);
    // Ends drawing: the image's pixels (PNG format only) and the file's bytes.
    Status finish(Bitmap* image, std::string* bytes);

private:
    void paintBackground();

    RenderOptions options_;
    double width_;
    double height_;
    _cairo_surface* surface_ = nullptr;
    _cairo* cr_ = nullptr;
    std::string document_;
};

} // namespace cad
