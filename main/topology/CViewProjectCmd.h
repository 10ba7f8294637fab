#pragma once

#include "appcommon/CCommand.h"

// ViewProject: the current project's name and folder in dialog 200,
// read-only.
class CViewProjectCmd : public CCommand {
public:
    CViewProjectCmd();
    ~CViewProjectCmd() override;

    void Execute() override;
};
