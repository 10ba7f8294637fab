#pragma once

#include "appcommon/CCommand.h"

// RailwayMenJinSystemDrawing: the access-control drawing of a railway
// station (CMenJinRailwayLayout). Asks for the insertion point, checks the
// library's controlled-device drawing, draws and prints what the layout met.
class CMenJinRailwaySystemDrawingCmd : public CCommand {
public:
    CMenJinRailwaySystemDrawingCmd();
    ~CMenJinRailwaySystemDrawingCmd() override;

    void Execute() override;
};
