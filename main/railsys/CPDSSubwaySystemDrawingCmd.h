#pragma once

#include "appcommon/CCommand.h"

#include "host/base/ObjectId.h"

// SubwayPDSSystemDrawing: the structured cabling of a metro station on the
// layer "PDS系统图", the frames below the central one drawn as regional
// frames.
class CPDSSubwaySystemDrawingCmd : public CCommand {
public:
    CPDSSubwaySystemDrawingCmd();
    ~CPDSSubwaySystemDrawingCmd() override;

    void Execute() override;

private:
    // The regional frame block; false when it is missing.
    static bool PrepareDrawing(cad::ObjectId& subFrameBlockId);
};
