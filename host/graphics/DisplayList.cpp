/*
 * Keeps a recorded picture of one block's entities, so that it can be repainted under another view
 * with only the items marked live drawn afresh. invalidate() and invalidateAll() just note what
 * has changed; regenerate() then records the dirty items again or rebuilds the list, and draw()
 * replays it through CairoPainter. Items keep their place in items_ between rebuilds because
 * index_ maps entity ids to positions, so erased ones are flagged as gone and skipped. Primitives
 * refer to shared pens by number, so items_ and pens_ have to be rebuilt together.
 */
#include "host/graphics/DisplayList.h"

#include "host/database/BlockTableRecord.h"
#include "host/database/Database.h"
#include "host/database/Entity.h"
#include "host/graphics/CairoPainter.h"
#include "host/graphics/DisplayListRecorder.h"
#include "host/graphics/DisplayListWatcher.h"
#include "host/graphics/GiRenderContext.h"
#include "host/graphics/HairlineRaster.h"
#include "host/graphics/ViewTransform.h"

#include <cairo.h>

#include <cmath>
#include <optional>

namespace cad {

namespace {

// Rebuilding beats skipping once this share of the items is erased.
constexpr double kGoneShare = 0.25;

// Whether the device rectangle a world box covers under an affine view
// misses the rectangle from (left, top) to (right, bottom).
bool outside(const Extents3d& box, const Matrix3d& m, double left, double top, double right, double bottom)
{
    const Point3d mn = box.minPoint(), mx = box.maxPoint();
    const Point3d c((mn.x + mx.x) / 2, (mn.y + mx.y) / 2, (mn.z + mx.z) / 2);
    const Vector3d h((mx.x - mn.x) / 2, (mx.y - mn.y) / 2, (mx.z - mn.z) / 2);
    const Point3d dc = m * c;
    // The absolute matrix entries times the half sizes give the half extent on the device, which
    // covers all eight corners without transforming each. A 10 by 4 box turned by 90 degrees has
    // half sizes 5 and 2, giving rx = 2 and ry = 5.
    const double rx = std::fabs(m.entry[0][0]) * h.x + std::fabs(m.entry[0][1]) * h.y + std::fabs(m.entry[0][2]) * h.z;
    const double ry = std::fabs(m.entry[1][0]) * h.x + std::fabs(m.entry[1][1]) * h.y + std::fabs(m.entry[1][2]) * h.z;
    return dc.x + rx < left || dc.y + ry < top || dc.x - rx > right || dc.y - ry > bottom;
}

bool outsideDevice(const Extents3d& box, const Matrix3d& m, double width, double height)
{
    // A pixel of slack for line widths.
    return outside(box, m, -1.0, -1.0, width + 1.0, height + 1.0);
}

// One-pixel lines go straight into an image surface's pixels.
std::optional<HairlineRaster> rasterOf(cairo_t* cr)
{
    cairo_surface_t* surface = cairo_get_target(cr);
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    // Direct writes take device coordinates as pixel positions, so a context with a transform of
    // its own has to stay with cairo.
    const bool identity = m.xx == 1.0 && m.yy == 1.0 && m.xy == 0.0 && m.yx == 0.0 && m.x0 == 0.0 && m.y0 == 0.0;
    if (!identity || cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE)
        return std::nullopt;
    const cairo_format_t format = cairo_image_surface_get_format(surface);
    if (format != CAIRO_FORMAT_RGB24 && format != CAIRO_FORMAT_ARGB32)
        return std::nullopt;
    cairo_surface_flush(surface);
    // The stride is handed over in 32-bit pixels, while cairo counts it in bytes.
    return HairlineRaster(reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface)),
                          cairo_image_surface_get_stride(surface) / 4, cairo_image_surface_get_width(surface),
                          cairo_image_surface_get_height(surface));
}

} // namespace

DisplayList::DisplayList(Database* db, ObjectId blockId, const RenderOptions& options)
    : db_(db), blockId_(blockId), options_(options), watcher_(std::make_unique<DisplayListWatcher>(*this, db))
{
}

DisplayList::~DisplayList() = default;

void DisplayList::invalidate(ObjectId entity)
{
    // Once everything is stale, single ids need no collecting: the rebuild takes them from the
    // block.
    if (!all_)
        dirty_.insert(entity);
}

void DisplayList::invalidateAll()
{
    all_ = true;
    dirty_.clear();
}

// Leaves a list that draws nothing; with db_ null, regenerate() returns 0 before it touches an
// object.
void DisplayList::forgetDatabase()
{
    db_ = nullptr;
    items_.clear();
    index_.clear();
    dirty_.clear();
    all_ = false;
}

// Pens with equal keys share one number, their position in pens_. The size is read before the
// push, so it is the position the new pen is about to get. Between rebuilds pens are only appended
// here, which keeps the numbers in recorded primitives valid.
std::uint32_t DisplayList::internPen(const RenderPen& pen)
{
    PenKey key{pen.rgb, pen.lineWeightMm, pen.pattern.lengths(), pen.pattern.offset(), pen.pattern.hasDots()};
    const auto [it, added] = penIndex_.emplace(std::move(key), static_cast<std::uint32_t>(pens_.size()));
    if (added)
        pens_.push_back(pen);
    return it->second;
}

// An erased or unavailable entity loses its primitives but keeps its slot, so the positions in
// index_ stay right. If the entity comes back, recording it again clears the flag.
void DisplayList::record(Item& item)
{
    Entity* entity = Entity::cast(item.id.object());
    item.gone = !entity || item.id.isErased();
    if (item.gone) {
        item.primitives.clear();
        return;
    }
    DisplayListRecorder(*this, options_, db_).record(item, entity);
}

// Without a database or a block the list simply ends up empty. The entities are recorded in the
// block's order, which becomes the drawing order.
void DisplayList::rebuild()
{
    items_.clear();
    index_.clear();
    pens_.clear();
    penIndex_.clear();
    goneCount_ = 0;
    const auto* block = db_ ? BlockTableRecord::cast(blockId_.object()) : nullptr;
    if (!block)
        return;
    const ObjectIdArray ids = block->entityIds();
    items_.reserve(ids.size());
    DisplayListRecorder recorder(*this, options_, db_);
    for (ObjectId id : ids) {
        Entity* entity = Entity::cast(id.object());
        if (!entity)
            continue;
        Item item;
        item.id = id;
        recorder.record(item, entity);
        index_.emplace(id, items_.size());
        items_.push_back(std::move(item));
    }
}

int DisplayList::regenerate()
{
    if (!db_)
        return 0;
    // With 100 items, 26 gone ones lead to a rebuild and 25 do not. The rebuild covers the dirty
    // ids too, so they are dropped.
    if (all_ || goneCount_ > kGoneShare * static_cast<double>(items_.size())) {
        all_ = false;
        dirty_.clear();
        rebuild();
        return static_cast<int>(items_.size());
    }
    int drawn = 0;
    for (ObjectId id : dirty_) {
        const auto it = index_.find(id);
        if (it != index_.end()) {
            Item& item = items_[it->second];
            // Read before record() overwrites it. The count moves only when the state changes, so
            // an entity recorded twice while erased is counted once, and one that returns is taken
            // off again.
            const bool wasGone = item.gone;
            record(item);
            goneCount_ += item.gone && !wasGone;
            goneCount_ -= !item.gone && wasGone;
        } else if (!id.isErased() && Entity::cast(id.object())) {
            // New entities come at the end of their block.
            Item item;
            item.id = id;
            record(item);
            index_.emplace(id, items_.size());
            items_.push_back(std::move(item));
        } else {
            // Not in the list and nothing to show, for instance created and erased between two
            // calls; it does not count as drawn.
            continue;
        }
        ++drawn;
    }
    dirty_.clear();
    return drawn;
}

Extents3d DisplayList::extents() const
{
    Extents3d box;
    for (const Item& item : items_)
        if (!item.gone && !item.box.isEmpty())
            box.addExt(item.box);
    return box;
}

// Walks backwards so that what is drawn last, and so lies on top, comes first. The box test is
// coarse: an entity can qualify although none of its lines passes near the point. Unbounded and
// live items qualify without a test.
ObjectIdArray DisplayList::near(const ViewTransform& view, const Point2d& device, double halfSize) const
{
    ObjectIdArray found;
    const Matrix3d& m = view.worldToDevice();
    for (auto it = items_.rbegin(); it != items_.rend(); ++it)
        if (!it->gone && (it->unbounded || it->live ||
                          (!it->box.isEmpty() && !outside(it->box, m, device.x - halfSize, device.y - halfSize,
                                                          device.x + halfSize, device.y + halfSize))))
            found.push_back(it->id);
    return found;
}

// Asks the entities at each call instead of the recording, so a change of highlight needs no new
// recording.
ObjectIdArray DisplayList::highlighted() const
{
    ObjectIdArray found;
    for (const Item& item : items_)
        if (const auto* e = item.gone ? nullptr : Entity::cast(item.id.object()); e && e->isHighlighted())
            found.push_back(item.id);
    return found;
}

void DisplayList::draw(cairo_t* cr, const ViewTransform& view, const RenderOptions& options) const
{
    CairoPainter painter(cr, view, options);
    // The painter keeps only a pointer to the raster, so this local has to stay in place until the
    // last primitive is drawn.
    std::optional<HairlineRaster> raster = options.antialias ? std::nullopt : rasterOf(cr);
    if (raster)
        painter.setHairlines(&*raster);
    const Matrix3d& m = view.worldToDevice();
    const double width = options.deviceWidth(), height = options.deviceHeight();
    std::unique_ptr<GiRenderContext> live;
    for (const Item& item : items_) {
        if (item.gone)
            continue;
        if (item.live) {
            // The live entity draws through another context object on the same cairo_t, so cairo
            // must first learn of the pixels written directly. This also resets the painter's
            // state, so its next hairline flushes what the entity drew.
            painter.finish();
            if (!live)
                live = std::make_unique<GiRenderContext>(cr, view, options, db_);
            if (Entity* entity = db_ ? Entity::cast(item.id.object()) : nullptr)
                live->draw(entity);
            continue;
        }
        // Items without a box or wholly off the device are skipped before their primitives are
        // looked at; unbounded ones are not culled.
        if (!item.unbounded && (item.box.isEmpty() || outsideDevice(item.box, m, width, height)))
            continue;
        for (const Primitive& p : item.primitives) {
            const RenderPen& pen = pens_[p.pen];
            // first is a position in the item's array for that kind, and count matters only for
            // polylines. flag means closed for a polyline and both ways for an infinite line.
            switch (p.kind) {
            case Primitive::Kind::polyline: painter.polyline(&item.points[p.first], p.count, p.flag, pen); break;
            case Primitive::Kind::arc: painter.arc(item.arcs[p.first], pen); break;
            case Primitive::Kind::fill: painter.fill(item.fills[p.first], pen.rgb); break;
            case Primitive::Kind::text: painter.text(item.texts[p.first].layout, item.texts[p.first].frame, pen); break;
            case Primitive::Kind::infiniteLine: {
                // The direction is stored as a point right after the base.
                const Point3d& d = item.points[p.first + 1];
                painter.infiniteLine(item.points[p.first], Vector3d(d.x, d.y, d.z), p.flag, pen);
                break;
            }
            }
        }
    }
    // Hairlines may have been the last thing drawn, and cairo must know of them before the surface
    // is used again.
    painter.finish();
}

} // namespace cad
