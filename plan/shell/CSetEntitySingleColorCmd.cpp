/*
 * Recolours selected entities through their layers instead of one by one. AddSelected seeds two
 * shared lists, m_layerIds and m_blockIds, CompleteBlocks extends both through nested definitions,
 * and ColorLayers and NormaliseBlocks then work from the finished lists. Nothing is changed until
 * both the selection and a valid colour are in.
 */
#include "plan/shell/CSetEntitySingleColorCmd.h"

#include "common/drawing/CSelectUtil.h"
#include "host/base/Color.h"
#include "host/database/BlockTableRecord.h"
#include "host/database/Entity.h"
#include "host/database/LayerTableRecord.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/Attribute.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Dimension.h"
#include "host/editor/CommandProcessor.h"
#include "host/editor/ResultCode.h"
#include "host/editor/UserInput.h"
#include "host/platform/CommandLineOutput.h"

#include <algorithm>

namespace floorplan {

namespace {

// Null ids and repeats are dropped. The repeat check also lets CompleteBlocks come to an end, as a
// definition met again adds no further work.
void AddSingleColorId(std::vector<cad::ObjectId>& ids, cad::ObjectId id)
{
    if (!id.isNull() && std::find(ids.begin(), ids.end(), id) == ids.end())
        ids.push_back(id);
}

// The definition a reference or a dimension shows; null for other entities.
cad::ObjectId ShownBlockOf(const cad::Entity* entity)
{
    if (const auto* reference = cad::rxCast<cad::BlockReference>(entity))
        return reference->blockTableRecord();
    if (const auto* dimension = cad::rxCast<cad::Dimension>(entity))
        return dimension->dimBlockId();
    return {};
}

} // namespace

void CSetEntitySingleColorCmd::Execute()
{
    cad::ObjectIdArray ids;
    if (!CSelectUtil::PromptSelectEnts(L"\n选择实体, 以获得所要修改颜色的图层:", ids))
        return;
    int nColorIndex = 0;
    if (cad::getInt(L"\n输入目标颜色(1~255):", nColorIndex) != cad::rt::normal)
        return;
    // The indexes on either side of this range, 0 and 256, mean ByBlock and ByLayer rather than a
    // colour.
    if (nColorIndex < 1 || nColorIndex > 255) {
        cad::printToCommandLine(L"\n输入的颜色必须介于1和255之间.");
        return;
    }
    for (cad::ObjectId id : ids)
        AddSelected(id, nColorIndex);
    // This must run before NormaliseBlocks, which moves block contents to layer "0": afterwards
    // their former layers could no longer be collected for colouring.
    CompleteBlocks();
    ColorLayers(nColorIndex);
    NormaliseBlocks();
    // Edited definitions show in existing references after a regeneration; without blocks there is
    // nothing to rebuild.
    if (!m_blockIds.empty())
        cad::CommandProcessor::instance().command({L"Regen"});
}

void CSetEntitySingleColorCmd::AddSelected(cad::ObjectId entityId, int nColorIndex)
{
    cad::ObjectGuard<cad::Entity> entity(entityId, cad::OpenMode::forWrite);
    if (!entity)
        return;
    AddSingleColorId(m_layerIds, entity->layerId());
    AddSingleColorId(m_blockIds, ShownBlockOf(entity.object()));
    // Attributes belong to the reference and not to its definition, so NormaliseBlocks does not
    // reach them and they are coloured here.
    if (const auto* reference = cad::rxCast<cad::BlockReference>(entity.object()))
        for (cad::ObjectId attributeId : reference->attributeIds())
            if (cad::ObjectGuard<cad::Attribute> attribute(attributeId, cad::OpenMode::forWrite); attribute)
                attribute->setColorIndex(nColorIndex);
    entity->setColorIndex(cad::Color::kByLayer);
}

void CSetEntitySingleColorCmd::CompleteBlocks()
{
    // The list grows while it is walked, so the loop goes by index and rereads the size; push_back
    // could invalidate iterators. If A holds B and B holds C, the list grows from A to A, B to A,
    // B, C.
    for (std::size_t i = 0; i < m_blockIds.size(); ++i) {
        cad::ObjectGuard<cad::BlockTableRecord> block(m_blockIds[i], cad::OpenMode::forRead);
        if (!block)
            continue;
        for (cad::ObjectId id : block->entityIds()) {
            cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forRead);
            if (!entity)
                continue;
            AddSingleColorId(m_layerIds, entity->layerId());
            AddSingleColorId(m_blockIds, ShownBlockOf(entity.object()));
        }
    }
}

void CSetEntitySingleColorCmd::ColorLayers(int nColorIndex) const
{
    for (cad::ObjectId id : m_layerIds)
        if (cad::ObjectGuard<cad::LayerTableRecord> layer(id, cad::OpenMode::forWrite); layer)
            layer->setColorIndex(nColorIndex);
}

void CSetEntitySingleColorCmd::NormaliseBlocks() const
{
    for (cad::ObjectId blockId : m_blockIds) {
        cad::ObjectGuard<cad::BlockTableRecord> block(blockId, cad::OpenMode::forRead);
        if (!block)
            continue;
        for (cad::ObjectId id : block->entityIds()) {
            cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forWrite);
            // Nested references and dimensions are passed over, but the definitions they show are
            // in m_blockIds and get their own turn.
            if (!entity || !ShownBlockOf(entity.object()).isNull())
                continue;
            entity->setColorIndex(cad::Color::kByLayer);
            // ByLayer contents on layer "0" take on the layer of the reference that shows them,
            // and so its new colour.
            entity->setLayer(L"0");
        }
    }
}

} // namespace floorplan
