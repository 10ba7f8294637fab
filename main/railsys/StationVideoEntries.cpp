// Entry functions of the metro video surveillance, ticketing and railway
// video surveillance drawings, named by their rows of the command table.
#include "main/railsys/CSPJKSubwaySystemDrawingCmd.h"

#include "appcommon/RunCommand.h"

void RunSPJKSubwaySystemDrawing() { RunCommand<CSPJKSubwaySystemDrawingCmd>(); }
