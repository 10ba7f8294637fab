/*
 * Grows a single box around the primitives that drawables emit. The box is not reset between
 * drawings, so one collector can gather several drawables; extentsOf uses a fresh collector for a
 * single one. The hooks return false so that drawing runs to its end.
 */
#include "host/graphics/GiExtentsCollector.h"

#include "host/gi/GiTextLayout.h"

namespace cad {

GiExtentsCollector::GiExtentsCollector(Database* db, RegenType regenType) : GiWorldDrawContext(regenType, db) {}

Status GiExtentsCollector::extentsOf(const GiDrawable* drawable, Extents3d& extents)
{
    if (!drawable)
        return Status::nullObjectPointer;
    GiExtentsCollector collector;
    // Drawing does not change a drawable; the interface is not const only
    // because drawables may cache what they draw.
    collector.draw(const_cast<GiDrawable*>(drawable));
    // On this path the caller's extents are left untouched.
    if (collector.extents().isEmpty())
        return Status::invalidExtents;
    extents = collector.extents();
    return Status::ok;
}

bool GiExtentsCollector::onPolyline(const Point3d* points, std::size_t count, bool)
{
    for (std::size_t i = 0; i < count; ++i)
        extents_.addPoint(points[i]);
    return false;
}

bool GiExtentsCollector::onArc(const GiArcPrimitive& arc)
{
    extents_.addExt(arc.bounds());
    return false;
}

bool GiExtentsCollector::onFill(const std::vector<Point3dArray>& loops)
{
    for (const Point3dArray& loop : loops)
        extents_.addPoints(loop);
    return false;
}

bool GiExtentsCollector::onText(const std::wstring&, bool, const GiTextStyle&, const GiTextLayout& layout,
                                const GiTextFrame& frame)
{
    Point2d mn, mx;
    layout.inkBox(mn, mx);
    // All four corners are needed because the frame may turn the box: a unit square turned by 45
    // degrees has its min and max corners on one vertical line, which alone would give no width.
    for (const Point2d& c : {mn, Point2d(mx.x, mn.y), mx, Point2d(mn.x, mx.y)})
        extents_.addPoint(frame.toWorld(c.x, c.y));
    return false;
}

} // namespace cad
