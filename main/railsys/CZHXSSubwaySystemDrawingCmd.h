#pragma once

#include "appcommon/CCommand.h"

// ZHXSSubwaySystemDrawing: checks the drawing scale, loads the topology,
// asks the screen-merge dialog for the cables and merged pairs and for the
// insertion point, reads the templates and has CZHXSSubwayLayout draw the
// screen rows; the routes the topology could not give are reported.
class CZHXSSubwaySystemDrawingCmd : public CCommand {
public:
    CZHXSSubwaySystemDrawingCmd();
    ~CZHXSSubwaySystemDrawingCmd() override;

    void Execute() override;
};
