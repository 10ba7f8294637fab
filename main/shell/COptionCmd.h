#pragma once

#include "appcommon/CCommand.h"

// WeakCurrentOption: the option sheet.
class COptionCmd : public CCommand {
public:
    COptionCmd();
    ~COptionCmd() override;

    void Execute() override;
};
