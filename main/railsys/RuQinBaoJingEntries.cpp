// Entry function of the railway intrusion-alarm drawing, named by its row of
// the command table.
#include "main/railsys/CRuQinBaoJingRailwaySystemDrawingCmd.h"

#include "appcommon/RunCommand.h"

void RunRailwayRuQinBaoJingSystemDrawing() { RunCommand<CRuQinBaoJingRailwaySystemDrawingCmd>(); }
