#pragma once

#include "appcommon/CCommand.h"

// UnGroupEnts: every group holding a selected entity is erased; the
// entities stay.
class CUnGroupEntsCmd : public CCommand {
public:
    void Execute() override;
};
