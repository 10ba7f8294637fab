#pragma once

#include "appcommon/CCommand.h"

// RailwayGuangBoSystemDrawing: the broadcast drawing of a railway station,
// the controller as a rectangle and equal devices of one room as one block
// with their power.
class CGuangBoRailwaySystemDrawingCmd : public CCommand {
public:
    CGuangBoRailwaySystemDrawingCmd();
    ~CGuangBoRailwaySystemDrawingCmd() override;

    void Execute() override;
};
