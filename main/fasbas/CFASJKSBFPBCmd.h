#pragma once

#include "appcommon/CCommand.h"

// FASJKSBFPB: kept registered for menus and scripts that send it; it has
// nothing to do.
class CFASJKSBFPBCmd : public CCommand {
public:
    CFASJKSBFPBCmd();
    ~CFASJKSBFPBCmd() override;

    void Execute() override;
};
