#pragma once

#include "main/railsys/CPdsMetroSystemDrawingCmd.h"

// SubwayPDSSystemDrawing: the structured cabling of a metro station on the
// layer "PDS系统图", the frames below the central one drawn as regional
// frames.
class CPDSSubwaySystemDrawingCmd : public CPdsMetroSystemDrawingCmd {
public:
    CPDSSubwaySystemDrawingCmd();
    ~CPDSSubwaySystemDrawingCmd() override;

protected:
    bool PrepareDrawing(cad::ObjectId& subFrameBlockId) override;
};
