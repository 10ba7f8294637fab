// Entry functions of the conduit catalog, pipe label and lead symbol
// commands, named by their rows of the command table.

#include "plan/shell/PlanCommandEntry.h"
#include "plan/wiring/CBatchLabelLeadInfoCmd.h"
#include "plan/wiring/CEditLeadSymbolCmd.h"
#include "plan/wiring/CInsertLeadSymbolCmd.h"
#include "plan/wiring/CLabelLeadCountCmd.h"
#include "plan/wiring/CLabelLeadInfoCmd.h"
#include "plan/wiring/CLeadSymbolDisplayStyleCmd.h"
#include "plan/wiring/CPipeManageCmd.h"
#include "plan/wiring/CUpdatePipeLabelCmd.h"

void RunManagePipe() { RunPlanCommand<CPipeManageCmd>(); }
void RunLabelPipeInfo() { RunPlanCommand<CLabelLeadInfoCmd>(); }
void RunLabelPipeCount() { RunPlanCommand<CLabelLeadCountCmd>(); }
void RunUpdatePipeLabel() { RunPlanCommand<CUpdatePipeLabelCmd>(); }
void RunBatchLabelPipeInfo() { RunPlanCommand<CBatchLabelLeadInfoCmd>(); }
void RunInsertLeadSymbol() { RunPlanCommand<CInsertLeadSymbolCmd>(); }
void RunEditLeadSymbol() { RunPlanCommand<CEditLeadSymbolCmd>(); }
void RunLeadSymbolDisplayStyle() { RunPlanCommand<CLeadSymbolDisplayStyleCmd>(); }
