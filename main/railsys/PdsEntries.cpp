// Entry functions of the structured-cabling and service-telephone drawings,
// named by their rows of the command table.
#include "main/railsys/CGongWuZhuanYongSystemDrawingCmd.h"
#include "main/railsys/CPDSSubwaySystemDrawingCmd.h"
#include "main/railsys/CPdsRailwaySystemDrawingCmd.h"

#include "appcommon/RunCommand.h"

void RunSubwayPDSSystemDrawing() { RunCommand<CPDSSubwaySystemDrawingCmd>(); }
void RunGongWuZhuanYongDiangHuaSystemDrawing() { RunCommand<CGongWuZhuanYongSystemDrawingCmd>(); }
void RunRailwayPDSSystemDrawing() { RunCommand<CPdsRailwaySystemDrawingCmd>(); }
