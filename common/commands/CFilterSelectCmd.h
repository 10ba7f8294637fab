#pragma once

#include "appcommon/CCommand.h"

// FiterSelect: a selection filtered by the class, layer and/or colour of a
// sample entity becomes the pick-first set.
class CFilterSelectCmd : public CCommand {
public:
    void Execute() override;
};
