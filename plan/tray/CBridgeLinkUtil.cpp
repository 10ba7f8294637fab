/*
 * Joins tray runs with elbows, tees and crosses. Each maker opens its runs for write, finds the
 * plan point where the centre lines meet, orders the runs round it in the fitting's port order,
 * builds the fitting and moves the runs' near ends to its ports. Far ends are taken before a run
 * is moved, since the moves change what the runs report. Where one run passes through a tee or
 * cross, it keeps one side and a copy becomes the other. Opened runs are closed on the success and
 * the failure paths alike.
 */
#include "plan/tray/CBridgeLinkUtil.h"

#include "appcommon/CBridgeUtility.h"
#include "appcommon/CLayerManager.h"
#include "common/base/CRefusalUtil.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CDwgScaleUtil.h"
#include "common/geometry/CLineUtil.h"
#include "entities/tray/OstrelBridge.h"
#include "entities/tray/OstrelCross.h"
#include "entities/tray/OstrelElbow.h"
#include "entities/tray/OstrelTee.h"
#include "host/database/Database.h"
#include "host/geometry/Vector2d.h"
#include "host/platform/Format.h"
#include "plan/library/CElbowDbUtil.h"
#include "plan/tray/CBridgeOptions.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <optional>

namespace {

constexpr double kLinkAngleTol = 1e-5;
constexpr double kLinkPointTol = 1e-7;
constexpr double kLinkCollinearTol = 1e-5;
constexpr double kPi = std::numbers::pi;

cad::Vector2d PlanVector(const cad::Point3d& from, const cad::Point3d& to)
{
    return cad::Vector2d(to.x - from.x, to.y - from.y);
}

double PlanDistance(const cad::Point3d& a, const cad::Point3d& b) { return PlanVector(a, b).length(); }

// The one plan point the two centre lines share, each line unbounded when
// its flag says so; none for parallel or collinear lines and for segments
// that do not reach each other.
std::optional<cad::Point3d> MeetCentreLines(const OstrelBridge* pA, bool bExtendA, const OstrelBridge* pB,
                                            bool bExtendB)
{
    // Solves a0 + da * t = b0 + db * u by cross products. A from (0,0) to (10,0) and B from (4,-2)
    // to (4,6) give a denominator of 80, t = 32 / 80 = 0.4 and u = 20 / 80 = 0.25, so they meet at
    // (4,0). Parameters from 0 to 1 lie on the run itself, others on its extension.
    const cad::Point3d a0 = pA->GetStartPoint();
    const cad::Point3d b0 = pB->GetStartPoint();
    const cad::Vector2d da = PlanVector(a0, pA->GetEndPoint());
    const cad::Vector2d db = PlanVector(b0, pB->GetEndPoint());
    const double denominator = da.crossProduct(db);
    // Scaled by both lengths, the test is on the sine of the angle and does not depend on how long
    // the runs are; a run of no length gives no point either.
    if (std::abs(denominator) <= 1e-12 * da.length() * db.length() || denominator == 0.0)
        return std::nullopt;
    const cad::Vector2d w = PlanVector(a0, b0);
    const double t = w.crossProduct(db) / denominator;
    const double u = w.crossProduct(da) / denominator;
    constexpr double kParamTol = 1e-9;
    const auto inside = [](double p) { return p >= -kParamTol && p <= 1.0 + kParamTol; };
    if ((!bExtendA && !inside(t)) || (!bExtendB && !inside(u)))
        return std::nullopt;
    // The elevation is A's start elevation; B's plays no part.
    return cad::Point3d(a0.x + da.x * t, a0.y + da.y * t, a0.z);
}

// Callers read 1 as left of the line from-to, 0 as on it and -1 as right.
int SideOf(const cad::Point3d& from, const cad::Point3d& to, const cad::Point3d& pt)
{
    return CLineUtil::PtInLeftOfLine(from, to, pt, kLinkPointTol);
}

// Opens every run for write; none stays open unless all did.
bool OpenAllForWrite(const cad::ObjectIdArray& ids, std::vector<OstrelBridge*>& bridges)
{
    CBridgeUtility::OpenBridges(ids, bridges, cad::OpenMode::forWrite);
    // A shorter list means that a run could not be opened; those that were are closed at once, so
    // callers can return without closing any.
    if (bridges.size() == ids.size())
        return true;
    CBridgeUtility::CloseBridges(bridges);
    bridges.clear();
    return false;
}

void TakeDrawingOptions(OstrelLink* pLink, const OstrelBridge* pSource, const std::wstring& strSpec,
                        double dShowWidth)
{
    CBridgeOptions options;
    options.Load();
    pLink->SetDisplayStyle(static_cast<short>(options.CornerStyle));
    pLink->SetSpec(strSpec.c_str());
    if (dShowWidth > 0.0)
        pLink->SetShowWidth(dShowWidth);
    pLink->SetIsDrawCenterLine(pSource->GetIsDrawCenterLine());
    pLink->SetCenterLineWidth(pSource->GetCenterLineWidth());
    pLink->SetLineWidth(pSource->GetLineWidth());
}

// A copy of the run from one point to another, both with their elevations.
OstrelBridge* CopyBetween(const OstrelBridge* pBridge, const cad::Point3d& from, const cad::Point3d& to)
{
    // The caller owns the copy until it is posted to the database; the result is null when the
    // clone is no OstrelBridge.
    OstrelBridge* pCopy = OstrelBridge::cast(pBridge->clone());
    if (!pCopy)
        return nullptr;
    pCopy->SetStartPoint(from, true);
    pCopy->SetEndPoint(to, true);
    return pCopy;
}

// One arm of a tee or cross: the run keeps its far part up to the port
// (keep), or a copy of it runs from the port to the far point.
struct CLinkArmData {
    // Copied when the arms are ordered, so it still holds after another arm has moved an end of
    // the same run.
    cad::Point3d ptFar;
    OstrelBridge* pBridge = nullptr;
    bool bKeep = true;
};

void EraseOutId(cad::ObjectIdArray& outIds, const cad::ObjectId& id)
{
    outIds.erase(std::remove(outIds.begin(), outIds.end(), id), outIds.end());
}

cad::Point3d ClosestOnSegment(const cad::Point3d& a, const cad::Point3d& b, const cad::Point3d& p)
{
    const cad::Vector3d ab = b - a;
    const double length2 = ab.dotProduct(ab);
    if (length2 == 0.0)
        return a;
    // Clamped to the segment: on (0,0)-(10,0) the point (14,3) gives 1.4, cut to 1, which is the
    // end (10,0).
    const double t = std::clamp((p - a).dotProduct(ab) / length2, 0.0, 1.0);
    return a + ab * t;
}

// The last pair (in list order) of collinear runs, or {-1, -1}.
std::pair<int, int> LastCollinearPair(const std::vector<OstrelBridge*>& bridges)
{
    // Later pairs overwrite earlier ones: if runs 0 and 1 are collinear and runs 2 and 3 too, the
    // result is {2, 3}, and the four-run case tests the remaining two as the other pair.
    std::pair<int, int> found{-1, -1};
    for (size_t j = 0; j < bridges.size(); ++j)
        for (size_t k = j + 1; k < bridges.size(); ++k)
            if (CBridgeLinkUtil::IsCollinear(bridges[j], bridges[k]))
                found = {static_cast<int>(j), static_cast<int>(k)};
    return found;
}

bool OrderCrossArmsOfThree(const std::vector<OstrelBridge*>& bridges, std::vector<CLinkArmData>& arms,
                           cad::Point3d& centre)
{
    const auto [j, k] = LastCollinearPair(bridges);
    if (j < 0)
        return false;
    OstrelBridge* pP1 = bridges[j];
    OstrelBridge* pP2 = bridges[k];
    // The three indices add up to 3, so this is the run not in the pair: for (0, 2) it is run 1.
    OstrelBridge* pM = bridges[3 - j - k];
    // The pair is extended to reach the centre, but the third run has to reach it by itself, as it
    // supplies two opposite arms.
    const std::optional<cad::Point3d> meet = MeetCentreLines(pP1, true, pM, false);
    if (!meet) {
        CRefusalUtil::Print(L"\n没有在三个桥架之间找到唯一的交点, 根据给定的三个桥架无法创建四通.",
                            L"no cross was made: the three runs meet at no single point");
        return false;
    }
    centre = cad::Point3d(meet->x, meet->y, pP1->GetStartElevation());
    // After this both halves start at the through run, so their end points are the far ends read
    // below.
    CBridgeLinkUtil::OrientFromLine(pM->GetStartPoint(), pM->GetEndPoint(), pP1);
    CBridgeLinkUtil::OrientFromLine(pM->GetStartPoint(), pM->GetEndPoint(), pP2);
    arms.push_back({pM->GetEndPoint(), pM, true});
    // Arms go counter-clockwise from the end of pM, so the second is the half on its left. If pP2
    // is not on the left, pP1 takes that place. For pM going east the arms are east, north, west,
    // south.
    const bool p1First = SideOf(pM->GetStartPoint(), pM->GetEndPoint(), pP2->GetEndPoint()) < 1;
    OstrelBridge* pFirst = p1First ? pP1 : pP2;
    OstrelBridge* pThird = p1First ? pP2 : pP1;
    arms.push_back({pFirst->GetEndPoint(), pFirst, true});
    arms.push_back({pM->GetStartPoint(), pM, false});
    arms.push_back({pThird->GetEndPoint(), pThird, true});
    return true;
}

bool OrderCrossArmsOfFour(const std::vector<OstrelBridge*>& bridges, std::vector<CLinkArmData>& arms,
                          cad::Point3d& centre)
{
    const auto [m, n] = LastCollinearPair(bridges);
    std::vector<OstrelBridge*> others;
    for (int i = 0; i < 4; ++i)
        if (i != m && i != n)
            others.push_back(bridges[i]);
    // With no pair at all, others holds four runs and m is -1; the test stops there before it
    // compares two of them.
    if (m < 0 || !CBridgeLinkUtil::IsCollinear(others[0], others[1])) {
        CRefusalUtil::Print(L"\n四个桥架必须两两共线.", L"no cross was made: the four runs are not collinear in pairs");
        return false;
    }
    OstrelBridge* pQ1 = bridges[m];
    OstrelBridge* pQ2 = bridges[n];
    OstrelBridge* pR1 = others[0];
    OstrelBridge* pR2 = others[1];
    const std::optional<cad::Point3d> meet = MeetCentreLines(pQ1, true, pR1, true);
    if (!meet) {
        CRefusalUtil::Print(L"\n没有在四个桥架之间找到唯一的交点, 根据给定的四个桥架无法创建四通.",
                            L"no cross was made: the four runs meet at no single point");
        return false;
    }
    centre = cad::Point3d(meet->x, meet->y, pQ1->GetStartElevation());
    // All four are turned to start at the crossing, each pair by a run of the other pair. This
    // comes before the side test, which relies on pQ1 and pR1 pointing outwards.
    CBridgeLinkUtil::OrientFromLine(pR1->GetStartPoint(), pR1->GetEndPoint(), pQ1);
    CBridgeLinkUtil::OrientFromLine(pR1->GetStartPoint(), pR1->GetEndPoint(), pQ2);
    CBridgeLinkUtil::OrientFromLine(pQ1->GetStartPoint(), pQ1->GetEndPoint(), pR1);
    CBridgeLinkUtil::OrientFromLine(pQ1->GetStartPoint(), pQ1->GetEndPoint(), pR2);
    const bool r2First = SideOf(pQ1->GetStartPoint(), pQ1->GetEndPoint(), pR1->GetEndPoint()) < 1;
    OstrelBridge* pFirst = r2First ? pR2 : pR1;
    OstrelBridge* pThird = r2First ? pR1 : pR2;
    arms.push_back({pQ1->GetEndPoint(), pQ1, true});
    arms.push_back({pFirst->GetEndPoint(), pFirst, true});
    arms.push_back({pQ2->GetEndPoint(), pQ2, true});
    arms.push_back({pThird->GetEndPoint(), pThird, true});
    return true;
}

bool OrderCrossArmsOfTwo(const std::vector<OstrelBridge*>& bridges, std::vector<CLinkArmData>& arms,
                         cad::Point3d& centre)
{
    OstrelBridge* pA = bridges[0];
    OstrelBridge* pB = bridges[1];
    // Neither run is extended: they have to cross or touch, and each gives two arms, one kept by
    // the run and one for a copy.
    const std::optional<cad::Point3d> meet = MeetCentreLines(pA, false, pB, false);
    if (!meet)
        return false;
    centre = cad::Point3d(meet->x, meet->y, pA->GetStartElevation());
    // When pB ends on the right of pA, its start is taken as the left arm and comes second, which
    // keeps the counter-clockwise order.
    const bool bEndOnRight = SideOf(pA->GetStartPoint(), pA->GetEndPoint(), pB->GetEndPoint()) == -1;
    arms.push_back({pA->GetEndPoint(), pA, true});
    arms.push_back(bEndOnRight ? CLinkArmData{pB->GetStartPoint(), pB, false} : CLinkArmData{pB->GetEndPoint(), pB, true});
    arms.push_back({pA->GetStartPoint(), pA, false});
    arms.push_back(bEndOnRight ? CLinkArmData{pB->GetEndPoint(), pB, true} : CLinkArmData{pB->GetStartPoint(), pB, false});
    return true;
}

// Fits the runs of the arms to the cross's ports; the pieces of the first
// run go to outIds.
void FitCrossArms(const OstrelCross* pCross, const std::vector<CLinkArmData>& arms, double dMinLength,
                  cad::ObjectIdArray& outIds)
{
    const cad::Point3d centre = pCross->GetCenterPoint();
    for (int i = 0; i < 4; ++i) {
        const CLinkArmData& arm = arms[i];
        const cad::Point3d port = pCross->GetVert(i);
        // The angle at the port between the far end and the centre: near pi when the port lies
        // between them, as with centre 0, port 200 and far end 1000; near 0 when the far end is
        // inside the fitting, as at 150.
        const double alpha = PlanVector(port, arm.ptFar).angleTo(PlanVector(port, centre));
        if (arm.bKeep) {
            if (i == 0)
                outIds.push_back(arm.pBridge->objectId());
            arm.pBridge->MoveOtherVert(cad::Point2d(arm.ptFar.x, arm.ptFar.y), port);
            // A run left too short, or with its far end inside the fitting, goes, and its id is
            // taken back out of outIds.
            if (arm.pBridge->GetLength() < dMinLength || alpha < kPi / 2) {
                arm.pBridge->erase();
                EraseOutId(outIds, arm.pBridge->objectId());
            }
            continue;
        }
        if (alpha <= kPi / 2)
            continue;
        OstrelBridge* pCopy = CopyBetween(arm.pBridge, port, arm.ptFar);
        if (!pCopy)
            continue;
        if (pCopy->GetLength() <= dMinLength) {
            delete pCopy;
            continue;
        }
        const cad::ObjectId id = CDwgDatabaseUtil::PostToModelSpace(pCopy, nullptr, arm.pBridge->database());
        if (i == 2 && !id.isNull())
            outIds.push_back(id);
    }
}

constexpr wchar_t kElbowRunTooShort[] = L"\n桥架过短, 放不下弯通, 桥架保持不变.";

// Why the elbow cannot join the two runs, or nothing when it can. A turn
// sharper than the elbow's length allows puts its ports behind the corner,
// so both runs would reach past it and overlap; a run shorter than the
// elbow's leg would be turned round by its new end.
std::optional<std::wstring> ElbowMisfit(const OstrelElbow& elbow, const cad::Point3d& farA, int nPortA,
                                        const cad::Point3d& farB, int nPortB)
{
    const cad::Point3d centre = elbow.GetCenterPoint();
    const double reachA = PlanDistance(centre, farA);
    const double reachB = PlanDistance(centre, farB);
    // Guards the divisions below: a far end on the corner has no direction.
    if (reachA <= kLinkPointTol || reachB <= kLinkPointTol)
        return kElbowRunTooShort;
    // How far from the corner towards each far end the ports lie.
    const double portA = PlanVector(centre, elbow.GetVert(nPortA)).dotProduct(PlanVector(centre, farA)) / reachA;
    const double portB = PlanVector(centre, elbow.GetVert(nPortB)).dotProduct(PlanVector(centre, farB)) / reachB;
    if (portA <= kLinkPointTol || portB <= kLinkPointTol)
        return cad::format(L"\n桥架转角过急(两段夹角%.1f度), 弯通无法连接, 桥架保持不变.",
                           elbow.GetSweepAngle() * cad::kDegreesPerRadian);
    // A port at 300 on a run reaching 1000 from the corner fits; on one reaching 250 the run would
    // have to go backwards from its far end.
    if (portA >= reachA - kLinkPointTol || portB >= reachB - kLinkPointTol)
        return kElbowRunTooShort;
    return std::nullopt;
}

} // namespace

CBridgeLinkUtil::~CBridgeLinkUtil() = default;

bool CBridgeLinkUtil::GroupByElevation(const cad::ObjectIdArray& ids, std::vector<cad::ObjectIdArray>& groups)
{
    std::vector<double> elevations;
    for (const cad::ObjectId& id : ids) {
        OstrelBridge* pBridge = nullptr;
        if (cad::openObject(pBridge, id, cad::OpenMode::forRead) != cad::Status::ok)
            continue;
        const double elevation = pBridge->GetStartElevation();
        pBridge->close();
        // Each elevation is compared with the first of a group, so a group does not drift: 3000,
        // 3500, 3000 gives two groups, one of runs 0 and 2 and one of run 1. A run that cannot be
        // opened is in no group.
        const auto it = std::find_if(elevations.begin(), elevations.end(),
                                     [elevation](double e) { return std::abs(e - elevation) < kLinkAngleTol; });
        if (it == elevations.end()) {
            elevations.push_back(elevation);
            groups.push_back({id});
        } else {
            groups[it - elevations.begin()].push_back(id);
        }
    }
    return true;
}

bool CBridgeLinkUtil::CheckGroupSizes(const std::vector<cad::ObjectIdArray>& groups, int nMax)
{
    return std::all_of(groups.begin(), groups.end(), [nMax](const cad::ObjectIdArray& group) {
        return group.size() >= 2 && static_cast<int>(group.size()) <= nMax;
    });
}

int CBridgeLinkUtil::GetRelation(const OstrelBridge* pA, const OstrelBridge* pB)
{
    // The comparison is exact: a run with the least slope counts as not level.
    if (pA->GetStartElevation() != pA->GetEndElevation() || pB->GetStartElevation() != pB->GetEndElevation() ||
        pA->GetStartElevation() != pB->GetStartElevation())
        return kNotLevel;
    const cad::Vector3d dirA = pA->GetEndPoint() - pA->GetStartPoint();
    const cad::Vector3d dirB = pB->GetEndPoint() - pB->GetStartPoint();
    const double theta = dirA.angleTo(dirB);
    // The angle runs from 0 to pi, and near either limit the runs are parallel, whichever way they
    // were drawn.
    if (theta >= kLinkAngleTol && kPi - theta >= kLinkAngleTol)
        return std::abs(theta - kPi / 2) < kLinkAngleTol ? kPerpendicular : kOblique;
    const cad::Vector3d between = pB->GetStartPoint() - pA->GetStartPoint();
    // Equal start points give a vector with no direction, so they are settled before the angle is
    // taken.
    if (std::abs(between.x) <= kLinkPointTol && std::abs(between.y) <= kLinkPointTol &&
        std::abs(between.z) <= kLinkPointTol)
        return kCollinear;
    // With pA starting at (0,0) along x, a start of pB at (20,0) gives 0, collinear; one at (20,5)
    // gives 0.245, parallel.
    const double phi = between.angleTo(dirA);
    return phi > kLinkAngleTol && kPi - phi > kLinkAngleTol ? kParallel : kCollinear;
}

int CBridgeLinkUtil::GetBandPosition(const OstrelBridge* pP, const OstrelBridge* pQ)
{
    const cad::Point3dArray corners = pP->GetBoundaryPoints();
    const cad::Point3d start = pQ->GetStartPoint();
    const cad::Point3d end = pQ->GetEndPoint();
    // The sides 0-1 and 3-2 are taken in the same direction, so that their signs can be compared.
    // For a band from y -50 to 50, a run from 200 to 800 is outside, one from -300 to 800 goes
    // through and one from 0 to 800 is in the band. An end exactly on a side gives 0, which leads
    // to in the band.
    const int s1 = SideOf(corners[0], corners[1], start);
    const int s2 = SideOf(corners[0], corners[1], end);
    const int s3 = SideOf(corners[3], corners[2], start);
    const int s4 = SideOf(corners[3], corners[2], end);
    if (s1 * s2 > 0 && s3 * s4 > 0 && s3 == s1)
        return kOutsideBand;
    if (s1 * s2 < 0 && s3 * s4 < 0)
        return kThroughBand;
    return kInBand;
}

cad::Point3d CBridgeLinkUtil::GetFarEnd(const OstrelBridge* pBridge, const cad::Point3d& pt)
{
    return pBridge->GetEndPoint().distanceTo(pt) > pBridge->GetStartPoint().distanceTo(pt) ? pBridge->GetEndPoint()
                                                                                          : pBridge->GetStartPoint();
}

cad::Vector2d CBridgeLinkUtil::GetVectorToFarEnd(const OstrelBridge* pBridge, const cad::Point3d& pt, bool& bAtStart)
{
    const cad::Point3d start = pBridge->GetStartPoint();
    const cad::Point3d end = pBridge->GetEndPoint();
    bAtStart = PlanDistance(pt, end) <= PlanDistance(pt, start);
    return PlanVector(pt, bAtStart ? start : end);
}

bool CBridgeLinkUtil::TrimToPoint(OstrelBridge* pBridge, const cad::Point3d& pt, bool bAtEnd)
{
    const cad::Point3d kept = bAtEnd ? pBridge->GetStartPoint() : pBridge->GetEndPoint();
    const cad::Point3d moved = bAtEnd ? pBridge->GetEndPoint() : pBridge->GetStartPoint();
    const cad::Vector2d toPoint = PlanVector(kept, pt);
    // A point behind the kept end turns the run round; one on it leaves no
    // run at all.
    if (toPoint.length() <= kLinkPointTol || kPi - toPoint.angleTo(PlanVector(kept, moved)) <= kLinkAngleTol) {
        // The run stays open after the erase, so the caller still has to close it.
        pBridge->erase();
        return false;
    }
    if (bAtEnd)
        pBridge->SetEndPoint(pt, false);
    else
        pBridge->SetStartPoint(pt, false);
    return true;
}

bool CBridgeLinkUtil::IsCollinear(const OstrelBridge* pA, const OstrelBridge* pB)
{
    // pA sets the line and both ends of pB are tested against it, so gaps and overlaps between the
    // runs do not matter.
    const cad::Point3d a0 = pA->GetStartPoint();
    const cad::Point3d a1 = pA->GetEndPoint();
    return CLineUtil::PtInLeftOfLine(a0, a1, pB->GetStartPoint(), kLinkCollinearTol) == 0 &&
           CLineUtil::PtInLeftOfLine(a0, a1, pB->GetEndPoint(), kLinkCollinearTol) == 0;
}

void CBridgeLinkUtil::OrientFromLine(const cad::Point3d& lineStart, const cad::Point3d& lineEnd,
                                     OstrelBridge* pBridge)
{
    const cad::Point3d start = pBridge->GetStartPoint();
    const cad::Point3d end = pBridge->GetEndPoint();
    // The nearer end becomes the start; equal distances change nothing. Both points were read
    // beforehand, as the first set would otherwise spoil the second.
    if (end.distanceTo(ClosestOnSegment(lineStart, lineEnd, end)) <
        start.distanceTo(ClosestOnSegment(lineStart, lineEnd, start))) {
        pBridge->SetStartPoint(end, true);
        pBridge->SetEndPoint(start, true);
    }
}

bool CBridgeLinkUtil::AddElbows(const cad::ObjectIdArray& ids, const wchar_t* szLayerName, double dShowWidth)
{
    std::vector<cad::ObjectIdArray> groups;
    GroupByElevation(ids, groups);
    if (!CheckGroupSizes(groups, 2)) {
        CRefusalUtil::ShowBox(L"桥架个数不匹配，无法生成弯通",
                              L"no elbow was made: an elevation of the selection holds not two runs");
        return false;
    }
    bool bAllBuilt = true;
    // Each elevation is joined on its own: one that fails leaves its two runs unmoved and makes
    // the result false, while the others are still tried.
    for (const cad::ObjectIdArray& group : groups) {
        std::vector<OstrelBridge*> pair;
        if (!OpenAllForWrite(group, pair)) {
            bAllBuilt = false;
            continue;
        }
        OstrelBridge* pA = pair[0];
        OstrelBridge* pB = pair[1];
        const int relation = GetRelation(pA, pB);
        // Both lines are extended, so runs that stop short of the corner or pass it still meet.
        const std::optional<cad::Point3d> meet =
            relation == kPerpendicular || relation == kOblique ? MeetCentreLines(pA, true, pB, true) : std::nullopt;
        if (!meet) {
            bAllBuilt = false;
            CBridgeUtility::CloseBridges(pair);
            continue;
        }
        const cad::Point3d centre(meet->x, meet->y, pA->GetStartElevation());
        const auto farEnd = [&centre](const OstrelBridge* pBridge) {
            return PlanDistance(pBridge->GetStartPoint(), centre) > PlanDistance(pBridge->GetEndPoint(), centre)
                       ? pBridge->GetStartPoint()
                       : pBridge->GetEndPoint();
        };
        const cad::Point3d farA = farEnd(pA);
        const cad::Point3d farB = farEnd(pB);
        const cad::Vector2d vA = PlanVector(centre, farA);
        const cad::Vector2d vB = PlanVector(centre, farB);
        // The elbow sweeps counter-clockwise from its start angle, so it starts at the run that
        // has the other on its left. With A to the east and B to the north it starts at 0, sweeps
        // 90 degrees and has A at port 0. With B to the south it starts at B's angle of 270
        // degrees and has A at port 1.
        const bool bBFirst = SideOf(centre, farA, farB) == -1;
        const double dStartAngle = bBFirst ? vB.angle() : vA.angle();
        const double dWidth = std::max(pA->GetWidth(), pB->GetWidth());
        const double dThickness = std::max(pA->GetThickness(), pB->GetThickness());
        int nLength = 0;
        // Without a catalog length twice the width serves: 400 for a width of 200.
        if (!CElbowDbUtil::GetElbowLength(kElbowLevel, static_cast<int>(dWidth), static_cast<int>(dThickness),
                                          nLength))
            nLength = static_cast<int>(2 * dWidth);
        // Held by the pointer until it is posted, so the early continue for a misfit frees it.
        auto pElbow = std::make_unique<OstrelElbow>(centre, nLength, dWidth, dThickness, kElbowLevel, dStartAngle,
                                                    vA.angleTo(vB));
        TakeDrawingOptions(pElbow.get(), pA, pA->GetSpec(), dShowWidth);
        const int nPortA = bBFirst ? 1 : 0;
        const int nPortB = bBFirst ? 0 : 1;
        if (const std::optional<std::wstring> misfit = ElbowMisfit(*pElbow, farA, nPortA, farB, nPortB)) {
            CRefusalUtil::Print(*misfit, L"no elbow was made: a run is too short for it, or they turn too sharply");
            bAllBuilt = false;
            CBridgeUtility::CloseBridges(pair);
            continue;
        }
        pA->MoveOtherVert(cad::Point2d(farA.x, farA.y), pElbow->GetVert(nPortA));
        pB->MoveOtherVert(cad::Point2d(farB.x, farB.y), pElbow->GetVert(nPortB));
        CDwgDatabaseUtil::PostToModelSpace(pElbow.release(), szLayerName, pA->database());
        CBridgeUtility::CloseBridges(pair);
    }
    return bAllBuilt;
}

int CBridgeLinkUtil::FindTeeBranch(const std::vector<OstrelBridge*>& bridges, std::wstring& strMessage)
{
    strMessage = L"无法添加三通";
    if (bridges.size() == 2) {
        if (GetRelation(bridges[0], bridges[1]) != kPerpendicular) {
            strMessage = L"无法添加三通，两段桥架不互相垂直!";
            return -1;
        }
        // Run 1 is tried as the branch first, so it wins where either would do; run 0 is
        // considered just when that test fails.
        const int p = GetBandPosition(bridges[0], bridges[1]);
        const int q = GetBandPosition(bridges[1], bridges[0]);
        if (p >= 0 && q != kOutsideBand)
            return 1;
        return q < 0 || p == kOutsideBand ? -1 : 0;
    }
    if (bridges.size() != 3)
        return -1;
    // Each run in turn is tried as the one perpendicular to two collinear others. The first one
    // found decides: a negative band position for either of the others means no tee.
    for (int i = 0; i < 3; ++i) {
        OstrelBridge* pI = bridges[i];
        OstrelBridge* pJ = bridges[(i + 1) % 3];
        OstrelBridge* pK = bridges[(i + 2) % 3];
        if (GetRelation(pI, pJ) == kPerpendicular && GetRelation(pI, pK) == kPerpendicular &&
            GetRelation(pJ, pK) == kCollinear)
            return GetBandPosition(pI, pJ) < 0 || GetBandPosition(pI, pK) < 0 ? -1 : i;
    }
    return -1;
}

bool CBridgeLinkUtil::AddTee(const cad::ObjectIdArray& ids, cad::ObjectIdArray& outIds, const wchar_t* szLayerName,
                             double dShowWidth)
{
    const int n = static_cast<int>(ids.size());
    std::vector<OstrelBridge*> bridges;
    if ((n != 2 && n != 3) || !OpenAllForWrite(ids, bridges))
        return false;
    const std::wstring strSpec = bridges.back()->GetSpec();
    std::wstring strMessage;
    const int b = FindTeeBranch(bridges, strMessage);
    std::optional<cad::Point3d> meet;
    if (b >= 0)
        meet = MeetCentreLines(bridges[b], true, bridges[(b + 1) % n], true);
    if (!meet) {
        CRefusalUtil::Print(L"\n" + strMessage, L"no tee was made: the runs give no branch meeting the others");
        CBridgeUtility::CloseBridges(bridges);
        return false;
    }
    // With two runs the one through run serves both sides of the branch.
    int j = (b + 1) % n;
    int k = n == 2 ? j : (b + 2) % n;
    const cad::Point3d centre(meet->x, meet->y, bridges[0]->GetEndElevation());
    const cad::Point3d ptBranch = GetFarEnd(bridges[b], centre);
    // A single through run has its two ends as arms; of two runs each gives its far end.
    cad::Point3d r1 = n == 2 ? bridges[j]->GetStartPoint() : GetFarEnd(bridges[j], centre);
    cad::Point3d r2 = n == 2 ? bridges[j]->GetEndPoint() : GetFarEnd(bridges[k], centre);
    // Puts r1 on the left of the way from branch to centre. With the branch in the south r1 is
    // west and r2 east, so the arms go counter-clockwise as west, south, east.
    if (SideOf(ptBranch, centre, r1) < SideOf(ptBranch, centre, r2)) {
        std::swap(r1, r2);
        std::swap(j, k);
    }
    const CLinkArmData arms[3] = {{r1, bridges[j], true}, {ptBranch, bridges[b], true}, {r2, bridges[k], n == 3}};
    double dWidth = 0.0;
    double dThickness = 0.0;
    for (const OstrelBridge* pBridge : bridges) {
        dWidth = std::max(dWidth, pBridge->GetWidth());
        dThickness = std::max(dThickness, pBridge->GetThickness());
    }
    // Sized by the widest and the thickest of the runs: a width of 200 gives 600 and 400.
    auto* pTee = new OstrelTee(centre, 3 * dWidth, 2 * dWidth, dWidth, dThickness, kTeeLevel,
                               PlanVector(centre, r1).angle());
    TakeDrawingOptions(pTee, bridges[0], strSpec, dShowWidth);
    outIds.clear();
    for (int i = 0; i < 3; ++i) {
        const CLinkArmData& arm = arms[i];
        const cad::Point3d port = pTee->GetVert(i);
        if (arm.bKeep) {
            arm.pBridge->MoveOtherVert(cad::Point2d(arm.ptFar.x, arm.ptFar.y), port);
            // What outIds gets depends on the branch: if it is run 0, that run alone; if it is run
            // 1, the pieces along the through line, a copy included; with run 2 the list stays
            // empty.
            if ((b == 0 && i == 1) || (b == 1 && i != 1))
                outIds.push_back(arm.pBridge->objectId());
            continue;
        }
        // Reached just with two runs: the through run now stops at the first port, and this copy
        // carries on from the third to the other old end.
        const cad::ObjectId id = CDwgDatabaseUtil::PostToModelSpace(CopyBetween(arm.pBridge, port, r2), nullptr,
                                                                    arm.pBridge->database());
        if (b == 1 && !id.isNull())
            outIds.push_back(id);
    }
    CDwgDatabaseUtil::PostToModelSpace(pTee, szLayerName, bridges[0]->database());
    CBridgeUtility::CloseBridges(bridges);
    return true;
}

bool CBridgeLinkUtil::AddCross(const cad::ObjectIdArray& ids, cad::ObjectIdArray& outIds, const wchar_t* szLayerName,
                               double dShowWidth)
{
    std::vector<OstrelBridge*> bridges;
    if (ids.size() < 2 || ids.size() > 4 || !OpenAllForWrite(ids, bridges))
        return false;
    const std::wstring strSpec = bridges.back()->GetSpec();
    std::vector<CLinkArmData> arms;
    cad::Point3d centre;
    bool bOrdered = false;
    switch (bridges.size()) {
    case 2: bOrdered = OrderCrossArmsOfTwo(bridges, arms, centre); break;
    case 3: bOrdered = OrderCrossArmsOfThree(bridges, arms, centre); break;
    default: bOrdered = OrderCrossArmsOfFour(bridges, arms, centre); break;
    }
    if (!bOrdered) {
        CBridgeUtility::CloseBridges(bridges);
        return false;
    }
    // Without a usable scale 1 is taken, as the shortest length kept below is 1.0 / nScale: 0.01
    // at a scale of 100.
    int nScale = 1;
    if (!CDwgScaleUtil::GetCurDwgInfoScale(nScale) || nScale <= 0)
        nScale = 1;
    const OstrelBridge* pFirst = bridges[0];
    // Width and thickness are those of the first run. The angle turns port 0 towards the first
    // arm, which FitCrossArms relies on when it pairs ports and arms by index.
    auto* pCross = new OstrelCross(centre, 2 * pFirst->GetWidth(), pFirst->GetWidth(), pFirst->GetThickness(),
                                   PlanVector(centre, arms[0].ptFar).angle());
    TakeDrawingOptions(pCross, pFirst, strSpec, dShowWidth);
    outIds.clear();
    FitCrossArms(pCross, arms, 1.0 / nScale, outIds);
    CDwgDatabaseUtil::PostToModelSpace(pCross, szLayerName, pFirst->database());
    CBridgeUtility::CloseBridges(bridges);
    return true;
}

std::wstring CBridgeLinkUtil::GetBridgeLayerName()
{
    return CLayerManager::GetInstance()->GetLayerInfo(L"桥架", true, cad::workingDatabase()).m_strLayerName;
}
