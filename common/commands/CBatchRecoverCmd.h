#pragma once

#include "appcommon/CCommand.h"

// ttt: draws a demonstration table entity at the origin (12 x 5, two
// merges, two side-by-side column blocks).
class CBatchRecoverCmd : public CCommand {
public:
    void Execute() override;
};
