#pragma once

#include "appcommon/CCommand.h"

// EntityInfo: switches the entity tooltip of the current drawing on or off.
class CEntityInfoTipCmd : public CCommand {
public:
    void Execute() override;
};
