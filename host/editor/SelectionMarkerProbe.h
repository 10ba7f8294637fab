#pragma once

#include "host/graphics/GiHitTester.h"

#include <cstdint>
#include <optional>

namespace cad {

// A point hit test that also tells the selection marker the entity drew
// the primitive with that the pick box meets (0 when it set none).
class SelectionMarkerProbe : public GiHitTester {
public:
    SelectionMarkerProbe(const Point3d& worldPoint, double aperture, const Matrix3d& worldToView);

    // The marker of the first primitive hit, or nothing when none is.
    std::optional<std::int64_t> markerOf(const GiDrawable* drawable);

protected:
    bool onPolyline(const Point3d* points, std::size_t count, bool closed) override;
    bool onArc(const GiArcPrimitive& arc) override;
    bool onFill(const std::vector<Point3dArray>& loops) override;
    bool onText(const std::wstring& message, bool raw, const GiTextStyle& style, const GiTextLayout& layout,
                const GiTextFrame& frame) override;

private:
    bool note(bool hit);
    std::optional<std::int64_t> marker_;
};

} // namespace cad
