/*
 * Goes through the drawing's group dictionary and erases each group that contains at least one
 * selected entity.
 */
#include "common/commands/CUnGroupEntsCmd.h"

#include "common/drawing/CSelectUtil.h"
#include "host/database/Database.h"
#include "host/database/Dictionary.h"
#include "host/database/Group.h"
#include "host/database/ObjectGuard.h"

#include <algorithm>

void CUnGroupEntsCmd::Execute()
{
    cad::ObjectIdArray ids;
    if (!CSelectUtil::PromptSelectEnts(L"\n选择要分解的组中的实体:", ids))
        return;
    cad::ObjectGuard<cad::Dictionary> groups(cad::workingDatabase()->groupDictionaryId(), cad::OpenMode::forWrite);
    if (!groups)
        return;
    for (const auto& entry : groups->entries()) {
        cad::ObjectGuard<cad::Group> group(entry.second, cad::OpenMode::forWrite);
        // Membership is tested group by group, so an entity belonging to two groups causes both to
        // be erased. Groups that do not open are skipped.
        if (group && std::ranges::any_of(ids, [&](const cad::ObjectId& id) { return group->has(id); }))
            group->erase();
    }
}
