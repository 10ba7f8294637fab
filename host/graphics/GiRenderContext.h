#pragma once

#include "host/graphics/GiWorldDrawContext.h"
#include "host/graphics/RenderOptions.h"
#include "host/graphics/ViewTransform.h"
#include "host/graphics/ViewTransformViewport.h"

#include <memory>
#include <optional>

struct _cairo;

namespace cad {

class GlyphPainter;
class LayerTableRecord;

// Draws what drawables draw onto a cairo context through a view: colours
// by index (7 black on a light background and white on a dark one) or true
// colour, ByLayer and ByBlock resolved through layers and the enclosing
// block reference (entities on layer 0 inside a block take the reference's
// layer), entities on layers that are off or frozen (or not plotted, when
// plotting) left out, linetypes scaled by LTSCALE and the entity's scale,
// lineweights in millimetres, filled areas, and texts in the CJK font
// stretched to their measured boxes.
class CAD_API GiRenderContext : public GiWorldDrawContext {
public:
    GiRenderContext(_cairo* cr, const ViewTransform& view, const RenderOptions& options, Database* db,
                    RegenType regenType = RegenType::standardDisplay);
    ~GiRenderContext() override;

    const ViewTransform& view() const { return view_; }
    // Layers hidden in this view only (a viewport's frozen layers).
    void setHiddenLayers(ObjectIdArray layers) { hiddenLayers_ = std::move(layers); }
    // The colour of index 7 (and of by-block at top level) on this background.
    std::uint32_t foreground() const { return foreground_; }
    // Draws the vectors over what was drawn, two device units wide.
    void drawOverlay(const std::vector<OverlayVector>& vectors);

protected:
    bool onPolyline(const Point3d* points, std::size_t count, bool closed) override;
    bool onArc(const GiArcPrimitive& arc) override;
    bool onFill(const std::vector<Point3dArray>& loops) override;
    bool onText(const std::wstring& message, bool raw, const GiTextStyle& style, const GiTextLayout& layout,
                const GiTextFrame& frame) override;
    bool onInfiniteLine(const Point3d& base, const Vector3d& direction, bool bothWays) override;
    bool enterDrawable(GiDrawable* drawable, const Entity* entity) override;
    void leaveDrawable(GiDrawable* drawable, const Entity* entity) override;
    GiViewport* viewport() override { return &viewport_; }

    // Properties after ByLayer and ByBlock are resolved.
    struct Resolved {
        ObjectId layer;
        std::uint32_t rgb = 0;
        ObjectId linetype; // null: continuous
        double linetypeScale = 1.0;
        double lineWeightMm = 0.25;
        bool visible = true;
    };

    // The resolved properties for what is drawn now (relative to the
    // drawable that encloses the current one).
    Resolved current() const;
    void setSource(std::uint32_t rgb, double alpha = 1.0);
    void setStroke(const Resolved& r);
    _cairo* cairoContext() const { return cr_; }
    const RenderOptions& options() const { return options_; }

private:
    Resolved resolve(const std::optional<Resolved>& parent) const;
    std::uint32_t rgbOf(const Color& color, const LayerTableRecord* layer,
                        const std::optional<Resolved>& parent) const;
    void stroke(const Resolved& r);

    _cairo* cr_;
    ViewTransform view_;
    RenderOptions options_;
    ViewTransformViewport viewport_;
    std::uint32_t foreground_;
    double ltscale_ = 1.0;
    std::vector<Resolved> stack_;
    ObjectIdArray hiddenLayers_;
    std::unique_ptr<GlyphPainter> painter_;
};

} // namespace cad
