/*
 * Prompts for entities and, once that succeeds, makes them the pick-first set.
 */
#include "common/commands/CFilterSelectCmd.h"

#include "common/drawing/CSelectUtil.h"
#include "common/drawing/CSelectionSetUtil.h"

void CFilterSelectCmd::Execute()
{
    cad::ObjectIdArray ids;
    if (CSelectUtil::PromptSelectEnts(ids))
        CSelectionSetUtil::SetPickset(ids);
}
