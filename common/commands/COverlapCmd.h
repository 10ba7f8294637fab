#pragma once

#include "appcommon/CCommand.h"

// Overlap: of the selected curves, those lying on another selected curve
// become the pick-first set.
class COverlapCmd : public CCommand {
public:
    void Execute() override;
};
