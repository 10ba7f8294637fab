#pragma once

#include "appcommon/CCommand.h"

// LayerManage: the layer configuration dialog, modal.
class CLayerManagementCmd : public CCommand {
public:
    void Execute() override;
};
