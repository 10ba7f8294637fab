#pragma once

#include "appcommon/CCommand.h"

// ManageDevice: the device library manager.
class CDeviceManageCmd : public CCommand {
public:
    void Execute() override;
};
