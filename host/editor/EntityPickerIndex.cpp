#include "host/editor/EntityPickerIndex.h"

#include "host/database/BlockTableRecord.h"
#include "host/database/Database.h"
#include "host/database/DimStyleTableRecord.h"
#include "host/database/Entity.h"
#include "host/database/LayerTableRecord.h"
#include "host/database/LinetypeTableRecord.h"
#include "host/database/TextStyleTableRecord.h"
#include "host/editor/Document.h"

#include <algorithm>
#include <memory>

namespace cad {

namespace {

const char kPickerIndexKey = 0;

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

EntityPickerIndex::EntityPickerIndex(Database* db) : db_(db)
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

const std::vector<EntityPickerIndex::Candidate>& EntityPickerIndex::candidates(ObjectId spaceId,
                                                                              const Matrix3d& worldToDisplay)
{
    if (!(worldToDisplay == worldToDisplay_)) {
        worldToDisplay_ = worldToDisplay;
        for (auto& [id, kept] : kept_)
            kept.display = project(id, kept.world);
        contentsChanged_ = true;
    }
    if (contentsChanged_ || spaceId != spaceId_)
        gather(spaceId);
    return candidates_;
}

void EntityPickerIndex::gather(ObjectId spaceId)
{
    if (allChanged_ || spaceId != spaceId_)
        kept_.clear();
    else
        for (const ObjectId& id : changedIds_)
            kept_.erase(id);
    allChanged_ = false;
    changedIds_.clear();
    contentsChanged_ = false;
    spaceId_ = spaceId;
    candidates_.clear();
    BlockTableRecord* space = nullptr;
    if (!db_ || openObject(space, spaceId, OpenMode::forRead) != Status::ok) {
        contentsChanged_ = db_ != nullptr; // open for write: read it again next time
        return;
    }
    const ObjectIdArray ids = space->entityIds();
    space->close();
    candidates_.reserve(ids.size());
    LayerVisibility layers;
    for (const ObjectId& id : ids) {
        auto it = kept_.find(id);
        if (it != kept_.end()) {
            if (it->second.found)
                candidates_.push_back(it->second.display);
            continue;
        }
        Entity* entity = nullptr;
        if (openObject(entity, id, OpenMode::forRead) != Status::ok) {
            // One open for write may close without a change told: look again next time.
            contentsChanged_ = contentsChanged_ || !readable(id);
            continue;
        }
        Kept kept;
        kept.found = entity->visibility() == Visibility::visible && layers.shown(entity->layerId()) &&
                     entity->getGeomExtents(kept.world) == Status::ok;
        // What a layer open for write says is kept only once it is closed.
        const bool settled = readable(entity->layerId());
        entity->close();
        if (kept.found) {
            kept.display = project(id, kept.world);
            candidates_.push_back(kept.display);
        }
        if (settled)
            kept_.emplace(id, kept);
        else
            contentsChanged_ = true;
    }
}

EntityPickerIndex::Candidate EntityPickerIndex::project(ObjectId id, const Extents3d& world) const
{
    Candidate c{id, {1e300, 1e300}, {-1e300, -1e300}};
    const Point3d& a = world.minPoint();
    const Point3d& b = world.maxPoint();
    for (int i = 0; i < 8; ++i) {
        const Point3d corner = worldToDisplay_ * Point3d(i & 1 ? b.x : a.x, i & 2 ? b.y : a.y, i & 4 ? b.z : a.z);
        c.min = {std::min(c.min.x, corner.x), std::min(c.min.y, corner.y)};
        c.max = {std::max(c.max.x, corner.x), std::max(c.max.y, corner.y)};
    }
    return c;
}

void EntityPickerIndex::changed(const DbObject* obj)
{
    contentsChanged_ = true;
    if (const auto* entity = Entity::cast(obj)) {
        if (entity->ownerId() == spaceId_)
            changedIds_.insert(entity->objectId());
        else if (!entity->ownerId().isNull())
            allChanged_ = true; // inside a block definition: its references change
        return;
    }
    if (const auto* block = BlockTableRecord::cast(obj)) {
        if (block->objectId() != spaceId_)
            allChanged_ = true;
        return;
    }
    if (LayerTableRecord::cast(obj) || LinetypeTableRecord::cast(obj) || TextStyleTableRecord::cast(obj) ||
        DimStyleTableRecord::cast(obj))
        allChanged_ = true;
}

void EntityPickerIndex::forgetAll()
{
    contentsChanged_ = true;
    allChanged_ = true;
}

void EntityPickerIndex::objectAppended(const Database*, const DbObject* obj) { changed(obj); }

void EntityPickerIndex::objectModified(const Database*, const DbObject* obj) { changed(obj); }

void EntityPickerIndex::objectErased(const Database*, const DbObject* obj, bool) { changed(obj); }

void EntityPickerIndex::headerSysVarChanged(const Database*, const std::wstring& name)
{
    if (changesExtents(name))
        forgetAll();
}

void EntityPickerIndex::goodbye(const Database*)
{
    db_ = nullptr;
    forgetAll();
}

} // namespace cad
