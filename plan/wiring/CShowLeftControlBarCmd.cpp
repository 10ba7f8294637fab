#include "plan/wiring/CShowLeftControlBarCmd.h"

#include "plan/wiring/CLeftDockControlBar.h"
#include "plan/shell/CUserInterfaceUtil.h"
#include "plan/shell/PlanCommandEntry.h"

CShowLeftControlBarCmd::~CShowLeftControlBarCmd() = default;

// A panel the user asks for shows its tree at once (one made anew builds it).
void CShowLeftControlBarCmd::Execute()
{
    CUserInterfaceUtil::ShowLeftDockControlBar();
    CLeftDockControlBar::RefreshShownSystemRelation();
}

void RunShowLeftControlBar() { RunPlanCommand<CShowLeftControlBarCmd>(); }
