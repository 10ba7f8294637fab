#pragma once

#include "appcommon/CCommand.h"

// DiTieShiZhongSystemDrawing: asks for what the clock drawing of a metro
// station needs (the drawing scale, the topology, the insertion point and
// the cabinet), refuses a drawing whose master clock interface box and
// power module do not feed the same clocks on every loop, reports loops
// whose links change cables, copies the cabinet in and has
// CShiZhongSubwayLayout draw the rest.
class CShiZhongSubwaySystemDrawingCmd : public CCommand {
public:
    CShiZhongSubwaySystemDrawingCmd();
    ~CShiZhongSubwaySystemDrawingCmd() override;

    void Execute() override;
};
