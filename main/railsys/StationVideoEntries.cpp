// Entry functions of the metro video surveillance, ticketing and railway
// video surveillance drawings, named by their rows of the command table.
#include "main/railsys/CPiaoWuSystemDrawingCmd.h"
#include "main/railsys/CSPJKSubwaySystemDrawingCmd.h"
#include "main/railsys/CShiPinJianKongSystemDrawingCmd.h"

#include "appcommon/RunCommand.h"

void RunSPJKSubwaySystemDrawing() { RunCommand<CSPJKSubwaySystemDrawingCmd>(); }
void RunPiaoWuSystemDrawing() { RunCommand<CPiaoWuSystemDrawingCmd>(); }
void RunShiPinJianKongSystemDrawing() { RunCommand<CShiPinJianKongSystemDrawingCmd>(); }
