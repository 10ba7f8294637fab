#pragma once

#include "appcommon/CCommand.h"

// SubSystemCableRelation: the cable types each sub-system offers.
class CCableRelationCmd : public CCommand {
public:
    void Execute() override;
};
