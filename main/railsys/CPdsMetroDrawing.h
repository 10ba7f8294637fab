#pragma once

#include "host/base/ObjectId.h"

#include <vector>

class CPdsFrameInfo;
class CTopologyMap;

// The run the metro structured-cabling and service-telephone drawings share:
// rooms per row, style, layer and blocks, the station model, frames loaded,
// rooms ordered per frame, the insertion point, the cabinet drawing and the
// layout. The commands give their values and load their blocks.
class CPdsMetroDrawing {
public:
    struct Setting {
        const wchar_t* layer;
        std::vector<int> frameTypes;
        std::vector<int> terminalTypes;
        double heightFactor;
        // Relative to the block folder.
        const wchar_t* background;
    };
    // Loads a command's library blocks once the style and the layer are
    // ready; gives the block every frame below the central one is drawn
    // with. False when a block is missing.
    using LoadBlocks = bool (*)(cad::ObjectId& subFrameBlockId);

    // The module's topology is loaded here.
    static void Run(const Setting& setting, LoadBlocks loadBlocks);

private:
    // Each frame with several rooms offered for ordering; a cancel keeps
    // that frame's order.
    static void OrderRooms(std::vector<CPdsFrameInfo>& frames);
};
