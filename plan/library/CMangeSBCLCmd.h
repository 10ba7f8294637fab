#pragma once

#include "appcommon/CCommand.h"

// ManageSBCL: the equipment-material catalog.
class CMangeSBCLCmd : public CCommand {
public:
    void Execute() override;
};
