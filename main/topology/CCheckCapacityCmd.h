#pragma once

#include "appcommon/CCommand.h"

// CheckCapacity: registered so that menus and scripts naming it keep
// working; it has nothing to do.
class CCheckCapacityCmd : public CCommand {
public:
    CCheckCapacityCmd();
    ~CCheckCapacityCmd() override;

    void Execute() override;
};
