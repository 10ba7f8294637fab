/*
 * Answers box searches over the entities of one space from an R-tree of their display boxes, kept
 * between searches. The reactor callbacks read nothing: they mark single entities or everything as
 * changed, and the next meeting() has update() catch up before it searches. update() then rereads
 * the whole space, or projects the kept extents again for a new view and rereads the marked
 * entities. kept_ holds the record of each entity, and the tree and its unbounded set must agree
 * with it, so readChanged() takes a record out of them before overwriting it.
 */
#include "host/editor/EntityPickerIndex.h"

#include "host/database/BlockTableRecord.h"
#include "host/database/Database.h"
#include "host/database/DimStyleTableRecord.h"
#include "host/database/Entity.h"
#include "host/database/LayerTableRecord.h"
#include "host/database/LinetypeTableRecord.h"
#include "host/database/TextStyleTableRecord.h"
#include "host/editor/Document.h"

// The R-tree of Debian's Boost still includes a header Boost has deprecated.
#define BOOST_ALLOW_DEPRECATED_HEADERS
#include <boost/geometry/algorithms/covered_by.hpp>
#include <boost/geometry/algorithms/equals.hpp>
#include <boost/geometry/geometries/box.hpp>
#include <boost/geometry/geometries/point.hpp>
#include <boost/geometry/index/rtree.hpp>
// The comparisons and distances the tree uses for its boxes, and to remove one.
#include <boost/geometry/strategies/strategies.hpp>

#include <algorithm>
#include <cmath>
#include <memory>

namespace cad {

namespace {

// Only the address serves as the key of the document's data; the value is never read.
const char kPickerIndexKey = 0;

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

using DisplayPoint = bg::model::point<double, 2, bg::cs::cartesian>;
using DisplayBox = bg::model::box<DisplayPoint>;
using PlacedEntity = std::pair<DisplayBox, ObjectId>;

DisplayBox displayBoxOf(const EntityPickerIndex::Candidate& c)
{
    return DisplayBox({c.min.x, c.min.y}, {c.max.x, c.max.y});
}

// A box with an infinite or undefined side is kept beside the tree, whose
// splits compare areas.
bool hasFiniteBox(const EntityPickerIndex::Candidate& c)
{
    return std::isfinite(c.min.x) && std::isfinite(c.min.y) && std::isfinite(c.max.x) && std::isfinite(c.max.y);
}

// Header variables that change the extents of entities already drawn.
bool changesExtents(const std::wstring& name) { return name == L"LTSCALE" || name == L"PDMODE" || name == L"PDSIZE"; }

// Whether entities on a layer are shown, each layer read once per gathering.
class LayerVisibility {
public:
    bool shown(ObjectId layerId)
    {
        const auto it = shown_.find(layerId);
        if (it != shown_.end())
            return it->second;
        LayerTableRecord* layer = nullptr;
        // A layer that cannot be opened counts as shown, so it hides nothing.
        bool on = true;
        if (openObject(layer, layerId, OpenMode::forRead) == Status::ok) {
            on = !layer->isOff() && !layer->isFrozen();
            layer->close();
        }
        // A layer open for write may be changing: read it again next time.
        if (EntityPickerIndex::readable(layerId))
            shown_.emplace(layerId, on);
        return on;
    }

private:
    std::unordered_map<ObjectId, bool> shown_;
};

} // namespace

// An entity with extents is in one of the two, chosen by hasFiniteBox() of its kept display box;
// one without extents is in neither. The kept box and the place here must change together, or
// unplace() looks for the entity in the wrong one.
struct EntityPickerIndex::Tree {
    bgi::rtree<PlacedEntity, bgi::rstar<16>> boxes;
    std::unordered_set<ObjectId> unbounded;
};

EntityPickerIndex::EntityPickerIndex(Database* db) : db_(db), tree_(std::make_unique<Tree>())
{
    if (db_)
        db_->addReactor(this);
}

EntityPickerIndex::~EntityPickerIndex()
{
    if (db_)
        db_->removeReactor(this);
}

bool EntityPickerIndex::readable(ObjectId id)
{
    // An id that gives no object counts as readable, so read() takes a failed open of it as final
    // instead of retrying.
    const DbObject* obj = id.object();
    return !obj || !obj->isWriteEnabled();
}

EntityPickerIndex& EntityPickerIndex::of(Document& doc)
{
    std::shared_ptr<void> index = doc.data(&kPickerIndexKey);
    if (!index) {
        index = std::make_shared<EntityPickerIndex>(doc.database());
        doc.setData(&kPickerIndexKey, index);
    }
    return *static_cast<EntityPickerIndex*>(index.get());
}

std::vector<EntityPickerIndex::Candidate> EntityPickerIndex::meeting(ObjectId spaceId, const Matrix3d& worldToDisplay,
                                                                     const Point2d& min, const Point2d& max,
                                                                     bool withHidden)
{
    std::vector<Candidate> found;
    if (!update(spaceId, worldToDisplay))
        return found;
    std::vector<const Kept*> hits;
    const auto take = [&](ObjectId id) {
        const auto it = kept_.find(id);
        if (it != kept_.end() && (withHidden || it->second.shown))
            hits.push_back(&it->second);
    };
    const DisplayBox query({min.x, min.y}, {max.x, max.y});
    for (auto it = tree_->boxes.qbegin(bgi::intersects(query)); it != tree_->boxes.qend(); ++it)
        take(it->second);
    for (const ObjectId& id : tree_->unbounded)
        take(id);
    // The tree and the set give their hits in no useful order; the kept number restores the
    // drawing order.
    std::sort(hits.begin(), hits.end(), [](const Kept* a, const Kept* b) { return a->order < b->order; });
    found.reserve(hits.size());
    for (const Kept* kept : hits)
        found.push_back(kept->display);
    return found;
}

bool EntityPickerIndex::update(ObjectId spaceId, const Matrix3d& worldToDisplay)
{
    // The space open for write may be changing its list: after a change
    // nothing is found in it until it closes.
    const bool viewChanged = !(worldToDisplay == worldToDisplay_);
    if (!db_ || (!readable(spaceId) && (contentsChanged_ || allChanged_ || viewChanged || spaceId != spaceId_)))
        return false;
    if (viewChanged) {
        worldToDisplay_ = worldToDisplay;
        // Has to come before readChanged(): unplace() finds an entity by its display box, which
        // must be of the same view as the tree. Before readAll() it would be wasted, as that
        // projects with the new matrix itself.
        if (!allChanged_ && spaceId == spaceId_)
            reproject();
    }
    if (allChanged_ || spaceId != spaceId_)
        readAll(spaceId);
    else
        readChanged();
    // Entities still waiting to be read keep this set, so a space that is then opened for write
    // gives nothing instead of old boxes.
    contentsChanged_ = allChanged_ || !changedIds_.empty();
    return !allChanged_;
}

template <typename Layers> bool EntityPickerIndex::read(ObjectId id, Kept& kept, Layers& layers) const
{
    // Cleared first, so that a failed open leaves the entity out of the tree; its order stays for
    // when it can be read.
    kept.found = false;
    Entity* entity = nullptr;
    // One open for write may close without a change told: look again next time.
    if (openObject(entity, id, OpenMode::forRead) != Status::ok)
        return readable(id);
    kept.shown = entity->visibility() == Visibility::visible && layers.shown(entity->layerId());
    kept.found = entity->getGeomExtents(kept.world) == Status::ok;
    // What a layer open for write says is kept only once it is closed.
    const bool settled = readable(entity->layerId());
    entity->close();
    if (kept.found)
        kept.display = project(id, kept.world);
    return settled;
}

void EntityPickerIndex::readAll(ObjectId spaceId)
{
    kept_.clear();
    changedIds_.clear();
    tree_ = std::make_unique<Tree>();
    spaceId_ = spaceId;
    nextOrder_ = 0;
    BlockTableRecord* space = nullptr;
    if (openObject(space, spaceId, OpenMode::forRead) != Status::ok)
        return; // allChanged_ stays: read it again next time
    allChanged_ = false;
    const ObjectIdArray ids = space->entityIds();
    space->close();
    kept_.reserve(ids.size());
    std::vector<PlacedEntity> placed;
    placed.reserve(ids.size());
    LayerVisibility layers;
    for (const ObjectId& id : ids) {
        Kept& kept = kept_[id];
        // Numbers follow the space's list from 0, and an entity that cannot be read yet still
        // takes its own: if the second of three is open for write, it keeps order 1 and falls
        // between the others once readChanged() places it.
        kept.order = nextOrder_++;
        if (!read(id, kept, layers))
            changedIds_.insert(id);
        if (kept.found && hasFiniteBox(kept.display))
            placed.emplace_back(displayBoxOf(kept.display), id);
        else if (kept.found)
            tree_->unbounded.insert(id);
    }
    // Packed in one go.
    tree_->boxes = bgi::rtree<PlacedEntity, bgi::rstar<16>>(placed);
}

void EntityPickerIndex::readChanged()
{
    LayerVisibility layers;
    for (auto it = changedIds_.begin(); it != changedIds_.end();) {
        // at() cannot miss: readAll() and changed() make the record before they note the id.
        Kept& kept = kept_.at(*it);
        // Has to run while the record still holds the box it was placed with, as the tree removes
        // by box and id.
        unplace(kept);
        const bool settled = read(*it, kept, layers);
        place(kept);
        it = settled ? changedIds_.erase(it) : std::next(it);
    }
}

// Works from the kept world extents and opens no entity. Both containers are filled anew, as a box
// may be finite in one view and not in another.
void EntityPickerIndex::reproject()
{
    std::vector<PlacedEntity> placed;
    tree_->unbounded.clear();
    for (auto& [id, kept] : kept_) {
        if (!kept.found)
            continue;
        kept.display = project(id, kept.world);
        if (hasFiniteBox(kept.display))
            placed.emplace_back(displayBoxOf(kept.display), id);
        else
            tree_->unbounded.insert(id);
    }
    tree_->boxes = bgi::rtree<PlacedEntity, bgi::rstar<16>>(placed);
}

void EntityPickerIndex::place(const Kept& kept)
{
    if (!kept.found)
        return;
    if (hasFiniteBox(kept.display))
        tree_->boxes.insert(PlacedEntity(displayBoxOf(kept.display), kept.display.id));
    else
        tree_->unbounded.insert(kept.display.id);
}

void EntityPickerIndex::unplace(const Kept& kept)
{
    if (!kept.found)
        return;
    if (hasFiniteBox(kept.display))
        tree_->boxes.remove(PlacedEntity(displayBoxOf(kept.display), kept.display.id));
    else
        tree_->unbounded.erase(kept.display.id);
}

EntityPickerIndex::Candidate EntityPickerIndex::projected(ObjectId id, const Extents3d& world,
                                                          const Matrix3d& worldToDisplay)
{
    // Starts inside out, so that the first corner replaces both ends.
    Candidate c{id, {1e300, 1e300}, {-1e300, -1e300}};
    const Point3d& a = world.minPoint();
    const Point3d& b = world.maxPoint();
    // Each bit of i chooses the maximum on one axis: i = 5 is binary 101 and takes b.x, a.y and
    // b.z. All eight corners are needed, since in a turned view any of them may be the outermost.
    for (int i = 0; i < 8; ++i) {
        const Point3d corner = worldToDisplay * Point3d(i & 1 ? b.x : a.x, i & 2 ? b.y : a.y, i & 4 ? b.z : a.z);
        c.min = {std::min(c.min.x, corner.x), std::min(c.min.y, corner.y)};
        c.max = {std::max(c.max.x, corner.x), std::max(c.max.y, corner.y)};
    }
    return c;
}

EntityPickerIndex::Candidate EntityPickerIndex::project(ObjectId id, const Extents3d& world) const
{
    return projected(id, world, worldToDisplay_);
}

// Sorts a change into one of three: an entity of the space is noted by id, something that other
// entities draw from makes everything stale, and the rest only sets contentsChanged_. The reading
// itself waits for update().
void EntityPickerIndex::changed(const DbObject* obj, bool appended)
{
    contentsChanged_ = true;
    if (allChanged_)
        return; // everything is read again anyway
    if (const auto* entity = Entity::cast(obj)) {
        if (entity->ownerId() != spaceId_) {
            if (!entity->ownerId().isNull())
                allChanged_ = true; // inside a block definition: its references change
            return;
        }
        const auto it = kept_.find(entity->objectId());
        if (it == kept_.end() && !appended) {
            allChanged_ = true; // come into the space another way: its place is not known
            return;
        }
        // Appended to the space: drawn after everything in it.
        if (it == kept_.end())
            kept_[entity->objectId()].order = nextOrder_++;
        changedIds_.insert(entity->objectId());
        return;
    }
    if (const auto* block = BlockTableRecord::cast(obj)) {
        // The space's own record needs no rereading: its entities are told of one by one, and
        // contentsChanged_ already makes update() hold back while the space is open for write.
        if (block->objectId() != spaceId_)
            allChanged_ = true;
        return;
    }
    if (LayerTableRecord::cast(obj) || LinetypeTableRecord::cast(obj) || TextStyleTableRecord::cast(obj) ||
        DimStyleTableRecord::cast(obj))
        allChanged_ = true;
}

void EntityPickerIndex::forgetAll() { allChanged_ = true; }

void EntityPickerIndex::objectAppended(const Database*, const DbObject* obj) { changed(obj, true); }

void EntityPickerIndex::objectModified(const Database*, const DbObject* obj) { changed(obj, false); }

// Erasing and its undoing are noted alike, as the next read() finds out which holds. The record
// stays in kept_, so an entity that comes back has its old place in the order.
void EntityPickerIndex::objectErased(const Database*, const DbObject* obj, bool) { changed(obj, false); }

void EntityPickerIndex::headerSysVarChanged(const Database*, const std::wstring& name)
{
    if (changesExtents(name))
        forgetAll();
}

void EntityPickerIndex::goodbye(const Database*)
{
    // From here on update() returns false, so meeting() finds nothing, and the destructor leaves
    // the database alone.
    db_ = nullptr;
    forgetAll();
}

} // namespace cad
