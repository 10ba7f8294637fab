/*
 * Builds a local selection set id by id and hands it to the host, or hands over null without ids.
 */
#include "common/drawing/CSelectionSetUtil.h"

#include "host/editor/SelectionSets.h"

CSelectionSetUtil::~CSelectionSetUtil() = default;

void CSelectionSetUtil::SetPickset(const cad::ObjectIdArray& ids)
{
    if (ids.empty()) {
        cad::ssSetFirst(nullptr);
        return;
    }
    cad::SelectionSet selection;
    for (const cad::ObjectId& id : ids)
        selection.add(id);
    cad::ssSetFirst(&selection);
}
