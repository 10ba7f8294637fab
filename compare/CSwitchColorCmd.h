#pragma once

#include "appcommon/CCommand.h"

// SwitchColor: takes the difference colours off the compared drawings, or puts them back.
class CSwitchColorCmd : public CCommand {
public:
    CSwitchColorCmd();
    ~CSwitchColorCmd() override;
    void Execute() override;
};
