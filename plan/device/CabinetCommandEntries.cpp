// Entry functions of the cabinet, room and floor commands, named by their
// rows of the command table.
#include "plan/device/CDefineFloorCmd.h"
#include "plan/device/CDefineJiGuiCmd.h"
#include "plan/device/CDefineLocationExtentCmd.h"
#include "plan/device/CEditRdRoomCmd.h"
#include "plan/shell/PlanCommandEntry.h"

void RunDefineJiGui() { RunPlanCommand<CDefineJiGuiCmd>(); }
void RunEditRdRoom() { RunPlanCommand<CEditRdRoomCmd>(); }
void RunDefineLocationExtent() { RunPlanCommand<CDefineLocationExtentCmd>(); }
void RunDefineFloor() { RunPlanCommand<CDefineFloorCmd>(); }
