// Entry functions of the clock drawings, named by their rows of the command
// table.
#include "main/railsys/CShiZhongRailwaySystemDrawingCmd.h"
#include "main/railsys/CShiZhongSubwaySystemDrawingCmd.h"

#include "appcommon/RunCommand.h"

void RunDiTieShiZhongSystemDrawing() { RunCommand<CShiZhongSubwaySystemDrawingCmd>(); }
void RunGuoTieShiZhongSystemDrawing() { RunCommand<CShiZhongRailwaySystemDrawingCmd>(); }
