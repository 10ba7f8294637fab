#pragma once

#include "appcommon/CCommand.h"

// ManageCable: the cable-type catalog.
class CCableManageCmd : public CCommand {
public:
    void Execute() override;
};
