#pragma once

#include "host/graphics/GiArcPrimitive.h"
#include "host/graphics/GiTextFrame.h"
#include "host/graphics/RenderOptions.h"
#include "host/graphics/RenderPen.h"
#include "host/graphics/ViewTransform.h"

#include <memory>
#include <vector>

struct _cairo;

namespace cad {

class GiTextLayout;
class GlyphPainter;
class HairlineRaster;

// Paints primitives in world coordinates onto a cairo context through a
// view, with their resolved pens: lineweights in millimetres (no line
// thinner than one pixel, or half a point for vector output), linetype
// dashes on the device (patterns shorter than 3 device units continuous),
// filled areas by the even-odd rule, and texts in the CJK font stretched to
// their measured boxes (tiny ones as a faint box). Host-internal: the
// renderers and the display lists share it, so both draw the same picture.
class CairoPainter {
public:
    CairoPainter(_cairo* cr, const ViewTransform& view, const RenderOptions& options);
    ~CairoPainter();
    CairoPainter(const CairoPainter&) = delete;
    CairoPainter& operator=(const CairoPainter&) = delete;

    const ViewTransform& view() const { return view_; }
    // One-pixel continuous lines go straight into these pixels when drawing
    // without anti-aliasing (null: everything through cairo).
    void setHairlines(HairlineRaster* raster) { hairlines_ = raster; }
    // Every line dashed on the device (a highlighted selection).
    void setHighlighted(bool on) { highlighted_ = on; }

    void polyline(const Point3d* points, std::size_t count, bool closed, const RenderPen& pen);
    void arc(const GiArcPrimitive& arc, const RenderPen& pen);
    void fill(const std::vector<Point3dArray>& loops, std::uint32_t rgb);
    void text(const GiTextLayout& layout, const GiTextFrame& frame, const RenderPen& pen);
    void infiniteLine(const Point3d& base, const Vector3d& direction, bool bothWays, const RenderPen& pen);
    // A vector over the picture, two device units wide, dashed or not.
    void overlayLine(const Point3d& from, const Point3d& to, std::uint32_t rgb, bool dashed);
    // Ends drawing: pixels written directly become known to cairo.
    void finish();

private:
    void setSource(std::uint32_t rgb, double alpha = 1.0);
    void setStroke(const RenderPen& pen);
    double deviceWidth(const RenderPen& pen) const;
    bool isHairline(const RenderPen& pen) const;
    // Switches between drawing through cairo and writing pixels.
    void toCairo();
    void toPixels();

    _cairo* cr_;
    ViewTransform view_;
    RenderOptions options_;
    std::unique_ptr<GlyphPainter> glyphs_;
    HairlineRaster* hairlines_ = nullptr;
    bool pixelsWritten_ = false;
    bool highlighted_ = false;
};

} // namespace cad
