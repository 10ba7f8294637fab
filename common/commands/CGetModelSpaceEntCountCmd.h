#pragma once

#include "appcommon/CCommand.h"

// GetModelSpaceEntCount: prints how many entities model space holds.
class CGetModelSpaceEntCountCmd : public CCommand {
public:
    void Execute() override;
};
