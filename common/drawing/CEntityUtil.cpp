// Handles, layers, colours, types and erasing of entities.
#include "common/drawing/CEntityUtil.h"

#include "common/drawing/CDwgDatabaseUtil.h"
#include "host/database/Database.h"
#include "host/database/Entity.h"
#include "host/database/LayerTableRecord.h"
#include "host/database/ObjectGuard.h"
#include "host/platform/TextCase.h"

#include <cstdint>
#include <functional>
#include <set>

namespace {

// Calls fn with each entity of the list that opens in the mode, in order.
void ForEachOpenedEntity(const cad::ObjectIdArray& ids, cad::OpenMode mode, const std::function<void(cad::Entity&)>& fn)
{
    // The guard lives inside the loop body, so one entity is released before the next opens. An id
    // listed twice is tried twice.
    for (const cad::ObjectId& id : ids) {
        cad::ObjectGuard<cad::Entity> entity(id, mode);
        if (entity)
            fn(*entity.object());
    }
}

// Ids are copied one by one, so input order and duplicates survive. The input list itself is not
// changed.
cad::ObjectIdArray KeepIds(const cad::ObjectIdArray& ids, const std::function<bool(const cad::ObjectId&)>& keep)
{
    cad::ObjectIdArray kept;
    for (const cad::ObjectId& id : ids)
        if (keep(id))
            kept.push_back(id);
    return kept;
}

} // namespace

CEntityUtil::~CEntityUtil() = default;

std::wstring CEntityUtil::GetHandleString(const cad::Handle& handle) { return handle.toString(); }

std::wstring CEntityUtil::GetHandleString(cad::ObjectId id) { return GetHandleString(id.handle()); }

std::wstring CEntityUtil::GetLayer(const cad::Entity* pEnt) { return pEnt ? pEnt->layer() : std::wstring(); }

std::wstring CEntityUtil::GetLayer(const cad::ObjectId& id)
{
    cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forRead);
    return entity ? GetLayer(entity.object()) : std::wstring();
}

cad::ObjectId CEntityUtil::GetLayerId(const cad::ObjectId& id)
{
    cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forRead);
    return entity ? entity->layerId() : cad::ObjectId();
}

void CEntityUtil::SetLayer(const cad::ObjectId& id, const wchar_t* szLayerName)
{
    // The single-id form wraps the id in a list of one, so both forms share the same opening for
    // write and the same layer flags.
    SetLayer(cad::ObjectIdArray{id}, szLayerName);
}

void CEntityUtil::SetLayer(const cad::ObjectId& id, const cad::ObjectId& layerId)
{
    SetLayer(cad::ObjectIdArray{id}, layerId);
}

void CEntityUtil::SetLayer(const cad::ObjectIdArray& ids, const wchar_t* szLayerName)
{
    // This test has to come before the std::wstring in the lambda is built, since a string cannot
    // be made from a null pointer.
    if (!szLayerName)
        return;
    ForEachOpenedEntity(ids, cad::OpenMode::forWrite,
                  [&](cad::Entity& entity) { entity.setLayer(std::wstring(szLayerName), true, false); });
}

void CEntityUtil::SetLayer(const cad::ObjectIdArray& ids, const cad::ObjectId& layerId)
{
    ForEachOpenedEntity(ids, cad::OpenMode::forWrite, [&](cad::Entity& entity) { entity.setLayer(layerId, true, false); });
}

void CEntityUtil::SetColor(cad::ObjectId id, int nColorIndex)
{
    cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forWrite);
    // The cast keeps the low 16 bits: 65537 becomes 1 and -1 becomes 65535. Callers wanting a
    // particular colour must pass a value within that range.
    if (entity)
        entity->setColorIndex(static_cast<std::uint16_t>(nColorIndex), true);
}

int CEntityUtil::GetRealColor(const cad::Entity* pEnt)
{
    if (!pEnt)
        return 256;
    const int index = pEnt->colorIndex();
    if (index != 256)
        return index;
    // Only index 256 gets this far, so a layer is opened just for by-layer entities. An entity of
    // index 256 on a layer of colour 3 answers 3.
    cad::ObjectGuard<cad::LayerTableRecord> layer(pEnt->layerId(), cad::OpenMode::forRead);
    return layer ? layer->color().colorIndex() : index;
}

bool CEntityUtil::IsVisible(const cad::Entity* pEnt)
{
    if (!pEnt)
        return false;
    cad::ObjectGuard<cad::LayerTableRecord> layer(pEnt->layerId(), cad::OpenMode::forRead);
    // The guard is tested first, so a layer that does not open is never dereferenced and the
    // entity counts as not visible.
    return layer && !layer->isOff() && !layer->isFrozen();
}

bool CEntityUtil::IsKindOf(cad::ObjectId id, const cad::RxClass* pClass)
{
    cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forRead);
    return entity && entity->isKindOf(pClass);
}

cad::ObjectIdArray CEntityUtil::FilterEnts(const cad::ObjectIdArray& ids, const cad::RxClass* pClass)
{
    // IsKindOf opens and closes each entity in turn, so the entities must not be held open for
    // write by the caller in a way that blocks reading.
    return KeepIds(ids, [&](const cad::ObjectId& id) { return IsKindOf(id, pClass); });
}

cad::ObjectIdArray CEntityUtil::FilterEnts(const cad::ObjectIdArray& ids, const wchar_t* szLayerName)
{
    // A null name is swapped for a literal first, because the vector's std::wstring cannot be
    // built from a null pointer.
    return FilterEnts(ids, std::vector<std::wstring>{szLayerName ? szLayerName : L""});
}

cad::ObjectIdArray CEntityUtil::FilterEnts(const cad::ObjectIdArray& ids, const std::vector<std::wstring>& layerNames)
{
    // The wanted names are folded once into a set and each layer name is folded before the lookup,
    // so both sides compare in the same case. With no names the set is empty and nothing is kept.
    std::set<std::wstring> folded;
    for (const std::wstring& name : layerNames)
        folded.insert(cad::foldCase(name));
    return KeepIds(ids, [&](const cad::ObjectId& id) { return folded.count(cad::foldCase(GetLayer(id))) > 0; });
}

void CEntityUtil::Erase(const cad::ObjectId& id) { Erase(cad::ObjectIdArray{id}); }

void CEntityUtil::Erase(const cad::ObjectIdArray& ids)
{
    ForEachOpenedEntity(ids, cad::OpenMode::forWrite, [](cad::Entity& entity) { entity.erase(); });
}

void CEntityUtil::EraseEntsOnLayer(const wchar_t* szLayerName)
{
    // The ids are collected in full before the first entity is erased, so model space is not
    // changed while it is being searched.
    if (szLayerName)
        Erase(CDwgDatabaseUtil::GetAllEntityIds(szLayerName, cad::workingDatabase()));
}

// The list is a copy but the entities are not: the caller's pointers dangle afterwards and must
// not be used. A null entry does no harm, while the same pointer listed twice would be deleted
// twice.
void CEntityUtil::DeleteEnts(std::vector<cad::Entity*> entities)
{
    for (cad::Entity* entity : entities)
        delete entity;
}
