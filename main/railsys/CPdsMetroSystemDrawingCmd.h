#pragma once

#include "main/railsys/CPdsSystemDrawingCmd.h"

#include <string>
#include <vector>

class CPdsFrameInfo;

// The run the metro structured-cabling and service-telephone drawings share:
// rooms per row, blocks, devices, frames loaded, rooms ordered per frame,
// the insertion point, the cabinet drawing and the layout. The commands
// give their values.
class CPdsMetroSystemDrawingCmd : public CPdsSystemDrawingCmd {
public:
    ~CPdsMetroSystemDrawingCmd() override;

    void Execute() override;

protected:
    struct Settings {
        const wchar_t* layer;
        std::vector<int> frameTypes;
        std::vector<int> terminalTypes;
        double heightFactor;
        // Relative to the block folder.
        const wchar_t* background;
    };
    explicit CPdsMetroSystemDrawingCmd(Settings settings);

    // The library blocks, once the style and the layer are ready; the block
    // every frame below the central one is drawn with out. False when a
    // block is missing.
    virtual bool PrepareDrawing(cad::ObjectId& subFrameBlockId) = 0;

private:
    // Each frame with several rooms offered for ordering; a cancel keeps
    // that frame's order.
    static void OrderRooms(std::vector<CPdsFrameInfo>& frames);

    Settings m_settings;
    int m_nRoomsPerRow = 4;
};
