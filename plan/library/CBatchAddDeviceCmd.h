#pragma once

#include "appcommon/CCommand.h"

// BatchAddDevice: block definitions of the drawing stored as library devices.
class CBatchAddDeviceCmd : public CCommand {
public:
    void Execute() override;
};
