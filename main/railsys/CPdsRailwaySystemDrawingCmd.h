#pragma once

#include "appcommon/CCommand.h"

#include "host/base/ObjectId.h"

// RailwayPDSSystemDrawing: the structured cabling of a national-railway
// station on the layer "PDS系统图": the central and the regional frames in a
// row, their outlets in two columns each. No dialog, no cabinet drawing.
class CPdsRailwaySystemDrawingCmd : public CCommand {
public:
    CPdsRailwaySystemDrawingCmd();
    ~CPdsRailwaySystemDrawingCmd() override;

    void Execute() override;

private:
    // The style, the layer and the two frame blocks; false when a block is
    // missing.
    static bool PrepareDrawing(cad::ObjectId& textStyleId, cad::ObjectId& centralBlockId,
                               cad::ObjectId& regionalBlockId);
};
