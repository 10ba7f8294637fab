#pragma once

#include "appcommon/CCommand.h"

// BreakBridge: cuts one run at a picked point into two runs with all its
// properties; the cut point lies on the run's 3D centre line, so a sloped
// run is cut at the elevation it has there.
class CBreakBridgeCmd : public CCommand {
public:
    void Execute() override;
};
