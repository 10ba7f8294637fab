/*
 * Asks one yes/no question and stores the answer through CDrawingFrameUtil; when the prompt
 * returns false the stored setting is left alone.
 */
#include "plan/shell/CDrawingFrameSettingCmd.h"

#include "plan/shell/PlanCommandEntry.h"

#include "plan/shell/CDrawingFrameUtil.h"

#include "common/drawing/CGetInputUtil.h"

void CDrawingFrameSettingCmd::Execute()
{
    bool guoTie = true;
    if (CGetInputUtil::GetYesNo(L"\n使用国铁图签(选择否使用地铁图签)？", true, guoTie))
        CDrawingFrameUtil::SetUsesGuoTie(guoTie);
}

void RunDrawingFrameSetting()
{
    RunPlanCommand<CDrawingFrameSettingCmd>();
}
