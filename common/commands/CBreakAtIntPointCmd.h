#pragma once

#include "appcommon/CCommand.h"

// BreakAtIntPoint: the selected curves are broken at all their mutual
// intersections.
class CBreakAtIntPointCmd : public CCommand {
public:
    void Execute() override;
};
