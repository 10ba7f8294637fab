#pragma once

#include "main/railsys/CPdsSystemDrawingCmd.h"

// RailwayPDSSystemDrawing: the structured cabling of a national-railway
// station on the layer "PDS系统图": the central and the regional frames in a
// row, their outlets in two columns each. No dialog, no cabinet drawing.
class CPdsRailwaySystemDrawingCmd : public CPdsSystemDrawingCmd {
public:
    CPdsRailwaySystemDrawingCmd();
    ~CPdsRailwaySystemDrawingCmd() override;

    void Execute() override;

    // The style, the layer and the two frame blocks; false when a block is
    // missing.
    bool PrepareDrawing(cad::ObjectId& centralBlockId, cad::ObjectId& regionalBlockId);
};
