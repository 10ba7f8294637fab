#pragma once

#include "appcommon/CCommand.h"

// NextDiff: shows the next difference in both drawings.
class CNextDiffCmd : public CCommand {
public:
    CNextDiffCmd();
    ~CNextDiffCmd() override;
    void Execute() override;
};
