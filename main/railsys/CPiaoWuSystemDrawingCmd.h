#pragma once

#include "appcommon/CCommand.h"

// PiaoWuSystemDrawing: checks the drawing scale, loads the topology, asks
// for the insertion point and has CPiaoWuLayout draw the ticketing trees;
// the routes the topology could not give are reported.
class CPiaoWuSystemDrawingCmd : public CCommand {
public:
    CPiaoWuSystemDrawingCmd();
    ~CPiaoWuSystemDrawingCmd() override;

    void Execute() override;
};
