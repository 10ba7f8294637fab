#pragma once

#include "appcommon/CCommand.h"

// RailwayRuQinBaoJingSystemDrawing: asks for what the intrusion-alarm
// drawing of a railway station needs (the drawing scale, the topology, the
// devices per column, the insertion point and the library's host and
// zone-module blocks), refuses a drawing without exactly one alarm host or
// with links not made, and has CRuQinBaoJingLayout draw it.
class CRuQinBaoJingRailwaySystemDrawingCmd : public CCommand {
public:
    CRuQinBaoJingRailwaySystemDrawingCmd();
    ~CRuQinBaoJingRailwaySystemDrawingCmd() override;

    void Execute() override;
};
