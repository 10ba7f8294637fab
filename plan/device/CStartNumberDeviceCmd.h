#pragma once

#include "plan/device/CNumberDeviceCmd.h"

// StartNumberDevice: picks device entities one by one into a loop of a FAS
// controller, each device name on its own counter, remembering the last
// device's place for ContinueNumberDevice.
class CStartNumberDeviceCmd : public CNumberDeviceCmd {
public:
    CStartNumberDeviceCmd();
    ~CStartNumberDeviceCmd() override;
};
