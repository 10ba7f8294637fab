#pragma once

#include "host/graphics/DisplayList.h"
#include "host/graphics/GiStyleContext.h"

namespace cad {

// Records what one entity draws into a display list's item: primitives in
// world coordinates with the pens they are drawn with. An entity that asks
// for viewport drawing is marked to be drawn live. Host-internal.
class DisplayListRecorder : public GiStyleContext {
public:
    DisplayListRecorder(DisplayList& list, const RenderOptions& options, Database* db);

    void record(DisplayList::Item& item, Entity* entity);

protected:
    bool onPolyline(const Point3d* points, std::size_t count, bool closed) override;
    bool onArc(const GiArcPrimitive& arc) override;
    bool onFill(const std::vector<Point3dArray>& loops) override;
    bool onText(const std::wstring& message, bool raw, const GiTextStyle& style, const GiTextLayout& layout,
                const GiTextFrame& frame) override;
    bool onInfiniteLine(const Point3d& base, const Vector3d& direction, bool bothWays) override;
    GiViewport* viewport() override;

private:
    using Kind = DisplayList::Primitive::Kind;

    // The primitive's pen in the list, or nothing when it is hidden.
    std::optional<std::uint32_t> pen();
    void add(Kind kind, std::uint32_t pen, std::size_t first, std::size_t count,
             bool flag = false);

    DisplayList& list_;
    DisplayList::Item* item_ = nullptr;
};

} // namespace cad
