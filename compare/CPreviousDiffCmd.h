#pragma once

#include "appcommon/CCommand.h"

// PreviousDiff: shows the previous difference in both drawings.
class CPreviousDiffCmd : public CCommand {
public:
    CPreviousDiffCmd();
    ~CPreviousDiffCmd() override;
    void Execute() override;
};
