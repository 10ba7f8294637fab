// Entry functions of the entity tooltip, the block finder and the developer
// test commands, named by their rows of the command table.
#include "plan/shell/CEntityInfoTipCmd.h"
#include "plan/shell/CFindBlockReferencesCmd.h"
#include "plan/shell/CHalvrinTestCmd.h"
#include "plan/shell/CKvTestCmd.h"
#include "plan/shell/CWemTestCmd.h"
#include "plan/shell/PlanCommandEntry.h"

void RunEntityInfo() { RunPlanCommand<CEntityInfoTipCmd>(); }
void RunWcFindBlockReferences() { RunPlanCommand<CFindBlockReferencesCmd>(); }
void RunTTT() { RunPlanCommand<CHalvrinTestCmd>(); }
void RunKvTest() { RunPlanCommand<CKvTestCmd>(); }
void RunWemTt() { RunPlanCommand<CWemTestCmd>(); }
