#pragma once

#include "appcommon/CCommand.h"

// LeadSymbolDisplayStyle: one text style, height, width factor and the two
// display switches for every lead symbol of model space.
class CLeadSymbolDisplayStyleCmd : public CCommand {
public:
    void Execute() override;
};
