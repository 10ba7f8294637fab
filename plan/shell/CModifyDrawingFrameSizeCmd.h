#pragma once

#include "appcommon/CCommand.h"

// Replaces an A2 or A3 frame by a frame of a typed width and height (drawing
// units), keeping its title block, project and volume names and centring.
class CModifyDrawingFrameSizeCmd : public CCommand {
public:
    void Execute() override;
};
