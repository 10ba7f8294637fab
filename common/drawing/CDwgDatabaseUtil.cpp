/*
 * Posts new entities to a drawing database, and lists, measures and cleans what its model space
 * holds. The posting and listing calls first turn a null database into the working one. The
 * PostToModelSpace overloads share one path: open model space for write, run AppendOrDelete on
 * each entity, close the space. ModelSpaceIds feeds the count and the layer filter of
 * GetAllEntityIds, which in turn serves the extents and the block file cleaning.
 * ProcessBlockDwgFile depends on the order of its steps, because exploding references changes
 * which entities there are.
 */
#include "common/drawing/CDwgDatabaseUtil.h"

#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CDocumentUtil.h"
#include "common/drawing/CEntityUtil.h"
#include "common/drawing/CExtentUtil.h"
#include "common/drawing/CLayerUtil.h"
#include "common/drawing/DrawingSupport.h"
#include "host/database/BlockTable.h"
#include "host/database/BlockTableRecord.h"
#include "host/database/Dictionary.h"
#include "host/database/Entity.h"
#include "host/editor/Document.h"
#include "host/editor/DocumentManager.h"
#include "host/graphics/DrawingRenderer.h"

#include <algorithm>

using drawing_support::DatabaseOrWorking;

namespace {

// Model space open for write, or null (the block table is closed again
// either way).
cad::BlockTableRecord* OpenModelSpaceForWrite(cad::Database* db)
{
    if (!db)
        return nullptr;
    cad::ObjectGuard<cad::BlockTable> table(db->blockTableId(), cad::OpenMode::forRead);
    // Starts as null so that a missing block table gives null. A record that is returned is open
    // for write, and the caller has to close it.
    cad::BlockTableRecord* space = nullptr;
    if (table)
        table->getAt(cad::BlockTableRecord::kModelSpace, space, cad::OpenMode::forWrite);
    return space;
}

// Sub-entities included, hidden layers refused; a missing layer is ignored.
void SetLayerIfExists(cad::Entity* entity, const wchar_t* layer, cad::Database* db)
{
    if (!layer)
        return;
    const cad::ObjectId layerId = CLayerUtil::GetLayerId(layer, db);
    if (!layerId.isNull())
        entity->setLayer(layerId, true, false);
}

// Appends a new entity to an open space: on success the entity gets the
// layer and is closed; on failure it is deleted. Entities already in a
// database are refused and left alone.
cad::ObjectId AppendOrDelete(cad::BlockTableRecord* space, cad::Entity* entity, const wchar_t* layer,
                             cad::Database* db)
{
    // This test must come before the append: the failure path below deletes the entity, which must
    // not happen to one that a database already owns.
    if (!entity || entity->isDatabaseResident())
        return cad::ObjectId();
    cad::ObjectId id;
    if (space->appendEntity(id, entity) != cad::Status::ok) {
        delete entity;
        return cad::ObjectId();
    }
    SetLayerIfExists(entity, layer, db);
    // From here on the drawing owns the entity; the pointer must not be used any more, only the
    // id.
    entity->close();
    return id;
}

void AddExtentsOf(const cad::Entity& entity, cad::Extents3d& extents)
{
    cad::Extents3d own;
    // An entity that reports no extents adds nothing, so it cannot spoil the union of the others.
    if (entity.getGeomExtents(own) == cad::Status::ok)
        extents.addExt(own);
}

cad::ObjectIdArray ModelSpaceIds(cad::Database* db)
{
    if (!db)
        return {};
    cad::ObjectGuard<cad::BlockTableRecord> space(db->modelSpaceId(), cad::OpenMode::forRead);
    // The ids are returned by value and the guard closes the space on return, so callers open the
    // entities with the space already closed.
    return space ? space->entityIds() : cad::ObjectIdArray();
}

} // namespace

CDwgDatabaseUtil::~CDwgDatabaseUtil() = default;

std::wstring CDwgDatabaseUtil::GetCurrentFileName() { return CDocumentUtil::GetCurFileName(); }

cad::ObjectId CDwgDatabaseUtil::PostToModelSpace(cad::Entity* pEnt, const wchar_t* szLayerName, cad::Database* pDb)
{
    if (!pEnt)
        return cad::ObjectId();
    pDb = DatabaseOrWorking(pDb);
    cad::BlockTableRecord* space = OpenModelSpaceForWrite(pDb);
    if (!space)
        return cad::ObjectId();
    const cad::ObjectId id = AppendOrDelete(space, pEnt, szLayerName, pDb);
    space->close();
    return id;
}

cad::ObjectIdArray CDwgDatabaseUtil::PostToModelSpace(std::vector<cad::Entity*> entities, const wchar_t* szLayerName,
                                                      cad::Database* pDb)
{
    pDb = DatabaseOrWorking(pDb);
    cad::BlockTableRecord* space = OpenModelSpaceForWrite(pDb);
    if (!space)
        return {};
    cad::ObjectIdArray ids;
    ids.reserve(entities.size());
    // A refused or null entry still pushes a null id, so ids[i] belongs to entities[i]: a line, a
    // null and a circle give an id, the null id and an id.
    for (cad::Entity* entity : entities)
        ids.push_back(AppendOrDelete(space, entity, szLayerName, pDb));
    space->close();
    return ids;
}

cad::ObjectIdArray CDwgDatabaseUtil::PostToModelSpace(std::vector<cad::Entity*> entities,
                                                      const std::vector<const wchar_t*>& layers, cad::Database* pDb)
{
    pDb = DatabaseOrWorking(pDb);
    cad::BlockTableRecord* space = OpenModelSpaceForWrite(pDb);
    if (!space) {
        // This overload takes the entities over even when nothing can be posted. Those already in
        // a database are passed over, since they belong to their drawing.
        for (cad::Entity* entity : entities)
            if (entity && !entity->isDatabaseResident())
                delete entity;
        return {};
    }
    cad::ObjectIdArray ids;
    ids.reserve(entities.size());
    for (std::size_t i = 0; i < entities.size(); ++i) {
        // The layer list may be shorter than the entity list: with three entities and the layers
        // "A" and "", the first goes on "A" and the other two keep their own layer.
        const bool named = i < layers.size() && layers[i] && *layers[i];
        ids.push_back(AppendOrDelete(space, entities[i], named ? layers[i] : nullptr, pDb));
    }
    space->close();
    return ids;
}

cad::ObjectId CDwgDatabaseUtil::PostToCurrentLayout(cad::Entity* pEnt, const wchar_t* szLayerName, cad::Database* pDb)
{
    pDb = DatabaseOrWorking(pDb);
    if (!pEnt || pEnt->isDatabaseResident() || !pDb)
        return cad::ObjectId();
    cad::ObjectGuard<cad::BlockTableRecord> space(pDb->currentSpaceId(), cad::OpenMode::forWrite);
    if (!space)
        return cad::ObjectId();
    // The layer is set while the caller still owns the entity, so an entity that the block then
    // refuses goes back with the new layer on it.
    SetLayerIfExists(pEnt, szLayerName, pDb);
    cad::ObjectId id;
    if (space->appendEntity(id, pEnt) != cad::Status::ok)
        return cad::ObjectId();
    pEnt->close();
    return id;
}

bool CDwgDatabaseUtil::GetOpenedDwgDatabase(const std::wstring& strFileName, cad::Database*& pDb)
{
    bool found = false;
    // There is no early exit on a match, which is what lets a later document win; without a match
    // pDb keeps its value.
    for (const cad::Document* doc : cad::DocumentManager::instance().documents())
        if (drawing_support::SameDrawingFileName(doc->fileName(), strFileName)) {
            pDb = doc->database();
            found = true;
        }
    return found;
}

int CDwgDatabaseUtil::GetEntityCount(cad::Database* pDb)
{
    return static_cast<int>(ModelSpaceIds(DatabaseOrWorking(pDb)).size());
}

cad::ObjectIdArray CDwgDatabaseUtil::GetAllEntityIds(const wchar_t* szLayerName, cad::Database* pDb)
{
    pDb = DatabaseOrWorking(pDb);
    // Null here means no filter. A layer name that is not found returns early, so the loop below
    // cannot mistake a missing layer for a request for everything.
    cad::ObjectId layerId;
    if (szLayerName) {
        layerId = CLayerUtil::GetLayerId(szLayerName, pDb);
        if (layerId.isNull())
            return {};
    }
    cad::ObjectIdArray ids;
    for (const cad::ObjectId& id : ModelSpaceIds(pDb)) {
        cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forRead);
        if (entity && (layerId.isNull() || entity->layerId() == layerId))
            ids.push_back(id);
    }
    return ids;
}

cad::Extents3d CDwgDatabaseUtil::GetEntityArrayExtent(const cad::ObjectIdArray& ids)
{
    cad::Extents3d extents;
    for (const cad::ObjectId& id : ids) {
        cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forRead);
        if (entity && entity->visibility() == cad::Visibility::visible)
            AddExtentsOf(*entity.object(), extents);
    }
    return extents;
}

cad::Extents3d CDwgDatabaseUtil::GetModelSpaceExtent(cad::Database* pDb)
{
    pDb = DatabaseOrWorking(pDb);
    if (!pDb)
        return cad::Extents3d();
    // The renderer's extents of the whole block are preferred; the entities are opened one by one
    // only when it finds nothing.
    cad::Extents3d extents = cad::DrawingRenderer::blockExtents(pDb->modelSpaceId());
    if (!extents.isEmpty())
        return extents;
    // Unlike GetEntityArrayExtent, this pass does not test visibility, so hidden entities count
    // here.
    for (const cad::ObjectId& id : GetAllEntityIds(nullptr, pDb)) {
        cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forRead);
        if (entity)
            AddExtentsOf(*entity.object(), extents);
    }
    return extents;
}

cad::ObjectId CDwgDatabaseUtil::HandleToObjectId(const cad::Handle& handle, cad::Database* pDb)
{
    pDb = DatabaseOrWorking(pDb);
    cad::ObjectId id;
    // A failed lookup returns a fresh null id instead of whatever the call may have left in id.
    if (!pDb || handle.isNull() || pDb->getObjectId(id, false, handle) != cad::Status::ok)
        return cad::ObjectId();
    return id;
}

std::int64_t CDwgDatabaseUtil::HandleToOldId(const wchar_t* szHandle, cad::Database* pDb)
{
    return HandleToObjectId(cad::Handle(szHandle), pDb).asOldId();
}

std::wstring CDwgDatabaseUtil::OldIdToHandle(std::int64_t oldId, cad::Database* pDb)
{
    const cad::ObjectId id = cad::ObjectId::fromOldId(oldId);
    // A handle is unique only within its database. An id of another drawing is therefore refused,
    // as its handle text could name a different object in this one.
    if (id.isNull() || id.database() != DatabaseOrWorking(pDb))
        return std::wstring();
    return CEntityUtil::GetHandleString(id);
}

void CDwgDatabaseUtil::ProcessBlockDwgFile(cad::Database* pDb, const cad::Point3d& ptBase, bool bNormalize,
                                           const wchar_t* szLayerName)
{
    if (!pDb)
        return;
    // The references are exploded first, so that the layer purge and the id list below deal with
    // the entities that came out of them.
    CBlockUtil::ExplodeAllBlkRef(pDb);
    CLayerUtil::PurgeLayers(pDb);
    DelelteAcadScaleListDictionary(pDb);
    // Taken once, after the explosion; the scaling and the layer change both run over this list,
    // and neither adds or erases entities.
    const cad::ObjectIdArray ids = GetAllEntityIds(nullptr, pDb);
    if (bNormalize) {
        const cad::Extents3d extents = GetModelSpaceExtent(pDb);
        const double size = std::max(CExtentUtil::GetHeight(extents), CExtentUtil::GetWidth(extents));
        // A drawing without size (a point, nothing) stays as it is.
        if (!extents.isEmpty() && size > 0.0) {
            // The larger side becomes 1 and the proportions stay: content 200 wide and 50 high is
            // scaled by 1/200 to 1 by 0.25. The base point itself does not move.
            const cad::Matrix3d scaling = cad::Matrix3d::scaling(1.0 / size, ptBase);
            for (const cad::ObjectId& id : ids)
                if (cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forWrite); entity)
                    entity->transformBy(scaling);
        }
    }
    if (szLayerName) {
        // Comes after the purge, which could otherwise remove the still empty layer, and before
        // the loop, which sets the layer by name and needs it to exist.
        CLayerUtil::Add(szLayerName, 7, pDb);
        for (const cad::ObjectId& id : ids)
            if (cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forWrite); entity)
                entity->setLayer(szLayerName, true);
    }
}

// The database must not be null; ProcessBlockDwgFile has checked that before it calls this.
void CDwgDatabaseUtil::DelelteAcadScaleListDictionary(cad::Database* pDb)
{
    cad::ObjectGuard<cad::Dictionary> named(pDb->namedObjectsDictionaryId(), cad::OpenMode::forWrite);
    if (!named)
        return;
    cad::ObjectGuard<cad::Dictionary> scales(named->getAt(L"ACAD_SCALELIST"), cad::OpenMode::forWrite);
    if (scales)
        scales->erase();
}
