#pragma once

#include "host/base/Status.h"
#include "host/geometry/Extents3d.h"
#include "host/graphics/GiWorldDrawContext.h"

namespace cad {

// The geometric extents of what drawables draw: exact bounds of arcs and
// circles (also through non-uniform transforms), the ink boxes of texts from
// the text metrics, every vertex of polylines, polygons and shells, nested
// drawables through their transforms. Infinite lines add nothing.
class CAD_API GiExtentsCollector : public GiWorldDrawContext {
public:
    // Drawables draw for the regeneration type (their hide/shade graphics
    // for a shaded picture, say).
    explicit GiExtentsCollector(Database* db = nullptr, RegenType regenType = RegenType::standardDisplay);

    const Extents3d& extents() const { return extents_; }
    // The extents of one drawable; invalidExtents when it draws nothing bounded.
    static Status extentsOf(const GiDrawable* drawable, Extents3d& extents);

protected:
    bool onPolyline(const Point3d* points, std::size_t count, bool closed) override;
    bool onArc(const GiArcPrimitive& arc) override;
    bool onFill(const std::vector<Point3dArray>& loops) override;
    bool onText(const std::wstring& message, bool raw, const GiTextStyle& style, const GiTextLayout& layout,
                const GiTextFrame& frame) override;

private:
    Extents3d extents_;
};

} // namespace cad
