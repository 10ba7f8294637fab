#pragma once

#include "appcommon/CCommand.h"

// EditDeviceDisplayStyle: the text style, size and display switches of
// dialog 309 applied to the selected device entities.
class CEditDeviceDisplayStyleCmd : public CCommand {
public:
    CEditDeviceDisplayStyleCmd();
    ~CEditDeviceDisplayStyleCmd() override;
    void Execute() override;
};
