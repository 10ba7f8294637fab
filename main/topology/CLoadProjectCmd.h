#pragma once

#include "appcommon/CCommand.h"

// LoadProject ("loadp"): a chosen project file becomes the current project,
// and the topology file in its folder is loaded into the module's topology.
class CLoadProjectCmd : public CCommand {
public:
    CLoadProjectCmd();
    ~CLoadProjectCmd() override;

    void Execute() override;
};
