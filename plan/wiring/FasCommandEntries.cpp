// Entry functions of the FAS module-box commands, bound in the command table.

#include "plan/shell/PlanCommandEntry.h"
#include "plan/wiring/CMkDeviceLinkCmd.h"

void RunFASMkDeviceLink() { RunPlanCommand<CMkDeviceLinkCmd>(); }
