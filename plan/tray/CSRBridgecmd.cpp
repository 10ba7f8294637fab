/*
 * Puts a reducer between runs of two selected groups wherever a pair has the same bottom
 * elevation. Execute opens both groups for write and keeps them open while AddReducer handles the
 * matching pairs, because each reducer also moves the facing ends of its two runs. Both groups are
 * closed again on the way out, also when only the first could be opened.
 */
#include "plan/tray/CSRBridgecmd.h"

#include "plan/tray/CBridgeLinkUtil.h"

#include "appcommon/CBridgeUtility.h"
#include "appcommon/CEntityUtility.h"

#include "common/drawing/CDwgDatabaseUtil.h"

#include "entities/tray/OstrelBridge.h"
#include "entities/tray/OstrelSRBridge.h"

#include "host/platform/CommandLineOutput.h"

#include <cmath>
#include <vector>

namespace {

// Not scaled: the reducer's catalogue length in drawing units.
constexpr double kReducerLength = 500.0;
constexpr double kReducerElevationTol = 1e-5;

// Moves the run's end that is the near point (start first) to the new
// point, elevation included.
void MoveReducerEnd(OstrelBridge* pBridge, const cad::Point3d& ptNear, const cad::Point3d& ptNew)
{
    // The near point was copied from one of the run's own ends, so a mismatch with the start means
    // it is the end.
    if (pBridge->GetStartPoint() == ptNear)
        pBridge->SetStartPoint(ptNew, true);
    else
        pBridge->SetEndPoint(ptNew, true);
}

// The group of ids opened for write, highest bottom elevation first.
bool OpenReducerGroup(const cad::ObjectIdArray& ids, std::vector<OstrelBridge*>& bridges)
{
    if (!CBridgeUtility::OpenBridges(ids, bridges, cad::OpenMode::forWrite))
        return false;
    CBridgeUtility::SortByElevationDescending(bridges);
    return true;
}

} // namespace

void CSRBridgecmd::Execute()
{
    cad::ObjectIdArray firstIds, secondIds;
    if (!CBridgeUtility::SelectBridgeIds(firstIds, L"\n选择第一组线槽:") ||
        !CBridgeUtility::SelectBridgeIds(secondIds, L"\n选择第二组线槽:")) {
        cad::printToCommandLine(L"\n取消.");
        return;
    }
    std::vector<OstrelBridge*> first, second;
    if (!OpenReducerGroup(firstIds, first))
        return;
    if (!OpenReducerGroup(secondIds, second)) {
        CBridgeUtility::CloseBridges(first);
        return;
    }
    // AddReducer reads the ends afresh for each pair, so a run with several partners enters the
    // next pair with its ends where the last one left them.
    for (OstrelBridge* pA : first)
        for (OstrelBridge* pB : second)
            if (std::fabs(pA->GetMinElevation() - pB->GetMinElevation()) < kReducerElevationTol)
                AddReducer(pA, pB);
    CBridgeUtility::CloseBridges(first);
    CBridgeUtility::CloseBridges(second);
}

void CSRBridgecmd::AddReducer(OstrelBridge* pBridgeA, OstrelBridge* pBridgeB)
{
    const std::vector<cad::Point3d> endsA{pBridgeA->GetStartPoint(), pBridgeA->GetEndPoint()};
    const std::vector<cad::Point3d> endsB{pBridgeB->GetStartPoint(), pBridgeB->GetEndPoint()};
    const std::vector<cad::Point3d> nearPair = CEntityUtility::GetNearestPointPair(endsA, endsB);
    const std::vector<cad::Point3d> farPair = CEntityUtility::GetFarthestPointPair(endsA, endsB);
    const cad::Point3d ptMid = CEntityUtility::GetMidPoint(nearPair[0], nearPair[1]);
    // The direction comes from the far ends, since the near ones may coincide and would then give
    // none.
    const cad::Vector2d v = CEntityUtility::GetVector2d(farPair[0], farPair[1]);

    // With A from 0 to 1000 and B from 1400 to 3000 the midpoint is 1200, so A now ends at 950 and
    // B starts at 1450. A gap shorter than 500 shortens the runs and a longer one lengthens them.
    const cad::Point3d ptNewA = CEntityUtility::GetPolarPoint(ptMid, (-v).angle(), kReducerLength / 2);
    const cad::Point3d ptNewB = CEntityUtility::GetPolarPoint(ptMid, v.angle(), kReducerLength / 2);
    MoveReducerEnd(pBridgeA, nearPair[0], ptNewA);
    MoveReducerEnd(pBridgeB, nearPair[1], ptNewB);

    // Equal widths count B as the wider. Start point, direction and the two widths must all follow
    // this one choice, or the reducer would taper the wrong way or lie outside the gap.
    const bool bAWider = pBridgeA->GetWidth() > pBridgeB->GetWidth();
    OstrelBridge* pWide = bAWider ? pBridgeA : pBridgeB;
    OstrelBridge* pNarrow = bAWider ? pBridgeB : pBridgeA;
    auto* pReducer = new OstrelSRBridge();
    pReducer->SetLength(kReducerLength);
    pReducer->SetStartPoint(bAWider ? ptNewA : ptNewB);
    pReducer->SetStartWidth(pWide->GetWidth());
    pReducer->SetEndWidth(pNarrow->GetWidth());
    pReducer->SetDirection(bAWider ? v : -v);
    pReducer->SetThickness(pWide->GetThickness());
    CDwgDatabaseUtil::PostToModelSpace(pReducer, CBridgeLinkUtil::GetBridgeLayerName().c_str());
}
