#pragma once

#include "appcommon/CCommand.h"

// LabelBridge: one leader for the selected runs, a line of elevation and
// size per run, highest first, placed where the user picks.
class CLabelBridgeCmd : public CCommand {
public:
    void Execute() override;
};
