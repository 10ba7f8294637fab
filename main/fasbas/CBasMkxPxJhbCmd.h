#pragma once

#include "appcommon/CCommand.h"

// BasMkxPXJHB: the wiring plan table of one BAS controller with cable
// lengths from the cable catalogue's formulas; a device whose number text
// holds a "," takes two table rows, its last cable and pipe on the second.
class CBasMkxPxJhbCmd : public CCommand {
public:
    CBasMkxPxJhbCmd();
    ~CBasMkxPxJhbCmd() override;
    void Execute() override;
};
