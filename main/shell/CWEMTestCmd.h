#pragma once

#include "appcommon/CCommand.h"

// WemTest, a developer's aid: finds the model-space entity of a handle
// (typed in any case), highlights it and centres the view on it.
class CWEMTestCmd : public CCommand {
public:
    CWEMTestCmd();
    ~CWEMTestCmd() override;

    void Execute() override;
};
