// Entry functions of the access-control drawings, named by their rows of the
// command table.
#include "main/railsys/CMenJinRailwaySystemDrawingCmd.h"
#include "main/railsys/CMenJinSubwaySystemDrawingCmd.h"

#include "appcommon/RunCommand.h"

void RunSubwayMenJinSystemDrawing() { RunCommand<CMenJinSubwaySystemDrawingCmd>(); }
void RunRailwayMenJinSystemDrawing() { RunCommand<CMenJinRailwaySystemDrawingCmd>(); }
