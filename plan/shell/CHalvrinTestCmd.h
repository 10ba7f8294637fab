#pragma once

#include "appcommon/CCommand.h"

// TTT: draws the rectangle around the combined extents of a selection.
class CHalvrinTestCmd : public CCommand {
public:
    void Execute() override;
};
