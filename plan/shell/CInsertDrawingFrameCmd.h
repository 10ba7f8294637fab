#pragma once

#include "appcommon/CCommand.h"

// One A2 or A3 frame whose inner border's lower-right corner is the picked
// point, its attributes holding their field names as placeholders.
class CInsertDrawingFrameCmd : public CCommand {
public:
    void Execute() override;
};
