#pragma once

#include "appcommon/CCommand.h"

// ContinueNumberDevice: goes on with the last numbering run from the
// parameters kept in [NumberDeviceParam], without a dialog.
class CContinueNumberDeviceCmd : public CCommand {
public:
    CContinueNumberDeviceCmd();
    ~CContinueNumberDeviceCmd() override;
    void Execute() override;
};
