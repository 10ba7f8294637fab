#pragma once

#include "plan/shell/CTextStyleChoice.h"

// The look the device display style dialog gives the chosen devices.
struct CDeviceDisplayStyle {
    CTextStyleChoice Text;
    bool ShowNumberText = false;
    bool ShowExtent = false;
    bool ShowDeviceLinkCount = false;
};
