// New tray runs that join two runs, lead from a point onto a run or cut a
// run in two.
#include "appcommon/CBridgeUtility.h"

#include "appcommon/CLayerManager.h"

#include "common/drawing/CDwgDatabaseUtil.h"

#include "entities/tray/OstrelBridge.h"

#include "host/database/Database.h"
#include "host/database/entities/Polyline.h"
#include "host/geometry/Tol.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

namespace bridge_joining {

constexpr double kDirectionTol = 1e-5;
// Shorter runs are not worth drawing.
constexpr double kMinNewRunLength = 0.1;
// The run from a point onto a run meets it at 30 degrees, else 45, else 60.
constexpr double kLinkAngles[] = {std::numbers::pi / 6, std::numbers::pi / 4, std::numbers::pi / 3};
constexpr double kLinkRunInFactor = 1.5;
// A run is cut only where both pieces stay longer than twice its width.
constexpr double kSplitMarginInWidths = 2.0;
constexpr double kPairSpacing = 300.0;

bool SameWay(const cad::Vector3d& v1, const cad::Vector3d& v2)
{
    return v1.isCodirectionalTo(v2, cad::Tol(cad::Tol::global().equalPoint(), kDirectionTol));
}

cad::Vector3d Direction(const OstrelBridge* pBridge) { return pBridge->GetEndPoint() - pBridge->GetStartPoint(); }

// A copy of the run's fields between the points, not in any drawing.
std::unique_ptr<OstrelBridge> NewRunLike(const OstrelBridge& source, const cad::Point3d& ptStart,
                                         const cad::Point3d& ptEnd)
{
    auto pRun = std::make_unique<OstrelBridge>();
    *pRun = source;
    pRun->SetStartPoint(ptStart, true);
    pRun->SetEndPoint(ptEnd, true);
    return pRun;
}

// Into model space of the source's drawing (the working one for a run in
// none), on the layer configured for trays.
cad::ObjectId PostBeside(std::unique_ptr<OstrelBridge> pRun, const OstrelBridge& source)
{
    cad::Database* pDb = source.database() ? source.database() : cad::workingDatabase();
    const CLayerInfo layer = CLayerManager::GetInstance()->GetLayerInfo(L"桥架", true, pDb);
    return CDwgDatabaseUtil::PostToModelSpace(pRun.release(), layer.m_strLayerName.c_str(), pDb);
}

// The arm a run pointing that way belongs to: the first arm when its first
// run points that way, else the second; with the first arm empty, the
// second when its first run points that way; the first when both are empty.
CBridgeUtility::BridgeList& ArmFor(const cad::Vector3d& direction, CBridgeUtility::BridgeList& arm1,
                                   CBridgeUtility::BridgeList& arm2)
{
    if (!arm1.empty())
        return SameWay(direction, Direction(arm1.front())) ? arm1 : arm2;
    if (!arm2.empty() && SameWay(direction, Direction(arm2.front())))
        return arm2;
    return arm1;
}

CBridgeUtility::BridgeList& OtherArm(const CBridgeUtility::BridgeList& arm, CBridgeUtility::BridgeList& arm1,
                                     CBridgeUtility::BridgeList& arm2)
{
    return &arm == &arm1 ? arm2 : arm1;
}

// The point of the run nearest the point, found on its plan centre line and
// lifted to the run's own elevation there.
cad::Point3d NearestOnPlanRun(const OstrelBridge* pBridge, const cad::Point3d& pt)
{
    const std::unique_ptr<cad::Polyline> pCentre(pBridge->GetCenterPolyline());
    cad::Point3d nearest = pBridge->GetStartPoint();
    pCentre->getClosestPointTo(cad::Point3d(pt.x, pt.y, 0.0), nearest);
    nearest.z = pBridge->GetElevationAtPoint(nearest);
    return nearest;
}

// How far before the foot of the point the sloped run meets the run: the
// flattest angle the run's remaining length allows, else none.
double RunInLength(double dOffset, double dRemaining)
{
    for (double dAngle : kLinkAngles)
        if (const double dLength = kLinkRunInFactor * dOffset / std::tan(dAngle); dRemaining >= dLength)
            return dLength;
    return 0.0;
}

} // namespace bridge_joining

cad::ObjectId CBridgeUtility::CreateConnectingBridge(OstrelBridge* pBridge1, OstrelBridge* pBridge2)
{
    const OstrelBridge* pWidest = GetWidestBridge({pBridge1, pBridge2});
    if (!pWidest)
        return cad::ObjectId();
    const cad::Point3dArray ends = GetNearestEndPoints(pBridge1, pBridge2);
    auto pRun = bridge_joining::NewRunLike(*pWidest, ends[0], ends[1]);
    if (pRun->GetLength() <= bridge_joining::kMinNewRunLength)
        return cad::ObjectId();
    return bridge_joining::PostBeside(std::move(pRun), *pBridge1);
}

cad::ObjectId CBridgeUtility::LinkPointToBridge(OstrelBridge* pBridge, const cad::Point3d& pt)
{
    using namespace bridge_joining;
    const cad::Point3d ptStart = pBridge->GetStartPoint();
    const cad::Point3d ptEnd = pBridge->GetEndPoint();
    const cad::Vector3d along = ptEnd - ptStart;
    if (along.length() <= kMinNewRunLength)
        return cad::ObjectId();
    if (SameWay(along, ptEnd - pt)) {
        pBridge->SetStartPoint(pt, true);
        return cad::ObjectId();
    }
    const cad::Vector3d unit = along.normal();
    const cad::Point3d ptFoot = ptStart + unit * (pt - ptStart).dotProduct(unit);
    const cad::Point3d ptMeet = ptFoot + unit * RunInLength(ptFoot.distanceTo(pt), ptFoot.distanceTo(ptEnd));
    auto pRun = NewRunLike(*pBridge, pt, ptMeet);
    if (pRun->GetLength() <= kMinNewRunLength)
        return cad::ObjectId();
    // The run is shortened only once the link stands in the drawing.
    const cad::ObjectId linkId = PostBeside(std::move(pRun), *pBridge);
    if (!linkId.isNull())
        pBridge->SetStartPoint(ptMeet, true);
    return linkId;
}

bool CBridgeUtility::SplitBridgeAtPoint(OstrelBridge* pBridge, const cad::Point3d& pt, BridgeList& arm1,
                                        BridgeList& arm2)
{
    using namespace bridge_joining;
    const cad::Point3d ptCut = NearestOnPlanRun(pBridge, pt);
    const double dMargin = kSplitMarginInWidths * pBridge->GetWidth();
    // The far half goes into the drawing before the run is shortened, so a
    // half the drawing refuses leaves the run whole.
    const cad::ObjectId otherId =
        ptCut.distanceTo(pBridge->GetStartPoint()) > dMargin && ptCut.distanceTo(pBridge->GetEndPoint()) > dMargin
            ? PostBeside(NewRunLike(*pBridge, ptCut, pBridge->GetEndPoint()), *pBridge)
            : cad::ObjectId();
    if (otherId.isNull()) {
        const cad::Vector3d outwards = pBridge->GetCenterPoint() - ptCut;
        if (!SameWay(Direction(pBridge), outwards))
            pBridge->SwapStartAndEnd();
        ArmFor(outwards, arm1, arm2).push_back(pBridge);
        return false;
    }

    pBridge->SetEndPoint(ptCut, true);
    pBridge->SwapStartAndEnd();
    BridgeList& arm = ArmFor(Direction(pBridge), arm1, arm2);
    arm.push_back(pBridge);
    OstrelBridge* pOther = nullptr;
    if (cad::openObject(pOther, otherId, cad::OpenMode::forWrite) == cad::Status::ok)
        OtherArm(arm, arm1, arm2).push_back(pOther);
    return true;
}

void CBridgeUtility::ConnectBridgeLists(cad::ObjectIdArray ids1, cad::ObjectIdArray ids2)
{
    BridgeList bridges1, bridges2;
    OpenBridges(ids1, bridges1, cad::OpenMode::forWrite);
    OpenBridges(ids2, bridges2, cad::OpenMode::forWrite);
    SortByElevationDescending(bridges1);
    SortByElevationDescending(bridges2);
    for (std::size_t i = 0; i < std::min(bridges1.size(), bridges2.size()); ++i)
        ConnectBridgePair(bridges1[i], bridges2[i], bridge_joining::kPairSpacing);
    CloseBridges(bridges1);
    CloseBridges(bridges2);
}

bool CBridgeUtility::ConnectBridgePair(OstrelBridge* /*pBridge1*/, OstrelBridge* /*pBridge2*/, double /*dSpacing*/)
{
    return true;
}
