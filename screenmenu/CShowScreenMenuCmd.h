#pragma once

#include "appcommon/CCommand.h"

// SHOWSCREENMENU: closes the screen menu, asks for its kind (side panel or
// pull-down menu bar), keeps the answer in the setting and shows it.
class CShowScreenMenuCmd : public CCommand {
public:
    CShowScreenMenuCmd() = default;
    ~CShowScreenMenuCmd() override;

    void Execute() override;
};
