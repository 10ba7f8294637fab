#pragma once

#include "appcommon/CCommand.h"

// EditLeadSymbol: the values of one picked lead symbol in dialog 221; its
// two points stay.
class CEditLeadSymbolCmd : public CCommand {
public:
    void Execute() override;
};
