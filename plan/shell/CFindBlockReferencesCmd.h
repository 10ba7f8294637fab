#pragma once

#include "appcommon/CCommand.h"

// WcFindBlockReferences: lists every model-space reference of a picked
// block in the result list, in model-space order.
class CFindBlockReferencesCmd : public CCommand {
public:
    void Execute() override;
};
