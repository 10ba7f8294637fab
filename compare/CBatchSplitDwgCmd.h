#pragma once

#include "appcommon/CCommand.h"

// BatchSplitDwg: the batch split dialog, shown modally with this module's
// resources current.
class CBatchSplitDwgCmd : public CCommand {
public:
    CBatchSplitDwgCmd();
    ~CBatchSplitDwgCmd() override;
    void Execute() override;
};
