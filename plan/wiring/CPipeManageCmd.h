#pragma once

#include "appcommon/CCommand.h"

// ManagePipe: the conduit type maintenance dialog.
class CPipeManageCmd : public CCommand {
public:
    void Execute() override;
};
