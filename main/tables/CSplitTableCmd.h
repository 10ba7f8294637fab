#pragma once

#include "appcommon/CCommand.h"

// SplitTable: one table cut into quantity tables of a chosen number of rows
// (remembered in [SplitTableCmd] rowCount), titled with the source's name
// and their number, stacked downwards. The source stays.
class CSplitTableCmd : public CCommand {
public:
    CSplitTableCmd();
    ~CSplitTableCmd() override;

    void Execute() override;
};
