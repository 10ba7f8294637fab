#pragma once

#include "appcommon/CCommand.h"

// KvTest: a developer's command that does nothing.
class CKvTestCmd : public CCommand {
public:
    void Execute() override;
};
