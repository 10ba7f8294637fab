#pragma once

#include "appcommon/CCommand.h"

// BatchLabelPipeInfo: withdrawn; says so and changes nothing.
class CBatchLabelLeadInfoCmd : public CCommand {
public:
    void Execute() override;
};
