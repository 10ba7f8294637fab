// Entry functions of the shell's own commands, named by their rows of the
// command table.
#include "plan/shell/CChangeViewCmd.h"
#include "plan/shell/CLayerManagementCmd.h"
#include "plan/shell/CSetEntLinetypeScaleCmd.h"
#include "plan/shell/CStatCurvesLengthCmd.h"
#include "plan/shell/PlanCommandEntry.h"

#include "common/commands/CSetEntitySingleColorCmd.h"

void RunChangeView() { RunPlanCommand<CChangeViewCmd>(); }
void RunLayerManage() { RunPlanCommand<CLayerManagementCmd>(); }
// The shared library's command, under the module's own name.
void RunSetEntitySingleColor() { RunPlanCommand<CSetEntitySingleColorCmd>(); }
void RunSetEntLinetypeScale() { RunPlanCommand<CSetEntLinetypeScaleCmd>(); }
void RunWcStatCurvesLength() { RunPlanCommand<floorplan::CStatCurvesLengthCmd>(); }

// BRIDGEPARTUPDOWN (local name BRGPRTUD) is kept registered for menus and
// scripts that still send it; it does nothing.
void RunBridgePartUpDown() {}
