#pragma once

#include "appcommon/CCommand.h"
#include "common/VrelCommonLibExport.h"
#include "host/base/ObjectId.h"

namespace cad {
class BlockTableRecord;
}

// SetEntitySingleColor: the selected entities show in one colour through
// their layers: they and the contents of the blocks they use (nested ones
// included) go ByLayer, block contents move to layer "0", and every layer
// involved gets the colour. Attributes of selected references get the
// colour directly.
class VRELCOMMONLIB_API CSetEntitySingleColorCmd : public CCommand {
public:
    void Execute() override;

    // Closes the block list over nesting (each block once, in id order) and
    // adds the layers of every entity inside those blocks.
    static void CollectNestedBlocks(cad::ObjectIdArray& blockIds, cad::ObjectIdArray& layerIds);
    // The contents of a block definition open for write, nested ones
    // through their definitions, ByLayer on layer "0"; references and
    // dimensions inside keep their own colour and layer.
    static void ResetBlockEntities(cad::BlockTableRecord* pBlock);
};
