// Entry function of the metro integrated display drawing, named by its row
// of the command table.
#include "main/railsys/CZHXSSubwaySystemDrawingCmd.h"

#include "appcommon/RunCommand.h"

void RunZHXSSubwaySystemDrawing() { RunCommand<CZHXSSubwaySystemDrawingCmd>(); }
