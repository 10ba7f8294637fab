#pragma once

#include "host/base/ObjectId.h"
#include "host/geometry/Extents3d.h"
#include "host/gi/GiTextLayout.h"
#include "host/graphics/GiArcPrimitive.h"
#include "host/graphics/GiTextFrame.h"
#include "host/graphics/RenderOptions.h"
#include "host/graphics/RenderPen.h"

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct _cairo;

namespace cad {

class Database;
class DisplayListRecorder;
class DisplayListWatcher;
class ViewTransform;

// What the entities of a block (model space) draw, kept between frames as
// drawing windows keep it: each entity's primitives in world coordinates
// with their resolved pens, regenerated only for the entities that were
// added, changed or erased since (a database reactor notes them), and all of
// them when a layer, linetype, text style, block definition or header
// variable changes. Drawing it through a view skips the entities outside
// the device and never reads the database, except for the few entities
// whose drawing depends on the view (viewport drawing), which draw live.
class CAD_API DisplayList {
public:
    // The entities of a block of the database, drawn with the options'
    // background, palette and lineweights.
    DisplayList(Database* db, ObjectId blockId, const RenderOptions& options);
    ~DisplayList();
    DisplayList(const DisplayList&) = delete;
    DisplayList& operator=(const DisplayList&) = delete;

    ObjectId blockId() const { return blockId_; }
    // Marks an entity, or everything, to be drawn anew at the next regenerate.
    void invalidate(ObjectId entity);
    void invalidateAll();
    bool isStale() const { return all_ || !dirty_.empty(); }
    // Brings the primitives in step with the block; the number of entities
    // drawn anew.
    int regenerate();
    // Draws the primitives onto the cairo context through the view (the
    // options give the device size and the drawing style).
    void draw(_cairo* cr, const ViewTransform& view, const RenderOptions& options) const;
    // Extents of the primitives kept (infinite lines left out).
    Extents3d extents() const;
    // The entities whose primitives may reach a square of device units
    // around a device point (by their kept boxes), the last drawn first.
    ObjectIdArray near(const ViewTransform& view, const Point2d& device, double halfSize) const;
    // The entities kept that are highlighted now.
    ObjectIdArray highlighted() const;
    // Entities kept.
    std::size_t size() const { return items_.size(); }

private:
    friend class DisplayListRecorder;
    friend class DisplayListWatcher;

    struct Primitive {
        enum class Kind : std::uint8_t { polyline, arc, fill, text, infiniteLine };
        Kind kind;
        bool flag = false; // polyline: closed; infinite line: both ways
        std::uint32_t pen = 0;
        std::uint32_t first = 0; // into points (polyline, infinite line), arcs, fills or texts
        std::uint32_t count = 0;
    };
    struct Text {
        GiTextLayout layout;
        GiTextFrame frame;
    };
    struct Item {
        ObjectId id;
        Extents3d box;
        bool unbounded = false; // infinite lines: never skipped
        bool live = false;      // drawn by the view: drawn from the database
        bool gone = false;      // erased since it was kept
        std::vector<Primitive> primitives;
        std::vector<Point3d> points;
        std::vector<GiArcPrimitive> arcs;
        std::vector<std::vector<Point3dArray>> fills;
        std::vector<Text> texts;
    };
    using PenKey = std::tuple<std::uint32_t, double, std::vector<double>, double, bool>;

    void rebuild();
    // The database is going away: nothing is read from it any more.
    void forgetDatabase();
    void record(Item& item);
    std::uint32_t internPen(const RenderPen& pen);

    Database* db_;
    ObjectId blockId_;
    RenderOptions options_;
    std::vector<Item> items_;
    std::unordered_map<ObjectId, std::size_t> index_;
    std::unordered_set<ObjectId> dirty_;
    bool all_ = true;
    std::size_t goneCount_ = 0;
    std::vector<RenderPen> pens_;
    std::map<PenKey, std::uint32_t> penIndex_;
    std::unique_ptr<DisplayListWatcher> watcher_;
};

} // namespace cad
