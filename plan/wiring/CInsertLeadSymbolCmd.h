#pragma once

#include "appcommon/CCommand.h"

// InsertLeadSymbol: a lead symbol between two points snapped to the wiring,
// with the elevations found there and the values of dialog 221.
class CInsertLeadSymbolCmd : public CCommand {
public:
    void Execute() override;
};
