#pragma once

#include "host/graphics/Bitmap.h"
#include "host/graphics/OverlayVector.h"
#include "host/graphics/RenderOptions.h"

#include <vector>

struct _cairo;
struct _cairo_surface;

namespace cad {

class Database;
class DisplayList;
class GiDrawable;
class ViewTransform;

// Paints a drawing window's picture into a bitmap the caller keeps (and a
// window shows without copying): the background, a display list, drawables
// drawn live over it (what a jig drags, highlighted entities, dashed), and
// the screen's temporary vectors. The options give the device size, which
// must be the bitmap's.
class CAD_API BitmapCanvas {
public:
    explicit BitmapCanvas(Bitmap& image);
    ~BitmapCanvas();
    BitmapCanvas(const BitmapCanvas&) = delete;
    BitmapCanvas& operator=(const BitmapCanvas&) = delete;

    void clear(std::uint32_t rgb);
    void drawList(const DisplayList& list, const ViewTransform& view, const RenderOptions& options);
    void drawLive(const std::vector<GiDrawable*>& drawables, const ViewTransform& view, const RenderOptions& options,
                  Database* db, bool highlighted);
    void drawOverlay(const std::vector<OverlayVector>& vectors, const ViewTransform& view,
                     const RenderOptions& options, Database* db);

private:
    Bitmap& image_;
    _cairo_surface* surface_;
    _cairo* cr_;
};

} // namespace cad
