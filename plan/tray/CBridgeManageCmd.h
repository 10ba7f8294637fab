#pragma once

#include "appcommon/CCommand.h"

// ManageBridge: the tray catalog dialog.
class CBridgeManageCmd : public CCommand {
public:
    void Execute() override;
};
