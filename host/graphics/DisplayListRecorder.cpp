/*
 * Turns one entity's drawing callbacks into the item kept for it. record() empties the item and
 * points item_ at it while the base class draws; the callbacks resolve the current pen, add a
 * primitive that indexes the item's arrays and append the geometry. Bounded primitives also grow
 * the item's box, while infinite lines mark it unbounded. A primitive with a hidden pen is dropped
 * whole, so it does not widen the box either.
 */
#include "host/graphics/DisplayListRecorder.h"

#include "host/database/Entity.h"

namespace cad {

DisplayListRecorder::DisplayListRecorder(DisplayList& list, const RenderOptions& options, Database* db)
    : GiStyleContext(options, db), list_(list)
{
}

void DisplayListRecorder::record(DisplayList::Item& item, Entity* entity)
{
    const ObjectId id = item.id;
    // Resets the live, gone and unbounded flags along with the old geometry; the id is saved first
    // because this wipes it.
    item = DisplayList::Item();
    item.id = id;
    item_ = &item;
    draw(entity);
    item_ = nullptr;
}

std::optional<std::uint32_t> DisplayListRecorder::pen()
{
    const RenderPen pen = currentPen();
    if (!pen.visible || !item_)
        return std::nullopt;
    return list_.internPen(pen);
}

void DisplayListRecorder::add(Kind kind, std::uint32_t pen, std::size_t first, std::size_t count, bool flag)
{
    item_->primitives.push_back(
        {kind, flag, pen, static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(count)});
}

bool DisplayListRecorder::onPolyline(const Point3d* points, std::size_t count, bool closed)
{
    const auto p = pen();
    if (!p || count == 0)
        return false;
    // The start index is the array's size before the points go in, so add() must precede the
    // pushes: with 10 points kept, a polyline of 4 gets first 10, count 4.
    add(Kind::polyline, *p, item_->points.size(), count, closed);
    for (std::size_t i = 0; i < count; ++i) {
        item_->points.push_back(points[i]);
        item_->box.addPoint(points[i]);
    }
    return false;
}

bool DisplayListRecorder::onArc(const GiArcPrimitive& arc)
{
    const auto p = pen();
    if (!p)
        return false;
    add(Kind::arc, *p, item_->arcs.size(), 1);
    item_->arcs.push_back(arc);
    item_->box.addExt(arc.bounds());
    return false;
}

bool DisplayListRecorder::onFill(const std::vector<Point3dArray>& loops)
{
    const auto p = pen();
    if (!p)
        return false;
    add(Kind::fill, *p, item_->fills.size(), 1);
    item_->fills.push_back(loops);
    for (const Point3dArray& loop : loops)
        for (const Point3d& point : loop)
            item_->box.addPoint(point);
    return false;
}

bool DisplayListRecorder::onText(const std::wstring&, bool, const GiTextStyle&, const GiTextLayout& layout,
                                 const GiTextFrame& frame)
{
    const auto p = pen();
    if (!p)
        return false;
    add(Kind::text, *p, item_->texts.size(), 1);
    item_->texts.push_back({layout, frame});
    Point2d mn, mx;
    layout.inkBox(mn, mx);
    // All four corners are needed: the frame may turn the text, and two opposite corners would not
    // bound it then.
    for (const Point2d& c : {mn, Point2d(mx.x, mn.y), mx, Point2d(mn.x, mx.y)})
        item_->box.addPoint(frame.toWorld(c.x, c.y));
    return false;
}

bool DisplayListRecorder::onInfiniteLine(const Point3d& base, const Vector3d& direction, bool bothWays)
{
    const auto p = pen();
    if (!p)
        return false;
    add(Kind::infiniteLine, *p, item_->points.size(), 2, bothWays);
    item_->points.push_back(base);
    // The direction travels as a second point right after the base; it is not a position, so it
    // must stay out of the box.
    item_->points.push_back(Point3d(direction.x, direction.y, direction.z));
    item_->unbounded = true;
    return false;
}

GiViewport* DisplayListRecorder::viewport()
{
    // Asked only by what wants to draw by the view: such entities draw live.
    if (item_)
        item_->live = true;
    return nullptr;
}

} // namespace cad
