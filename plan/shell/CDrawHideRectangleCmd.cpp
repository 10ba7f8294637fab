/*
 * Takes two corners, builds the rectangle and posts it to model space; cancelling either pick ends
 * the command before anything is allocated.
 */
#include "plan/shell/CDrawHideRectangleCmd.h"

#include "plan/shell/PlanCommandEntry.h"

#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CGetPointUtil.h"
#include "common/drawing/CLinetypeUtil.h"

#include "entities/device/OstrelRectangle.h"

#include "host/database/Database.h"

#include <algorithm>

void CDrawHideRectangleCmd::Execute()
{
    cad::Point3d first;
    cad::Point3d second;
    if (!CGetPointUtil::GetPoint(L"\n指定第一点:", first) || !CGetPointUtil::GetCorner(first, L"\n指定第二点:", second))
        return;
    // The corners may be picked in any order, so they are sorted into lower-left and upper-right:
    // (30, 5) and (10, 20) become (10, 5) and (30, 20).
    auto* rectangle = new OstrelRectangle(cad::Point2d(std::min(first.x, second.x), std::min(first.y, second.y)),
                                          cad::Point2d(std::max(first.x, second.x), std::max(first.y, second.y)));
    cad::ObjectId linetypeId = CLinetypeUtil::GetLinetype(L"HIDDEN", cad::workingDatabase());
    // Loading returns no id, hence the second lookup. If that is null as well, the rectangle is
    // still drawn, without a linetype being set.
    if (linetypeId.isNull() && CLinetypeUtil::LoadSystemLinetype(L"HIDDEN", cad::workingDatabase()))
        linetypeId = CLinetypeUtil::GetLinetype(L"HIDDEN", cad::workingDatabase());
    if (!linetypeId.isNull())
        rectangle->setLinetype(linetypeId);
    rectangle->setLinetypeScale(100.0);
    CDwgDatabaseUtil::PostToModelSpace(rectangle);
}

void RunDrawHideRectangle()
{
    RunPlanCommand<CDrawHideRectangleCmd>();
}
