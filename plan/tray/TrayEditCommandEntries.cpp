// Entry functions of the tray-editing commands, named by their rows of the
// command table.
#include "plan/shell/PlanCommandEntry.h"
#include "plan/tray/CBatchEditBridgeWidthCmd.h"
#include "plan/tray/CBatchLabelBridgeCmd.h"
#include "plan/tray/CBreakBridgeCmd.h"
#include "plan/tray/CBridgeManageCmd.h"
#include "plan/tray/CBridgeUpDownCmd.h"
#include "plan/tray/CEditBridgeCmd.h"
#include "plan/tray/CLabelBridgeCmd.h"
#include "plan/tray/CLeaningBridgeCmd.h"
#include "plan/tray/CLiftPartBridgeCmd.h"
#include "plan/tray/CMergeBridgeCmd.h"
#include "plan/tray/CSRBridgecmd.h"
#include "plan/tray/CVerticalLinkCmd.h"

// Gives each command a plain function with no arguments and no result, so that a table row can
// name it. A body does nothing but pass its command class to the RunPlanCommand template, so a
// change in what a command does belongs in that class, not here. The functions share no state and
// need no order of calls. Renaming one means changing the row that names it as well.
void RunEditBridge() { RunPlanCommand<CEditBridgeCmd>(); }
void RunBreakBridge() { RunPlanCommand<CBreakBridgeCmd>(); }
void RunMergeBridge() { RunPlanCommand<CMergeBridgeCmd>(); }
void RunBrigeUpDown() { RunPlanCommand<CBridgeUpDownCmd>(); }
void RunVerticalLink() { RunPlanCommand<CVerticalLinkCmd>(); }
void RunLeaningBridge() { RunPlanCommand<CLeaningBridgeCmd>(); }
void RunLiftPartBridge() { RunPlanCommand<CLiftPartBridgeCmd>(); }
void RunSRBridge() { RunPlanCommand<CSRBridgecmd>(); }
void RunLabelBridge() { RunPlanCommand<CLabelBridgeCmd>(); }
void RunBatchEditBridgeWidth() { RunPlanCommand<CBatchEditBridgeWidthCmd>(); }
void RunBatchLabelBridge() { RunPlanCommand<CBatchLabelBridgeCmd>(); }
void RunManageBridge() { RunPlanCommand<CBridgeManageCmd>(); }
