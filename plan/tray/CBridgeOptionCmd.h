/*
 * Declares the command whose Execute opens the tray options dialog.
 */
#pragma once

#include "appcommon/CCommand.h"

class CBridgeOptionCmd : public CCommand {
public:
    CBridgeOptionCmd() = default;
    ~CBridgeOptionCmd() override;

    void Execute() override;
};
