#pragma once

#include "appcommon/CCommand.h"

// CheckIntPoint: lists every protection pipe end that meets nothing it
// joins (CPipeEndCheck) in the result window, to be located.
class CCheckIntPointCmd : public CCommand {
public:
    CCheckIntPointCmd();
    ~CCheckIntPointCmd() override;

    void Execute() override;
};
