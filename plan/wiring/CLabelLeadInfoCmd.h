#pragma once

#include "appcommon/CCommand.h"

// LabelPipeInfo: labels picked conduits with their count, size, quantity
// and unit; each label remembers its conduit by handle ("cable_App").
class CLabelLeadInfoCmd : public CCommand {
public:
    void Execute() override;
};
