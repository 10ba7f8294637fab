#pragma once

#include "appcommon/CCommand.h"

// InsertDevice: library devices placed one at a time; every picked point
// becomes a device entity holding the chosen record.
class CInsertDeviceCmd : public CCommand {
public:
    CInsertDeviceCmd();
    ~CInsertDeviceCmd() override;
    void Execute() override;
};
