#pragma once

#include "appcommon/CCommand.h"

// EditDevice: the record of one device of a picked device entity edited in
// dialog 234; block, position and number stay.
class CEditDeviceCmd : public CCommand {
public:
    CEditDeviceCmd();
    ~CEditDeviceCmd() override;
    void Execute() override;
};
