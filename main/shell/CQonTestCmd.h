#pragma once

#include "appcommon/CCommand.h"

// QonTest (qnt), a developer's aid: draws the outline of a picked cross
// fitting as a closed polyline in the current layout, on the current layer.
class CQonTestCmd : public CCommand {
public:
    CQonTestCmd();
    ~CQonTestCmd() override;

    void Execute() override;
};
