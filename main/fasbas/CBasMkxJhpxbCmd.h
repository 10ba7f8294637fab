#pragma once

#include "appcommon/CCommand.h"

// BasMkxJHPXB: the wiring plan table of one BAS controller, a row per link
// below it with the route's cables and pipes from the topology, the
// devices of one loop sharing the interface cells of the loop's first.
class CBasMkxJhpxbCmd : public CCommand {
public:
    CBasMkxJhpxbCmd();
    ~CBasMkxJhpxbCmd() override;
    void Execute() override;
};
