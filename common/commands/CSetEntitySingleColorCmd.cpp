/*
 * Gives the selection one colour by recolouring layers and making entities follow them. The first
 * pass gathers layers and shown blocks from the selected entities, CollectNestedBlocks extends
 * both lists, and only then are layers coloured and block contents reset. That order matters,
 * because ResetBlockEntities moves contents to layer "0" and their former layers could no longer
 * be found. Ids are passed between the steps, and each object is opened only while it is worked
 * on.
 */
#include "common/commands/CSetEntitySingleColorCmd.h"

#include "common/drawing/CDocumentUtil.h"
#include "common/drawing/CSelectUtil.h"
#include "host/database/BlockTableRecord.h"
#include "host/database/LayerTableRecord.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Dimension.h"
#include "host/editor/ResultCode.h"
#include "host/editor/UserInput.h"
#include "host/platform/CommandLineOutput.h"

#include <algorithm>
#include <set>

namespace {

// Colour index 256 means ByLayer, just outside the 1 to 255 range the user may enter.
constexpr int kSingleColorByLayer = 256;

// Skips null ids, so the result of ShownBlockOf can be passed in unchecked, and keeps the list
// free of duplicates.
void AddIdOnce(cad::ObjectIdArray& ids, const cad::ObjectId& id)
{
    if (!id.isNull() && std::find(ids.begin(), ids.end(), id) == ids.end())
        ids.push_back(id);
}

// The block an entity shows: a reference's definition or a dimension's
// drawing block; null for other entities.
cad::ObjectId ShownBlockOf(const cad::Entity* pEnt)
{
    if (const auto* ref = cad::BlockReference::cast(pEnt))
        return ref->blockTableRecord();
    if (const auto* dim = cad::Dimension::cast(pEnt))
        return dim->dimBlockId();
    return cad::ObjectId();
}

} // namespace

void CSetEntitySingleColorCmd::Execute()
{
    cad::ObjectIdArray ids;
    if (!CSelectUtil::PromptSelectEnts(L"\n选择实体, 以获得所要修改颜色的图层:", ids))
        return;
    int color = 0;
    if (cad::getInt(L"\n输入目标颜色(1~255):", color) != cad::rt::normal)
        return;
    if (color < 1 || color > 255) {
        cad::printToCommandLine(L"\n输入的颜色必须介于1和255之间.");
        return;
    }
    cad::ObjectIdArray layerIds, blockIds;
    for (const cad::ObjectId& id : ids) {
        cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forWrite);
        // An entity that does not open for write is passed over entirely: its layer and block are
        // not collected on its account.
        if (!entity)
            continue;
        AddIdOnce(layerIds, entity->layerId());
        AddIdOnce(blockIds, ShownBlockOf(entity.object()));
        // Attributes belong to the individual reference and not to the block definition, so the
        // later pass over the definitions would not reach them.
        if (const auto* ref = cad::BlockReference::cast(entity.object()))
            for (const cad::ObjectId& attributeId : ref->attributeIds()) {
                cad::ObjectGuard<cad::Entity> attribute(attributeId, cad::OpenMode::forWrite);
                if (attribute)
                    attribute->setColorIndex(color);
            }
        entity->setColorIndex(kSingleColorByLayer);
    }
    // Must come before the reset below, while the block contents are still on their own layers.
    CollectNestedBlocks(blockIds, layerIds);
    for (const cad::ObjectId& id : layerIds) {
        cad::ObjectGuard<cad::LayerTableRecord> layer(id, cad::OpenMode::forWrite);
        if (layer)
            layer->setColorIndex(color);
    }
    for (const cad::ObjectId& id : blockIds) {
        cad::ObjectGuard<cad::BlockTableRecord> block(id, cad::OpenMode::forWrite);
        if (block)
            ResetBlockEntities(block.object());
    }
    // References already on screen show changes to their definitions only after a regeneration;
    // without blocks none is requested.
    if (!blockIds.empty())
        CDocumentUtil::SendCommandToCAD(L"Regen");
}

// Walks the blocks depth first with a stack. Both lists are input and output: blockIds supplies
// the starting blocks and is replaced at the end, while layerIds is only added to.
void CSetEntitySingleColorCmd::CollectNestedBlocks(cad::ObjectIdArray& blockIds, cad::ObjectIdArray& layerIds)
{
    cad::ObjectIdArray stack = blockIds;
    std::set<cad::ObjectId> visited;
    while (!stack.empty()) {
        const cad::ObjectId blockId = stack.back();
        stack.pop_back();
        // A block is expanded once, so definitions shared by several parents cost no extra work
        // and a cycle cannot keep the loop running.
        if (!visited.insert(blockId).second)
            continue;
        cad::ObjectGuard<cad::BlockTableRecord> block(blockId, cad::OpenMode::forRead);
        if (!block)
            continue;
        for (const cad::ObjectId& id : block->entityIds()) {
            cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forRead);
            if (!entity)
                continue;
            AddIdOnce(layerIds, entity->layerId());
            const cad::ObjectId nested = cad::BlockReference::cast(entity.object())
                                             ? ShownBlockOf(entity.object())
                                             : cad::ObjectId();
            // Blocks already expanded or waiting are not pushed again. If one block holds ten
            // references to the same definition, that definition enters the stack once.
            if (!nested.isNull() && !visited.contains(nested) &&
                std::find(stack.begin(), stack.end(), nested) == stack.end())
                stack.push_back(nested);
        }
    }
    blockIds.assign(visited.begin(), visited.end());
}

// Recurses through the definitions that inner references and dimensions show. A nested block can
// be reached both this way and from the list in Execute; the second pass sets the same values
// again.
void CSetEntitySingleColorCmd::ResetBlockEntities(cad::BlockTableRecord* pBlock)
{
    for (const cad::ObjectId& id : pBlock->entityIds()) {
        cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forWrite);
        if (!entity)
            continue;
        const cad::ObjectId shown = ShownBlockOf(entity.object());
        // A null id marks plain geometry, which is changed directly; anything else is handled
        // through its definition.
        if (shown.isNull()) {
            entity->setColorIndex(kSingleColorByLayer);
            entity->setLayer(L"0");
            continue;
        }
        // A block open further up the nesting does not open again, which
        // also ends a damaged drawing's cycle of blocks.
        cad::ObjectGuard<cad::BlockTableRecord> block(shown, cad::OpenMode::forWrite);
        if (block)
            ResetBlockEntities(block.object());
    }
}
