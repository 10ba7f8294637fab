// Entry function of PlaneToSystem, named by its row of the command table.
#include "main/sysdwg/CPlaneToSystemCmd.h"

#include "appcommon/RunCommand.h"

void RunPlaneToSystem() { RunCommand<CPlaneToSystemCmd>(); }
