#pragma once

#include "appcommon/CCommand.h"

// BasMkxJhpxt: the wiring plan diagrams of every BAS controller, side by
// side; a PLC opens a bus that the module boxes after it continue.
class CBasMkxJhpxtCmd : public CCommand {
public:
    CBasMkxJhpxtCmd();
    ~CBasMkxJhpxtCmd() override;
    void Execute() override;
};
