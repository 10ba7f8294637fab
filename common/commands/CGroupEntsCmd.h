#pragma once

#include "appcommon/CCommand.h"

// GroupEnts: the selected entities become one new anonymous group.
class CGroupEntsCmd : public CCommand {
public:
    void Execute() override;
};
