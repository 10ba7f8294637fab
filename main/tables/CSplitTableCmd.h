#pragma once

#include "appcommon/CCommand.h"

#include <vector>

// SplitTable: one table cut into quantity tables of a chosen number of rows
// (remembered in [SplitTableCmd] rowCount), titled with the source's name
// and their number, stacked downwards. The source stays.
class CSplitTableCmd : public CCommand {
public:
    CSplitTableCmd();
    ~CSplitTableCmd() override;

    void Execute() override;

    // The rows of each new table in order: nPartRows each, the last the
    // rest. nPartRows at least 1.
    static std::vector<int> GetPartSizes(int nRows, int nPartRows);
};
