#pragma once

#include "appcommon/CCommand.h"

// BrigeUpDown: shows the module's tray height dialog, made on first use.
class CBridgeUpDownCmd : public CCommand {
public:
    void Execute() override;
};
