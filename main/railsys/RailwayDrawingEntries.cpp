// Entry functions of the railway enquiry, help-point and integrated-display
// drawings and of the AFC power drawing, named by their rows of the command
// table.
#include "main/railsys/CAFCGongDianSystemDrawingCmd.h"
#include "main/railsys/CChaXunRailwaySystemDrawingCmd.h"
#include "main/railsys/CQiuZhuRailwaySystemDrawingCmd.h"
#include "main/railsys/CZongHeXianShiSystemDrawingCmd.h"

#include "appcommon/RunCommand.h"

void RunGuoTieChaXunSystemDrawing() { RunCommand<CChaXunRailwaySystemDrawingCmd>(); }
void RunGuoTieQiuZhuSystemDrawing() { RunCommand<CQiuZhuRailwaySystemDrawingCmd>(); }
void RunZongHeXianShiSystemDrawing() { RunCommand<CZongHeXianShiSystemDrawingCmd>(); }
void RunSubwayAFCGDSystemDrawing() { RunCommand<CAFCGongDianSystemDrawingCmd>(); }
