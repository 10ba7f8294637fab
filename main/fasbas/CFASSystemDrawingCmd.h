#pragma once

#include "appcommon/CCommand.h"

// FASSystemDrawing: the fire-alarm system drawing of the working drawing in
// one run (CFasSystemLayout). Asks whether devices with consecutive numbers
// are merged and for the insertion point, reads the devices once, and
// draws nothing when a loop or a controller is beyond its capacity.
class CFASSystemDrawingCmd : public CCommand {
public:
    CFASSystemDrawingCmd();
    ~CFASSystemDrawingCmd() override;

    void Execute() override;
};
