/*
 * Has CCurveUtil look for covered curves among the selection, prints how many there are and hands
 * their ids to the pick set. The curves themselves are not altered here.
 */
#include "common/commands/COverlapCmd.h"

#include "common/drawing/CSelectUtil.h"
#include "common/drawing/CSelectionSetUtil.h"
#include "common/geometry/CCurveUtil.h"
#include "host/database/Curve.h"
#include "host/editor/InitGet.h"
#include "host/editor/ResultCode.h"
#include "host/editor/UserInput.h"
#include "host/platform/CommandLineOutput.h"

void COverlapCmd::Execute()
{
    cad::ObjectIdArray ids;
    if (!CSelectUtil::PromptSelectEnts(L"选择要进行重叠检查的曲线:\n", ids, cad::Curve::desc())) {
        cad::printToCommandLine(L"未选择任何实体\n");
        return;
    }
    cad::initGet(0, L"Y N");
    std::wstring answer;
    if (cad::getKword(L"\n是否对Z坐标进行比较[是(Y)/否(N)]<是(Y)>:", answer) == cad::rt::cancel)
        return;
    // Only N or n turns the Z comparison off; pressing Enter keeps the default of yes, and a
    // cancel has already left the command.
    const bool compareZ = answer != L"N" && answer != L"n";
    const cad::ObjectIdArray covered = CCurveUtil::FindCoveredCurves(ids, compareZ);
    cad::print(L"找到%d条被覆盖的曲线\n", static_cast<int>(covered.size()));
    CSelectionSetUtil::SetPickset(covered);
}
