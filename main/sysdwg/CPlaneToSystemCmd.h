#pragma once

#include "appcommon/CCommand.h"

// PlaneToSystem: the devices reached on the plan from a picked device,
// drawn as a tree (CPlaneToSystemLayout) at a picked point on the layer
// "系统图".
class CPlaneToSystemCmd : public CCommand {
public:
    CPlaneToSystemCmd();
    ~CPlaneToSystemCmd() override;

    void Execute() override;
};
