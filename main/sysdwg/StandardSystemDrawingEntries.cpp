// Entry function of the standard system drawing, named by its row of the
// command table.
#include "main/sysdwg/CStandardSystemDrawingCmd.h"

#include "appcommon/RunCommand.h"

void RunStandardSystemDrawing() { RunCommand<CStandardSystemDrawingCmd>(); }
