// Entry functions of the broadcast drawings, named by their rows of the
// command table.
#include "main/railsys/CGuangBoRailwaySystemDrawingCmd.h"
#include "main/railsys/CGuangBoSubwaySystemDrawingCmd.h"

#include "appcommon/RunCommand.h"

void RunSubwayGuangBoSystemDrawing() { RunCommand<CGuangBoSubwaySystemDrawingCmd>(); }
void RunRailwayGuangBoSystemDrawing() { RunCommand<CGuangBoRailwaySystemDrawingCmd>(); }
