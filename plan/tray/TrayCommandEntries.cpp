// Entry functions of the tray drawing, tray option and plane fitting
// commands, named by their rows of the command table.
#include "plan/shell/PlanCommandEntry.h"
#include "plan/tray/CAddPlaneCrossCmd.h"
#include "plan/tray/CAddPlaneElbowCmd.h"
#include "plan/tray/CAddPlaneTeeCmd.h"
#include "plan/tray/CBridgeOptionCmd.h"
#include "plan/tray/CDrawBridgeCmd.h"

void RunBridgeOption() { RunPlanCommand<CBridgeOptionCmd>(); }
void RunDrawBridge() { RunPlanCommand<CDrawBridgeCmd>(); }
void RunAddPlaneElbow() { RunPlanCommand<CAddPlaneElbowCmd>(); }
void RunAddPlaneTee() { RunPlanCommand<CAddPlaneTeeCmd>(); }
void RunAddPlaneCross() { RunPlanCommand<CAddPlaneCrossCmd>(); }
