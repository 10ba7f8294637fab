#pragma once

#include "appcommon/CCommand.h"

// ShowDeviceExtent: the coverage extent of the selected device entities
// switched on or off, then the drawing regenerated.
class CShowDeviceExtentCmd : public CCommand {
public:
    CShowDeviceExtentCmd();
    ~CShowDeviceExtentCmd() override;
    void Execute() override;
};
