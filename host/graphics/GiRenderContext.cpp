#include "host/graphics/GiRenderContext.h"

#include "host/graphics/CairoPainter.h"

namespace cad {

GiRenderContext::GiRenderContext(_cairo* cr, const ViewTransform& view, const RenderOptions& options, Database* db,
                                 RegenType regenType)
    : GiStyleContext(options, db, regenType), view_(view), viewport_(view, options.deviceWidth(), options.deviceHeight()),
      painter_(std::make_unique<CairoPainter>(cr, view, options))
{
}

GiRenderContext::~GiRenderContext() = default;

void GiRenderContext::setHighlighted(bool on) { painter_->setHighlighted(on); }

void GiRenderContext::drawOverlay(const std::vector<OverlayVector>& vectors)
{
    for (const OverlayVector& v : vectors) {
        // Indexes outside the palette (the platform's XOR ink) show in the foreground colour.
        const int index = v.colorIndex >= 1 && v.colorIndex <= 255 ? v.colorIndex : 7;
        painter_->overlayLine(v.from, v.to, indexColor(index), v.dashed);
    }
}

bool GiRenderContext::onPolyline(const Point3d* points, std::size_t count, bool closed)
{
    const RenderPen pen = currentPen();
    if (pen.visible)
        painter_->polyline(points, count, closed, pen);
    return false;
}

bool GiRenderContext::onArc(const GiArcPrimitive& arc)
{
    const RenderPen pen = currentPen();
    if (pen.visible)
        painter_->arc(arc, pen);
    return false;
}

bool GiRenderContext::onFill(const std::vector<Point3dArray>& loops)
{
    const RenderPen pen = currentPen();
    if (pen.visible)
        painter_->fill(loops, pen.rgb);
    return false;
}

bool GiRenderContext::onText(const std::wstring&, bool, const GiTextStyle&, const GiTextLayout& layout,
                             const GiTextFrame& frame)
{
    const RenderPen pen = currentPen();
    if (pen.visible)
        painter_->text(layout, frame, pen);
    return false;
}

bool GiRenderContext::onInfiniteLine(const Point3d& base, const Vector3d& direction, bool bothWays)
{
    const RenderPen pen = currentPen();
    if (pen.visible)
        painter_->infiniteLine(base, direction, bothWays, pen);
    return false;
}

} // namespace cad
