/*
 * Provides the geometry of a partial lift. ProjectRange places the picked points on the run,
 * IsRangeLongEnough checks that the elbows fit, and BuildLiftEnd is then called once for each end
 * of the stretch. BuildLiftEnd expects the run and the range point to be at the new elevation
 * already and works the former one out from the lift distance. The original run becomes the lifted
 * stretch; elbows, transition and remainder are new entities.
 */
#include "plan/tray/CLiftPartBridgeCmd.h"

#include "appcommon/CEntityUtility.h"

#include "common/drawing/CDwgDatabaseUtil.h"

#include "entities/tray/OstrelBridge.h"
#include "entities/tray/OstrelElbow.h"

#include "host/geometry/Matrix3d.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kLiftPi = std::numbers::pi;
struct LiftCorner {
    ElbowType first;
    ElbowType second;
};

// The first kind is for the corner at the moved elevation, the second for the corner at the former
// one; lowering swaps the two.
LiftCorner LiftCornerKinds(bool bUp, bool bRightAngle)
{
    if (bRightAngle)
        return bUp ? LiftCorner{kElbowUpper, kElbowLowerInner} : LiftCorner{kElbowLowerInner, kElbowUpper};
    return bUp ? LiftCorner{kElbowUpper135, kElbowLower135} : LiftCorner{kElbowLower135, kElbowUpper135};
}

double ElbowRise(double dElbowLength, bool bRightAngle)
{
    return bRightAngle ? dElbowLength : dElbowLength * std::tan(kLiftPi / 4);
}

} // namespace

bool CLiftPartBridgeCmd::ProjectRange(const OstrelBridge* pBridge, const cad::Point3d& ptPicked1,
                                      const cad::Point3d& ptPicked2, cad::Point3d& ptRange1, cad::Point3d& ptRange2)
{
    const cad::Matrix3d toWorld = pBridge->GetTranslateMatrix();
    const cad::Matrix3d toLocal = toWorld.inverse();
    cad::Point3d local1 = toLocal * ptPicked1;
    cad::Point3d local2 = toLocal * ptPicked2;
    // In the run's own frame x is the distance along it, so dropping y and z puts a pick on the
    // centre line. On a run 3000 long, picks at x 2500 and 800 come back as 800 and 2500.
    const double dLength = pBridge->GetLength();
    for (const cad::Point3d* pLocal : {&local1, &local2})
        if (pLocal->x < 0 || pLocal->x > dLength)
            return false;
    local1.y = local1.z = local2.y = local2.z = 0;
    if (local2.x < local1.x)
        std::swap(local1, local2);
    ptRange1 = toWorld * local1;
    ptRange2 = toWorld * local2;
    return true;
}

bool CLiftPartBridgeCmd::IsRangeLongEnough(const cad::Point3d& ptRange1, const cad::Point3d& ptRange2,
                                           double dElbowLength, double dDistance, bool bRightAngle)
{
    // Both comparisons are strict: right-angle elbows of 500 need a stretch and a lift that each
    // exceed 1000.
    return ptRange1.distanceTo(ptRange2) > 2 * dElbowLength && dDistance > 2 * ElbowRise(dElbowLength, bRightAngle);
}

bool CLiftPartBridgeCmd::BuildLiftEnd(OstrelBridge* pBridge, const cad::Point3d& ptRange, bool bAtStart,
                                      double dElbowLength, double dDistance, bool bUp, bool bRightAngle)
{
    const double dWidth = pBridge->GetWidth();
    const double dThickness = pBridge->GetThickness();
    const cad::Point3d ptEnd = bAtStart ? pBridge->GetStartPoint() : pBridge->GetEndPoint();
    const cad::Point3d ptOther = bAtStart ? pBridge->GetEndPoint() : pBridge->GetStartPoint();
    const double dTheta = CEntityUtility::GetAngle2d(ptEnd, ptOther);
    // Undoes the lift: a range point raised by 2000 to 5000 gives 3000, and one lowered by 2000 to
    // 1000 also gives 3000.
    const double dFormerZ = ptRange.z - (bUp ? dDistance : -dDistance);
    const LiftCorner kinds = LiftCornerKinds(bUp, bRightAngle);
    const double dSweep = bRightAngle ? kLiftPi / 2 : 3 * kLiftPi / 4;
    cad::Point3d ptSecond(ptRange.x, ptRange.y, dFormerZ);
    // Moving the lower or upper corner outward by the lift distance makes the horizontal and
    // vertical offsets equal, 400 by 400 for a lift of 400, hence the 45-degree slope.
    if (!bRightAngle)
        ptSecond = CEntityUtility::GetPolarPoint(ptSecond, dTheta + kLiftPi, dDistance);

    auto* pFirst = new OstrelElbow(ptRange, dElbowLength, dWidth, dThickness, kinds.first, dTheta, dSweep);
    auto* pSecond = new OstrelElbow(ptSecond, dElbowLength, dWidth, dThickness, kinds.second, dTheta + kLiftPi, dSweep);
    // Vertex 0 of each elbow meets a level run and vertex 1 meets the transition. They are copied
    // before posting, after which the elbow pointers are not used again.
    const cad::Point3d firstVerts[2] = {pFirst->GetVert(0), pFirst->GetVert(1)};
    const cad::Point3d secondVerts[2] = {pSecond->GetVert(0), pSecond->GetVert(1)};
    CDwgDatabaseUtil::PostToModelSpace(pFirst);
    CDwgDatabaseUtil::PostToModelSpace(pSecond);

    if (bAtStart)
        pBridge->SetStartPoint(firstVerts[0], false);
    else
        pBridge->SetEndPoint(firstVerts[0], false);

    auto* pTransition = static_cast<OstrelBridge*>(pBridge->clone());
    pTransition->SetStartPoint(firstVerts[1], true);
    pTransition->SetEndPoint(secondVerts[1], true);
    if (bRightAngle)
        pTransition->SetNormal(bUp ? ptEnd - ptRange : ptRange - ptEnd);
    else
        pTransition->CalculateNormal();
    CDwgDatabaseUtil::PostToModelSpace(pTransition);

    const cad::Point3d ptH(ptEnd.x, ptEnd.y, dFormerZ);
    const cad::Point3d ptM(ptRange.x, ptRange.y, dFormerZ);
    // The remainder is drawn only if the run's old end lies beyond the second elbow. With that
    // elbow's outer vertex 500 from ptM and the end only 400 away, no piece is added.
    if (ptM.distanceTo(ptH) > ptM.distanceTo(secondVerts[0])) {
        auto* pRest = static_cast<OstrelBridge*>(pBridge->clone());
        pRest->SetStartPoint(ptH, true);
        pRest->SetEndPoint(secondVerts[0], true);
        CDwgDatabaseUtil::PostToModelSpace(pRest);
    }
    return true;
}
