/*
 * Merges the extents of the selected entities into one box and posts its rectangle to model space;
 * entities without extents are left out.
 */
#include "plan/shell/CHalvrinTestCmd.h"

#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CExtentUtil.h"
#include "common/drawing/CSelectUtil.h"

#include "host/database/entities/Polyline.h"
#include "host/geometry/Extents3d.h"

void CHalvrinTestCmd::Execute()
{
    cad::ObjectIdArray ids;
    if (!CSelectUtil::PromptSelectEnts(L"", ids))
        return;
    cad::Extents3d combined;
    bool bAny = false;
    for (const cad::ObjectId& id : ids) {
        cad::Extents3d extents;
        if (!CExtentUtil::GetExtent(id, extents))
            continue;
        combined.addExt(extents);
        // Set only after a merge, so combined is used only when at least one entity has
        // contributed to it.
        bAny = true;
    }
    // Empty extents make no rectangle worth posting.
    if (bAny)
        CDwgDatabaseUtil::PostToModelSpace(CExtentUtil::GetExtentPolyline(combined));
}
