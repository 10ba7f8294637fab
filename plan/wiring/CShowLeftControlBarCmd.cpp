#include "plan/wiring/CShowLeftControlBarCmd.h"

#include "plan/shell/CUserInterfaceUtil.h"
#include "plan/shell/PlanCommandEntry.h"

CShowLeftControlBarCmd::~CShowLeftControlBarCmd() = default;

void CShowLeftControlBarCmd::Execute()
{
    CUserInterfaceUtil::ShowLeftDockControlBar();
}

void RunShowLeftControlBar() { RunPlanCommand<CShowLeftControlBarCmd>(); }
