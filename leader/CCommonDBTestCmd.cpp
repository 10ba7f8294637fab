/*
 * Asks for two points and, unless that fails, posts a sample leader between them to model space,
 * its shoulder rotation computed from the same points.
 */
#include "leader/CCommonDBTestCmd.h"

#include "leader/LeaderSupport.h"
#include "leader/OstrelLeader.h"

#include "common/drawing/CDwgDatabaseUtil.h"

void CCommonDBTestCmd::Execute()
{
    cad::Point3d ptStart, ptEnd;
    if (!LeaderSupport::GetLeaderPoints(ptStart, ptEnd))
        return;
    auto* leader =
        new OstrelLeader(ptStart, ptEnd, 10.0, 3.5, 0.7, {L"上面m{2^3}", L"上面2"}, {L"下面", L"下面2"});
    leader->SetRotation(LeaderSupport::ShoulderRotationInUcs(ptStart, ptEnd));
    CDwgDatabaseUtil::PostToModelSpace(leader);
}
