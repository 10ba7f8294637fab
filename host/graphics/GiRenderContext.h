#pragma once

#include "host/graphics/GiStyleContext.h"
#include "host/graphics/ViewTransform.h"
#include "host/graphics/ViewTransformViewport.h"

#include <memory>

struct _cairo;

namespace cad {

class CairoPainter;

// Draws what drawables draw onto a cairo context through a view, with the
// pens GiStyleContext resolves: colours, linetypes, lineweights, filled
// areas, and texts in the CJK font stretched to their measured boxes.
class CAD_API GiRenderContext : public GiStyleContext {
public:
    GiRenderContext(_cairo* cr, const ViewTransform& view, const RenderOptions& options, Database* db,
                    RegenType regenType = RegenType::standardDisplay);
    ~GiRenderContext() override;

    const ViewTransform& view() const { return view_; }
    // Highlighted drawing: every line dashed, as a selection shows.
    void setHighlighted(bool on);
    // Draws the vectors over what was drawn, two device units wide.
    void drawOverlay(const std::vector<OverlayVector>& vectors);

protected:
    bool onPolyline(const Point3d* points, std::size_t count, bool closed) override;
    bool onArc(const GiArcPrimitive& arc) override;
    bool onFill(const std::vector<Point3dArray>& loops) override;
    bool onText(const std::wstring& message, bool raw, const GiTextStyle& style, const GiTextLayout& layout,
                const GiTextFrame& frame) override;
    bool onInfiniteLine(const Point3d& base, const Vector3d& direction, bool bothWays) override;
    GiViewport* viewport() override { return &viewport_; }
    CairoPainter& painter() { return *painter_; }

private:
    ViewTransform view_;
    ViewTransformViewport viewport_;
    std::unique_ptr<CairoPainter> painter_;
};

} // namespace cad
