#pragma once

#include "appcommon/CCommand.h"

// wcttt, a developer's aid: the screen-merge dialog of the integrated
// display drawing, shown without screens; whatever it returns is dropped
// (OK still keeps its settings).
class WCTTTestCmd : public CCommand {
public:
    WCTTTestCmd();
    ~WCTTTestCmd() override;

    void Execute() override;
};
