#include "common/commands/LayerVisibilityCommands.h"

#include "common/base/CRefusalUtil.h"
#include "common/commands/CLayerStateStore.h"
#include "common/drawing/CLayerUtil.h"
#include "common/drawing/CSelectUtil.h"
#include "host/database/Database.h"
#include "host/database/Entity.h"
#include "host/database/LayerTableRecord.h"
#include "host/database/ObjectGuard.h"
#include "host/editor/ResultCode.h"
#include "host/editor/UserInput.h"

#include <functional>
#include <set>

namespace {

// Each layer of the working drawing in layer-table order, opened in the
// mode; records that do not open are passed over. A record that cannot be
// opened for write is therefore left unchanged.
void ForEachLayer(cad::OpenMode mode, const std::function<void(cad::LayerTableRecord&)>& visit)
{
    cad::ObjectIdArray layerIds;
    CLayerUtil::GetLayerList(layerIds, cad::workingDatabase());
    for (const cad::ObjectId& id : layerIds) {
        cad::ObjectGuard<cad::LayerTableRecord> layer(id, mode);
        if (layer)
            visit(*layer.object());
    }
}

// The layer names of the objects the user selects, each once; empty when
// nothing is selected.
std::set<std::wstring> PickedLayerNames(const wchar_t* szPrompt)
{
    std::set<std::wstring> names;
    cad::ObjectIdArray ids;
    if (!CSelectUtil::PromptSelectEnts(szPrompt, ids))
        return names;
    for (const cad::ObjectId& id : ids) {
        cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forRead);
        if (entity)
            names.insert(entity->layer());
    }
    return names;
}

// The state name typed (no spaces; an empty name counts); false on cancel.
bool AskLayerStateName(const wchar_t* szPrompt, std::wstring& strName)
{
    const int code = cad::getString(false, szPrompt, strName);
    return code == cad::rt::normal || code == cad::rt::none;
}

} // namespace

void LayerOnAllCommand()
{
    ForEachLayer(cad::OpenMode::forWrite, [](cad::LayerTableRecord& layer) { layer.setIsOff(false); });
}

void LayerOffEntsCommand()
{
    const std::set<std::wstring> names = PickedLayerNames(L"\n选择实体以关闭其所在的图层:");
    CLayerUtil::SetOn(names, false);
}

void LayerOffOtherCommand()
{
    const std::set<std::wstring> names = PickedLayerNames(L"\n选择实体指定所要显示的图层:");
    ForEachLayer(cad::OpenMode::forWrite,
                 [&](cad::LayerTableRecord& layer) { layer.setIsOff(!names.contains(layer.getName())); });
}

void SaveLayerStatusCommand()
{
    std::wstring name;
    if (!AskLayerStateName(L"\n输入要保存的图层状态名称:", name))
        return;
    std::vector<std::wstring> offLayers;
    ForEachLayer(cad::OpenMode::forRead, [&](cad::LayerTableRecord& layer) {
        if (layer.isOff())
            offLayers.push_back(layer.getName());
    });
    CLayerStateStore::Instance().Save(name, std::move(offLayers));
}

void LoadLayerStatusCommand()
{
    std::wstring name;
    if (!AskLayerStateName(L"\n输入要加载的图层状态名称:", name))
        return;
    std::vector<std::wstring> saved;
    if (!CLayerStateStore::Instance().Find(name, saved)) {
        CRefusalUtil::Print(L"\n未找到所要加载的图层状态.", L"no layer state was loaded: none is named " + name);
        return;
    }
    const std::set<std::wstring> offNames(saved.begin(), saved.end());
    ForEachLayer(cad::OpenMode::forWrite,
                 [&](cad::LayerTableRecord& layer) { layer.setIsOff(offNames.contains(layer.getName())); });
}
