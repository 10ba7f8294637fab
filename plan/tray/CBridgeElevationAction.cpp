/*
 * Changes the height of selected runs: either whole runs are made level at a new elevation, or the
 * part of a run inside a picked rectangle is lifted or lowered between sloped pieces. RaiseBy and
 * MoveTo share one loop and differ in the offset they hand it. AdjustRange checks its values, asks
 * for runs and rectangle, and replaces each run it can adjust with five new ones.
 */
#include "plan/tray/CBridgeElevationAction.h"

#include "plan/tray/CBridgeLinkUtil.h"

#include "appcommon/CBridgeUtility.h"
#include "appcommon/CEntityUtility.h"

#include "common/base/CConvertUtil.h"
#include "common/base/CRefusalUtil.h"
#include "common/drawing/CDwgDatabaseUtil.h"

#include "entities/tray/OstrelBridge.h"

#include "host/geometry/LineSeg2d.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr double kMinAdjustHeight = 1e-4;
constexpr double kMinSlopeRadians = 0.01;
const wchar_t* const kElevationPrompt = L"选择桥架\n";

// Each selected run made level at its bottom elevation plus the offset
// that the runs give.
template <class Offset> void LevelSelectedRuns(Offset&& offsetOf)
{
    std::vector<OstrelBridge*> bridges;
    if (!CBridgeUtility::SelectBridgesForWrite(bridges, kElevationPrompt))
        return;
    // Taken once, before a run changes, because MoveTo measures the lowest run: runs at 3000 and
    // 3500 moved to 4 m get 1000 and end at 4000 and 4500.
    const double dOffset = offsetOf(bridges);
    for (OstrelBridge* pBridge : bridges)
        pBridge->SetConstElevation(pBridge->GetMinElevation() + dOffset);
    CBridgeUtility::CloseBridges(bridges);
}

// Where the plan segment crosses the rectangle's boundary, each point once.
std::vector<cad::Point2d> RangeCrossings(const cad::Point2d& ptS, const cad::Point2d& ptE, const cad::Point3d& ptA,
                                         const cad::Point3d& ptB)
{
    const double x0 = std::min(ptA.x, ptB.x), x1 = std::max(ptA.x, ptB.x);
    const double y0 = std::min(ptA.y, ptB.y), y1 = std::max(ptA.y, ptB.y);
    const cad::Point2d corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    const cad::LineSeg2d run(ptS, ptE);
    std::vector<cad::Point2d> crossings;
    for (int i = 0; i < 4; ++i) {
        cad::Point2d pt;
        if (!run.intersectWith(cad::LineSeg2d(corners[i], corners[(i + 1) % 4]), pt))
            continue;
        // A run through a corner meets two edges at one point, which must count once: along the
        // diagonal there are four hits but two crossings.
        if (std::none_of(crossings.begin(), crossings.end(), [&](const cad::Point2d& q) { return q == pt; }))
            crossings.push_back(pt);
    }
    return crossings;
}

cad::Point3d Raised(const cad::Point2d& pt, double dZ) { return {pt.x, pt.y, dZ}; }

// The run cut into five pieces lifting its middle; false when the range
// does not cross it twice or leaves no room for the slopes.
bool AdjustRunInRange(OstrelBridge* pBridge, const cad::Point3d& ptA, const cad::Point3d& ptB, double dHeight,
                      double dSlope, const std::wstring& strLayer)
{
    const cad::Point3d ptS = pBridge->GetStartPoint();
    const cad::Point3d ptE = pBridge->GetEndPoint();
    const std::vector<cad::Point2d> crossings = RangeCrossings(ptS.convert2d(), ptE.convert2d(), ptA, ptB);
    if (crossings.size() != 2)
        return false;
    // Orders the crossings along the run: ptH is the one nearer the start, ptL the one nearer the
    // end.
    const bool bSecondFarther = crossings[1].distanceTo(ptS.convert2d()) > crossings[0].distanceTo(ptS.convert2d());
    cad::Point3d ptH = Raised(bSecondFarther ? crossings[0] : crossings[1], ptS.z);
    cad::Point3d ptL = Raised(bSecondFarther ? crossings[1] : crossings[0], ptS.z);
    // Plan length of a sloped piece: a height of 500 takes 500 at 45 degrees and next to nothing
    // at 90. A lowering has both values negative, so the length stays positive.
    const double dRun = dHeight / std::tan(dSlope);
    if (dRun > ptS.distanceTo(ptH) || dRun > ptE.distanceTo(ptL))
        return false;
    const double dTowardsStart = CEntityUtility::GetAngle2d(ptE, ptS);
    cad::Point3d ptP1 = CEntityUtility::GetPolarPoint(ptH, dTowardsStart, dRun);
    cad::Point3d ptP2 = CEntityUtility::GetPolarPoint(ptL, dTowardsStart + std::numbers::pi, dRun);
    ptP1.z = ptS.z;
    ptP2.z = ptE.z;
    ptH.z = ptS.z + dHeight;
    ptL.z = ptE.z + dHeight;
    // For a level run from x 0 to 10000 at 3000, a range from 4000 to 6000 and a height of 500 at
    // 45 degrees, x is 0, 3500, 4000, 6000, 6500, 10000 and z is 3000, 3000, 3500, 3500, 3000,
    // 3000.
    const cad::Point3d chain[6] = {ptS, ptP1, ptH, ptL, ptP2, ptE};
    for (int i = 0; i < 5; ++i) {
        auto* pPiece = new OstrelBridge();
        *pPiece = *pBridge;
        pPiece->SetStartPoint(chain[i], true);
        pPiece->SetEndPoint(chain[i + 1], true);
        CDwgDatabaseUtil::PostToModelSpace(pPiece, strLayer.c_str());
    }
    // Erased after the pieces have been copied from it; it stays open for AdjustRange to close.
    pBridge->erase();
    return true;
}

} // namespace

CBridgeElevationAction::~CBridgeElevationAction() = default;

void CBridgeElevationAction::RaiseBy(double dMetres)
{
    LevelSelectedRuns([&](const std::vector<OstrelBridge*>&) { return dMetres * kMetresToUnits; });
}

void CBridgeElevationAction::MoveTo(double dMetres)
{
    LevelSelectedRuns([&](const std::vector<OstrelBridge*>& bridges) {
        return dMetres * kMetresToUnits - CBridgeUtility::GetLowestBridge(bridges)->GetMinElevation();
    });
}

bool CBridgeElevationAction::CheckAdjustValues(double dMetres, double dSlopeDegrees)
{
    // 0.5 degrees is 0.0087 radians and is refused, 1 degree is 0.0175 and passes; the lower bound
    // also keeps the tangent away from zero. The height may be negative, as its absolute value is
    // tested.
    const double dSlope = CConvertUtil::AngleToRadian(dSlopeDegrees);
    if (std::fabs(dMetres * kMetresToUnits) >= kMinAdjustHeight && dSlope >= kMinSlopeRadians &&
        dSlope <= std::numbers::pi / 2)
        return true;
    CRefusalUtil::Print(L"高度不能为零.  角度为大于0度小于等于90度.\n",
                        L"the elevation was not adjusted: the height is zero or the slope not within (0, 90] degrees");
    return false;
}

void CBridgeElevationAction::AdjustRange(double dMetres, double dSlopeDegrees)
{
    if (!CheckAdjustValues(dMetres, dSlopeDegrees))
        return;
    const double dHeight = dMetres * kMetresToUnits;
    double dSlope = CConvertUtil::AngleToRadian(dSlopeDegrees);
    if (dHeight < 0)
        dSlope = -dSlope;
    cad::ObjectIdArray ids;
    if (!CBridgeUtility::SelectBridgeIds(ids, kElevationPrompt))
        return;
    const std::wstring strLayer = CBridgeLinkUtil::GetBridgeLayerName();
    cad::Point3d ptA, ptB;
    if (!CEntityUtility::GetRectanglePoints(ptA, ptB, L"指定调高范围.\n"))
        return;
    // Opened after both prompts, so a cancelled selection or rectangle returns with no run left
    // open.
    std::vector<OstrelBridge*> bridges;
    CBridgeUtility::OpenBridges(ids, bridges, cad::OpenMode::forWrite);
    for (OstrelBridge* pBridge : bridges) {
        AdjustRunInRange(pBridge, ptA, ptB, dHeight, dSlope, strLayer);
        pBridge->close();
    }
}
