#pragma once

#include "appcommon/CCommand.h"

// An A2 or A3 frame around the selected entities, lengthened in half
// sheets when they are too wide for a plain sheet.
class CSetEntsDrawingFrameCmd : public CCommand {
public:
    void Execute() override;
};
