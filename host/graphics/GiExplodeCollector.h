#pragma once

#include "host/database/Entity.h"
#include "host/graphics/GiWorldDrawContext.h"

namespace cad {

// Turns what a drawable draws into standard entities in world coordinates,
// outside any database and owned by the caller, each with the layer,
// colour, linetype, linetype scale and lineweight it was drawn with:
// two-point polylines become lines, longer planar ones lightweight
// polylines (non-planar ones lines); circular arcs and circles become arcs
// and circles (elliptical ones polylines through their points); texts
// become single-line texts; filled polygons of 3 or 4 points solids, shell
// faces of 3 or 4 points faces with their edge visibility, other filled
// areas closed polylines. Entities drawn nested inside the drawable come
// out as transformed copies of themselves.
class CAD_API GiExplodeCollector : public GiWorldDrawContext {
public:
    explicit GiExplodeCollector(Database* db = nullptr);
    ~GiExplodeCollector() override;

    // Appends the pieces of a drawable; notApplicable when it draws nothing
    // that makes an entity.
    Status explode(const GiDrawable* drawable, EntityArray& pieces);

protected:
    bool onPolyline(const Point3d* points, std::size_t count, bool closed) override;
    bool onArc(const GiArcPrimitive& arc) override;
    bool onFill(const std::vector<Point3dArray>& loops) override;
    bool onShellFace(const GiShellFace& face) override;
    bool onText(const std::wstring& message, bool raw, const GiTextStyle& style, const GiTextLayout& layout,
                const GiTextFrame& frame) override;
    bool enterDrawable(GiDrawable* drawable, const Entity* entity) override;

private:
    // Gives a new piece the current traits and keeps it.
    void keep(Entity* piece);
    bool polylinePieces(const Point3d* points, std::size_t count, bool closed);

    EntityArray pieces_;
};

} // namespace cad
