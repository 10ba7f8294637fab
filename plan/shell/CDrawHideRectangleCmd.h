#pragma once

#include "appcommon/CCommand.h"

// A dashed rectangle entity from two picked corners: linetype "HIDDEN",
// loaded from the host's linetype file when the drawing lacks it, at
// linetype scale 100.
class CDrawHideRectangleCmd : public CCommand {
public:
    void Execute() override;
};
