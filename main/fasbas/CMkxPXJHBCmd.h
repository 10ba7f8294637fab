#pragma once

#include "appcommon/CCommand.h"

// FasMkxPXJHB: one wiring plan table per selected FAS module box, stacked
// downwards from a picked point on layer "FAS模块箱配线计划表" (the tables
// of CFasBoxPlanTable, with the topology stored beside the drawing); a box
// without modules or links is named on the command line and skipped.
class CMkxPXJHBCmd : public CCommand {
public:
    CMkxPXJHBCmd();
    ~CMkxPXJHBCmd() override;

    void Execute() override;
};
