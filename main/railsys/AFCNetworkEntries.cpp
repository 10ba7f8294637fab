// The entry function of the metro AFC network drawing, bound in the
// module's command table (main/shell/MainCommandTable.cpp).
#include "main/railsys/CAFCWangLuoSystemDrawingCmd.h"

#include "appcommon/RunCommand.h"

void RunSubwayAFCWLSystemDrawing()
{
    RunCommand<CAFCWangLuoSystemDrawingCmd>();
}
