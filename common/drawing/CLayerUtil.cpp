/*
 * Finds, creates, changes and erases the layer records of a drawing, and moves model-space
 * entities onto layer "0" before a purge. Changes by name go through LayerForWrite, which resolves
 * the name in the working database and keeps the record open for write until the caller's scope
 * ends. Look-ups, creation, lists by database and the purge take the database from the caller
 * instead. No state is kept between calls, so each result reflects the drawing at that moment.
 */
#include "common/drawing/CLayerUtil.h"

#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CSelectUtil.h"
#include "common/drawing/DrawingSupport.h"
#include "host/database/Entity.h"
#include "host/database/LayerTable.h"
#include "host/database/LayerTableRecord.h"
#include "host/platform/TextCase.h"

#include <algorithm>
#include <map>

namespace {

const wchar_t* const kSelectPrompt = L"\n选择实体:";

// Opens a layer of the working database by name for write.
class LayerForWrite : public cad::ObjectGuard<cad::LayerTableRecord> {
public:
    // An unknown name or a missing working database gives the null id; nothing is opened then and
    // the guard tests false, so callers must test it before they use the record.
    explicit LayerForWrite(const std::wstring& name)
    {
        const cad::ObjectId id = CLayerUtil::GetLayerId(name, cad::workingDatabase());
        if (!id.isNull())
            open(id, cad::OpenMode::forWrite);
    }
};

} // namespace

CLayerUtil::~CLayerUtil() = default;

bool CLayerUtil::Exist(const std::wstring& strLayerName, cad::Database* pDb)
{
    return !GetLayerId(strLayerName, pDb).isNull();
}

cad::ObjectId CLayerUtil::GetLayerId(const std::wstring& strLayerName, cad::Database* pDb)
{
    if (!pDb)
        return cad::ObjectId();
    cad::ObjectGuard<cad::LayerTable> table(pDb->layerTableId(), cad::OpenMode::forRead);
    return table ? table->getAt(strLayerName) : cad::ObjectId();
}

void CLayerUtil::Add(const std::wstring& strLayerName, int nColorIndex, cad::Database* pDb)
{
    if (!pDb)
        return;
    // The table is opened for write before the name is checked, because the same guard is used to
    // add the record.
    cad::ObjectGuard<cad::LayerTable> table(pDb->layerTableId(), cad::OpenMode::forWrite);
    if (!table || table->has(strLayerName))
        return;
    auto* record = new cad::LayerTableRecord();
    record->setName(strLayerName);
    record->setColorIndex(nColorIndex);
    // On success the database owns the record and it is only closed here; a refused record still
    // belongs to this method and has to be deleted.
    if (table->add(record) == cad::Status::ok)
        record->close();
    else
        delete record;
}

void CLayerUtil::CreateIfNotExist(const std::wstring& strLayerName, int nColorIndex, cad::Database* pDb)
{
    Add(strLayerName, nColorIndex, pDb);
}

bool CLayerUtil::Delete(const std::wstring& strLayerName)
{
    LayerForWrite layer(strLayerName);
    return layer && layer->erase() == cad::Status::ok;
}

bool CLayerUtil::Edit(const std::wstring& strLayerName, int nColorIndex)
{
    LayerForWrite layer(strLayerName);
    if (!layer)
        return false;
    layer->setColorIndex(nColorIndex);
    return true;
}

void CLayerUtil::SetOn(const std::wstring& strLayerName, bool bOn)
{
    LayerForWrite layer(strLayerName);
    // The record stores the opposite flag: bOn true becomes setIsOff(false).
    if (layer)
        layer->setIsOff(!bOn);
}

void CLayerUtil::SetOn(const std::set<std::wstring>& layerNames, bool bOn)
{
    // Each name opens and closes its own record, so a missing layer does not stop the rest.
    for (const std::wstring& name : layerNames)
        SetOn(name, bOn);
}

void CLayerUtil::SetIsPlottable(const std::wstring& strLayerName, bool bPlottable)
{
    LayerForWrite layer(strLayerName);
    if (layer)
        layer->setIsPlottable(bPlottable);
}

void CLayerUtil::GetLayerList(cad::ObjectIdArray& layerIds, cad::Database* pDb)
{
    if (pDb)
        drawing_support::ForEachRecord<cad::LayerTableRecord>(
            pDb->layerTableId(), [&](const cad::LayerTableRecord& layer) { layerIds.push_back(layer.objectId()); });
}

void CLayerUtil::GetLayerList(std::vector<std::wstring>& layerNames, cad::Database* pDb)
{
    if (pDb)
        drawing_support::ForEachRecord<cad::LayerTableRecord>(
            pDb->layerTableId(), [&](const cad::LayerTableRecord& layer) { layerNames.push_back(layer.getName()); });
}

cad::ObjectIdArray CLayerUtil::GetVisibleLayers()
{
    cad::ObjectIdArray visible;
    if (cad::Database* db = cad::workingDatabase())
        drawing_support::ForEachRecord<cad::LayerTableRecord>(db->layerTableId(),
                                                              [&](const cad::LayerTableRecord& layer) {
                                                                  // Only these two flags count; a locked or
                                                                  // non-plotting layer is still listed.
                                                                  if (!layer.isOff() && !layer.isFrozen())
                                                                      visible.push_back(layer.objectId());
                                                              });
    return visible;
}

bool CLayerUtil::GetLayerBySelectEnt(std::wstring& strLayerName)
{
    cad::Entity* entity = nullptr;
    if (!CSelectUtil::PromptSelectEntity(kSelectPrompt, entity, cad::Entity::desc(), true))
        return false;
    strLayerName = entity->layer();
    // The picked entity arrives open, so its layer is read first and it must then be closed here.
    entity->close();
    return true;
}

bool CLayerUtil::GetLayersBySelectEnts(std::vector<std::wstring>& layerNames)
{
    // Cleared before the prompt, so a cancelled selection leaves an empty list.
    layerNames.clear();
    cad::ObjectIdArray ids;
    if (!CSelectUtil::PromptSelectEnts(kSelectPrompt, ids, cad::Entity::desc()))
        return false;
    for (const cad::ObjectId& id : ids) {
        cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forRead);
        if (!entity)
            continue;
        const std::wstring layer = entity->layer();
        // The first spelling met is the one kept: after "Walls", an entity on "WALLS" adds
        // nothing.
        const bool known = std::any_of(layerNames.begin(), layerNames.end(),
                                       [&](const std::wstring& name) { return cad::equalsNoCase(name, layer); });
        if (!known)
            layerNames.push_back(layer);
    }
    return true;
}

void CLayerUtil::FillList(cad::ComboBox& comboBox)
{
    std::vector<std::wstring> names;
    GetLayerList(names, cad::workingDatabase());
    drawing_support::ReplaceComboItems(comboBox, names);
}

void CLayerUtil::PurgeLayers(cad::Database* pDb)
{
    if (!pDb)
        return;
    // Colours are collected first, so the entity loop needs no layer record open.
    std::map<cad::ObjectId, int> layerColors;
    drawing_support::ForEachRecord<cad::LayerTableRecord>(pDb->layerTableId(), [&](const cad::LayerTableRecord& layer) {
        layerColors[layer.objectId()] = layer.colorIndex();
    });
    for (const cad::ObjectId& id : CDwgDatabaseUtil::GetAllEntityIds(nullptr, pDb)) {
        cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forWrite);
        if (!entity)
            continue;
        // 256 means by layer. The colour has to be fixed before setLayer, since afterwards
        // layerId() would name layer "0". An entity by layer on a layer of colour 3 gets 3, while
        // one with its own colour 1 keeps it.
        if (entity->colorIndex() == 256)
            entity->setColorIndex(layerColors[entity->layerId()], true);
        entity->setLayer(L"0", true, false);
    }
    // The ids are gathered before erasing, so no record is erased while the table is being walked.
    cad::ObjectIdArray layers;
    GetLayerList(layers, pDb);
    for (const cad::ObjectId& id : layers) {
        cad::ObjectGuard<cad::LayerTableRecord> layer(id, cad::OpenMode::forWrite);
        // The status of erase is not looked at, so a layer the host refuses to erase does not end
        // the loop.
        if (layer && layer->getName() != L"0")
            layer->erase();
    }
}
