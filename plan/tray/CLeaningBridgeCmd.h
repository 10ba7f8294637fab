#pragma once

#include "appcommon/CCommand.h"

// LeaningBridge: joins the runs of two groups pairwise, by rank of bottom
// elevation, with new sloped runs between their nearest ends.
class CLeaningBridgeCmd : public CCommand {
public:
    void Execute() override;
};
