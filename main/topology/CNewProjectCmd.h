#pragma once

#include "appcommon/CCommand.h"

// NewProject ("newp"): dialog 200 creates a project and makes it current.
class CNewProjectCmd : public CCommand {
public:
    CNewProjectCmd();
    ~CNewProjectCmd() override;

    void Execute() override;
};
