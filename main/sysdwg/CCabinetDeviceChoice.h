#pragma once

#include "appcommon/projectdb/CDevice.h"

#include <optional>
#include <vector>

// The one device a user chooses among the devices a room, a cabinet or
// another holder keeps, in the cabinet device dialog (302) in its choosing
// mode. The caller makes the module's resources current.
class CCabinetDeviceChoice {
public:
    // None after Cancel or when the chosen sequence is none of the devices'.
    static std::optional<CDevice> Ask(const std::vector<CDevice>& devices);
    // The same among the devices of a cabinet the user picks with the
    // prompt, which are given back; the module's resources are made current
    // here. None when the pick is cancelled too.
    static std::optional<CDevice> AskInPickedCabinet(const wchar_t* szPrompt, std::vector<CDevice>& cabinetDevices);
};
