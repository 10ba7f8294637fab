#pragma once

#include "appcommon/CCommand.h"

// ManageDingE: the pricing-norm catalog.
class CManageDingECmd : public CCommand {
public:
    void Execute() override;
};
