/*
 * Prompts for entities, passes their ids to the group helper under the name "*" and prints how
 * many were selected.
 */
#include "common/commands/CGroupEntsCmd.h"

#include "common/drawing/CGroupUtil.h"
#include "common/drawing/CSelectUtil.h"
#include "host/platform/CommandLineOutput.h"

void CGroupEntsCmd::Execute()
{
    cad::ObjectIdArray ids;
    if (!CSelectUtil::PromptSelectEnts(L"\n选择要成组的实体:", ids))
        return;
    CGroupUtil::Add(ids, L"*");
    cad::print(L"\n成功将%d个实体成组.", static_cast<int>(ids.size()));
}
