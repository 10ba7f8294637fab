#pragma once

#include "appcommon/CCommand.h"

// Chooses the 国铁 or the 地铁 title block for frame blocks made from now on.
class CDrawingFrameSettingCmd : public CCommand {
public:
    void Execute() override;
};
