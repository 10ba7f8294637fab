/*
 * Labels conduits in a loop: pick one, read its ends and count, ask for a point and place a tick
 * label there along the line between the ends. An abandoned prompt, or a point off that line, ends
 * the command.
 */
#include "plan/wiring/CLabelLeadCountCmd.h"

#include "appcommon/CDimUtility.h"

#include "entities/device/OstrelCablePath.h"

#include "common/drawing/CGetPointUtil.h"
#include "common/drawing/CSelectUtil.h"
#include "common/geometry/CLineUtil.h"

#include <cmath>
#include <string>
#include <utility>

void CLabelLeadCountCmd::Execute()
{
    for (;;) {
        cad::Entity* pEnt = nullptr;
        cad::Point3d pickPoint;
        if (!CSelectUtil::PromptSelectEntity(L"\n选择要标注的导线：", pEnt, OstrelCablePath::desc(), pickPoint,
                                             false) ||
            !pEnt)
            return;
        const auto* pPipe = OstrelCablePath::cast(pEnt);
        cad::Point3d ptStart = pPipe->GetStartPoint();
        cad::Point3d ptEnd = pPipe->GetEndPoint();
        // Ordering the ends by x keeps the angle between -90 and 90 degrees, so a conduit drawn
        // from (10,0) to (0,0) gives 0 and not 180.
        if (ptStart.x > ptEnd.x)
            std::swap(ptStart, ptEnd);
        const double dAngle = std::atan2(ptEnd.y - ptStart.y, ptEnd.x - ptStart.x);
        const int nCount = pPipe->GetPipeCount();
        // The ends and the count are copied by now; pPipe must not be used after this.
        pEnt->close();

        cad::Point3d pt;
        if (!CGetPointUtil::GetPoint(L"\n指定线上的插入点位置:", pt))
            return;
        // Only the straight line between the two ends counts, whatever the
        // conduit's vertices in between.
        if (!CLineUtil::PointIsOn(cad::Point2d(ptStart.x, ptStart.y), cad::Point2d(ptEnd.x, ptEnd.y),
                                  cad::Point2d(pt.x, pt.y), 0.0001))
            return;
        CDimUtility::AddTickLabel(pt, std::to_wstring(nCount), dAngle, nullptr);
    }
}
