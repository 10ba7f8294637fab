#pragma once

#include "appcommon/CCommand.h"

#include "host/base/ObjectId.h"

#include <vector>

namespace floorplan {

// SetEntitySingleColor: the selected entities show one colour through their
// layers. Entities go ByLayer, their layers and the layers of everything in
// their blocks (nested ones included) take the colour, block contents go to
// layer "0" ByLayer (nested references and dimensions keep theirs), and the
// attributes of selected references carry the colour themselves.
class CSetEntitySingleColorCmd : public CCommand {
public:
    void Execute() override;

private:
    void AddSelected(cad::ObjectId entityId, int nColorIndex);
    // Walks the block list, adding the definitions nested in them (each once)
    // and the layers of their contents.
    void CompleteBlocks();
    void ColorLayers(int nColorIndex) const;
    void NormaliseBlocks() const;

    std::vector<cad::ObjectId> m_layerIds;
    std::vector<cad::ObjectId> m_blockIds;
};

} // namespace floorplan
