#pragma once

#include "appcommon/CCommand.h"

// ArxDbg: loads the SDK's debugging module from its fixed path when it is there.
class CArxDbgCmd : public CCommand {
public:
    void Execute() override;
};
