#pragma once

#include "appcommon/CCommand.h"

// GuoTieShiZhongSystemDrawing: asks for what the clock drawing of a railway
// station needs (the drawing scale, the clocks per row, the power supply,
// the topology, the insertion point and the cabinet block), refuses a
// drawing without exactly one master clock interface box or with links not
// made, and has CShiZhongRailwayLayout draw it.
class CShiZhongRailwaySystemDrawingCmd : public CCommand {
public:
    CShiZhongRailwaySystemDrawingCmd();
    ~CShiZhongRailwaySystemDrawingCmd() override;

    void Execute() override;
};
