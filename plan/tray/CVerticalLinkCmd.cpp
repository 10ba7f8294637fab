/*
 * Joins two runs on one line at different heights by an upright run with a fitting at each end.
 * Execute checks the input, sorts the runs into upper and lower and moves the picked point onto
 * the upper one's line. GetLinkCase then finds whether each run ends at that point or passes it,
 * which selects one of five builders. A builder only fills a LinkPlan; BuildLink makes the
 * fittings, adjusts the runs and posts the new entities. Sides and facings are all measured
 * against the upper run's angle.
 */
#include "plan/tray/CVerticalLinkCmd.h"

#include "plan/tray/CTrayDrawingScale.h"

#include "appcommon/CEntityUtility.h"

#include "common/base/CRefusalUtil.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CGetPointUtil.h"
#include "common/drawing/CSelectUtil.h"
#include "common/geometry/CLineUtil.h"

#include "entities/tray/OstrelBridge.h"
#include "entities/tray/OstrelElbow.h"
#include "entities/tray/OstrelTee.h"

#include "host/database/ObjectGuard.h"
#include "host/geometry/Line3d.h"

#include <algorithm>
#include <numbers>

namespace {

constexpr double kLinkPi = std::numbers::pi;
constexpr double kVerticalCollinearTol = 1e-5;
constexpr double kVerticalSideTol = 1e-4;
constexpr double kVerticalCutHalfLength = 10.0;
const wchar_t* const kVerticalTooLowTrunking = L"\n两层线槽的高度太小, 无法添加需要的连接部件.";
const wchar_t* const kVerticalTooLowTray = L"\n两层桥架的高度太小, 无法添加需要的连接部件.";

// A side is 1, 0 or -1, so the product is -1 only when the two ends lie on opposite sides. An end
// right at the link gives 0, and the run then counts as ending there, not as passing.
bool IsOneSided(const CVerticalLinkCmd::SidePair& sides) { return sides.first * sides.second != -1; }

// The start decides unless it lies on the cut itself, when the end does; a run with both ends on
// the cut counts as behind. Side 1 is the side the upper run comes from.
bool LiesBehind(const CVerticalLinkCmd::SidePair& sides)
{
    if (sides.first != 0)
        return sides.first == 1;
    return sides.second == 0 || sides.second == 1;
}

double LinkRunAngle(const OstrelBridge* pBridge)
{
    return CEntityUtility::GetAngle2d(pBridge->GetStartPoint(), pBridge->GetEndPoint());
}

cad::Point3d AtElevation(const cad::Point3d& pt, double dZ) { return {pt.x, pt.y, dZ}; }

// The angle, turned half a turn when the run lies behind the link.
double FacingAngle(double dAngle, const CVerticalLinkCmd::SidePair& sides)
{
    return LiesBehind(sides) ? dAngle + kLinkPi : dAngle;
}

// Where one run ends at the link and the other passes it: the elbow faces
// the ending run's way, the tee stands half a thickness the other way from
// the link point; the passing run splits the first way when its start lies
// on the ending run's side.
struct EndAndPass {
    double dFacing;
    cad::Point3d ptTee;
    int nFirstWaySide;
};

// For an ending run behind the link, with angle 0 and thickness 100, the facing is pi, the tee
// stands 50 ahead of the link point and the first-way side is 1.
EndAndPass EndAndPassAt(const cad::Point3d& ptLink, double dAngle, const CVerticalLinkCmd::SidePair& endingSides,
                        double dThickness)
{
    const double dFacing = FacingAngle(dAngle, endingSides);
    return {dFacing, CEntityUtility::GetPolarPoint(ptLink, dFacing + kLinkPi, dThickness / 2),
            LiesBehind(endingSides) ? 1 : -1};
}

// One fitting of a link: an elbow where its run ends, a tee where it passes
// (split the first way: the run's end to branch end 2, the copy's start to
// branch end 0).
struct VerticalLinkEnd {
    bool bTee = false;
    int nType = 0;
    cad::Point3d ptCenter;
    double dAngle = 0;
    const wchar_t* szSuffix = L"";
    bool bFirstWay = false;
};

} // namespace

// Defined here because it holds VerticalLinkEnd, which is local to this source; the class only
// passes it by reference.
struct CVerticalLinkCmd::LinkPlan {
    VerticalLinkEnd upper;
    VerticalLinkEnd lower;
    const wchar_t* szTooLow = kVerticalTooLowTray;
};

namespace {

// The doubled sizes follow the width, 400 for a width of 200. The spec is the code with the
// fitting's suffix, so "C" and "-02C" give "C-02C". The caller has to post or delete the result.
OstrelLink* NewLinkFitting(const VerticalLinkEnd& end, double dWidth, double dThickness, const std::wstring& strCode)
{
    OstrelLink* pLink = nullptr;
    if (end.bTee)
        pLink = new OstrelTee(end.ptCenter, 2 * dWidth, 2 * dWidth, dWidth, dThickness,
                              static_cast<TeeType>(end.nType), end.dAngle);
    else
        pLink = new OstrelElbow(end.ptCenter, 2 * dWidth, dWidth, dThickness, static_cast<ElbowType>(end.nType),
                                end.dAngle, kLinkPi / 2);
    pLink->SetSpec((strCode + end.szSuffix).c_str());
    return pLink;
}

// Fits the run to its fitting: an end moved onto the elbow, or the run
// split at the tee; the copy of a split run is returned (null otherwise).
OstrelBridge* FitRunToLink(OstrelBridge* pBridge, const VerticalLinkEnd& end, const OstrelLink* pLink,
                           const cad::Point3d& ptLink)
{
    if (!end.bTee) {
        pBridge->MoveClosestVert(ptLink.convert2d(), pLink->GetVert(0));
        return nullptr;
    }
    // The copy must be taken before the run is cut, because it supplies the old end point. A run
    // from 0 to 200 split the first way then reaches from 0 to branch end 2, and its copy from
    // branch end 0 to 200.
    auto* pCopy = static_cast<OstrelBridge*>(pBridge->clone());
    pBridge->SetEndPoint(pLink->GetVert(end.bFirstWay ? 2 : 0), false);
    pCopy->SetStartPoint(pLink->GetVert(end.bFirstWay ? 0 : 2), false);
    return pCopy;
}

// Upright between the fittings: across an elbow's horizontal leg, or along
// the upper tee's through run.
cad::Vector3d VerticalRunNormal(const OstrelLink* pUpper, bool bUpperTee, const OstrelLink* pLower, bool bLowerTee)
{
    // An upright run has no direction in plan, so the way its width faces has to be given. An
    // elbow settles it, the upper one before the lower; only with two tees is the upper tee used.
    if (!bUpperTee)
        return pUpper->GetCenterPoint() - pUpper->GetVert(0);
    if (!bLowerTee)
        return pLower->GetCenterPoint() - pLower->GetVert(0);
    return pUpper->GetVert(0) - pUpper->GetCenterPoint();
}

} // namespace

CVerticalLinkCmd::CVerticalLinkCmd() : m_strCode(L"C") {}

void CVerticalLinkCmd::Execute()
{
    int nScale = 1;
    if (!CTrayDrawingScale::Require(nScale))
        return;
    cad::ObjectIdArray ids;
    if (!CSelectUtil::PromptSelectEnts(L"\n选择两条标高不同的线槽:", ids, OstrelBridge::desc()))
        return;
    if (ids.size() != 2) {
        CRefusalUtil::Print(L"\n必须选择两个线槽.", L"no vertical link was made: the selection holds not two runs");
        return;
    }
    if (!IsCollinear(ids[0], ids[1])) {
        CRefusalUtil::Print(L"\n选择的两个线槽必须共线.", L"no vertical link was made: the two runs are not collinear");
        return;
    }
    cad::Point3d ptPicked;
    if (!CGetPointUtil::GetPoint(L"\n指定添加垂直连接的位置:", ptPicked))
        return;
    // Opened for write only after the last prompt; the read guards in IsCollinear ended with that
    // call.
    cad::ObjectGuard<OstrelBridge> first(ids[0], cad::OpenMode::forWrite);
    cad::ObjectGuard<OstrelBridge> second(ids[1], cad::OpenMode::forWrite);
    if (first.openStatus() != cad::Status::ok || second.openStatus() != cad::Status::ok)
        return;
    // Only the start elevations are compared, so each run is taken as level. When they are equal
    // the first run counts as the upper.
    const bool bSecondUpper = second->GetStartElevation() > first->GetStartElevation();
    OstrelBridge* pUpper = bSecondUpper ? second.object() : first.object();
    OstrelBridge* pLower = bSecondUpper ? first.object() : second.object();
    // The pick is moved onto the line through the upper run's ends, so a point beside the run will
    // do.
    const cad::Point3d ptLink = cad::Line3d(pUpper->GetStartPoint(), pUpper->GetEndPoint()).closestPointTo(ptPicked);
    const double dAngle = LinkRunAngle(pUpper);
    // Both fittings and the upright run share one size, the larger of the two runs': widths 200
    // and 300 give 300.
    const double dWidth = std::max(pUpper->GetWidth(), pLower->GetWidth());
    const double dThickness = std::max(pUpper->GetThickness(), pLower->GetThickness());
    SidePair upperSides, lowerSides;
    const int nCase = GetLinkCase(pUpper, pLower, ptLink, upperSides, lowerSides);
    using Builder = void (CVerticalLinkCmd::*)(const cad::Point3d&, OstrelBridge*, OstrelBridge*, double, double,
                                               double, const SidePair&, const SidePair&, int) const;
    // In the order of GetLinkCase's results, 1 to 5. The table is indexed without a check, so a
    // change to the numbering has to be made in both places.
    static const Builder builders[] = {&CVerticalLinkCmd::LinkEndsSameSide, &CVerticalLinkCmd::LinkEndsOppositeSides,
                                       &CVerticalLinkCmd::LinkRunsThrough, &CVerticalLinkCmd::LinkUpperEndLowerRun,
                                       &CVerticalLinkCmd::LinkUpperRunLowerEnd};
    (this->*builders[nCase - 1])(ptLink, pUpper, pLower, dWidth, dThickness, dAngle, upperSides, lowerSides, nScale);
}

// Both ends of the second run must give side 0 against the line of the first. A run that cannot be
// opened also gives false, so Execute answers it with the same refusal.
bool CVerticalLinkCmd::IsCollinear(const cad::ObjectId& firstId, const cad::ObjectId& secondId)
{
    cad::ObjectGuard<OstrelBridge> first(firstId, cad::OpenMode::forRead);
    cad::ObjectGuard<OstrelBridge> second(secondId, cad::OpenMode::forRead);
    if (first.openStatus() != cad::Status::ok || second.openStatus() != cad::Status::ok)
        return false;
    const cad::Point3d ptA = first->GetStartPoint();
    const cad::Point3d ptB = first->GetEndPoint();
    return CLineUtil::PtInLeftOfLine(ptA, ptB, second->GetStartPoint(), kVerticalCollinearTol) == 0 &&
           CLineUtil::PtInLeftOfLine(ptA, ptB, second->GetEndPoint(), kVerticalCollinearTol) == 0;
}

int CVerticalLinkCmd::GetLinkCase(const OstrelBridge* pUpper, const OstrelBridge* pLower, const cad::Point3d& ptLink,
                                  SidePair& upperSides, SidePair& lowerSides)
{
    const double dAngle = LinkRunAngle(pUpper);
    const cad::Point3d ptCutStart = CEntityUtility::GetPolarPoint(ptLink, dAngle - kLinkPi / 2, kVerticalCutHalfLength);
    const cad::Point3d ptCutEnd = CEntityUtility::GetPolarPoint(ptLink, dAngle + kLinkPi / 2, kVerticalCutHalfLength);
    const auto side = [&](const cad::Point3d& pt) {
        return CLineUtil::PtInLeftOfLine(ptCutStart, ptCutEnd, pt, kVerticalSideTol);
    };
    upperSides = {side(pUpper->GetStartPoint()), side(pUpper->GetEndPoint())};
    lowerSides = {side(pLower->GetStartPoint()), side(pLower->GetEndPoint())};
    // With an upper run from 0 to 100 and the link at 100 the upper sides are 1 and 0, so it ends
    // there. A lower run from 0 to 100 then gives case 1, one from 100 to 200 has sides 0 and -1
    // and gives case 2, and one from 0 to 200 has 1 and -1 and gives case 4.
    if (!IsOneSided(upperSides))
        return IsOneSided(lowerSides) ? 5 : 3;
    if (IsOneSided(lowerSides))
        return LiesBehind(upperSides) == LiesBehind(lowerSides) ? 1 : 2;
    return 4;
}

void CVerticalLinkCmd::LinkEndsSameSide(const cad::Point3d& ptLink, OstrelBridge* pUpper, OstrelBridge* pLower,
                                        double dWidth, double dThickness, double dAngle, const SidePair& upperSides,
                                        const SidePair& lowerSides, int nScale) const
{
    LinkPlan plan;
    // Both runs leave the link the same way, so the two elbows get the same facing: pi for runs
    // behind the link at angle 0.
    plan.upper = {false, kElbowUpper, AtElevation(ptLink, pUpper->GetStartElevation()),
                  FacingAngle(dAngle, upperSides), L"-02C", false};
    plan.lower = {false, kElbowLowerOuter, AtElevation(ptLink, pLower->GetStartElevation()),
                  FacingAngle(dAngle, lowerSides), L"-02EE", false};
    // Replaces the tray wording that LinkPlan carries by default; the other four builders keep it.
    plan.szTooLow = kVerticalTooLowTrunking;
    BuildLink(plan, pUpper, pLower, dWidth, dThickness, nScale);
}

void CVerticalLinkCmd::LinkEndsOppositeSides(const cad::Point3d& ptLink, OstrelBridge* pUpper, OstrelBridge* pLower,
                                             double dWidth, double dThickness, double dAngle,
                                             const SidePair& upperSides, const SidePair& lowerSides, int nScale) const
{
    LinkPlan plan;
    plan.upper = {false, kElbowUpper, AtElevation(ptLink, pUpper->GetStartElevation()),
                  FacingAngle(dAngle, upperSides), L"-02C", false};
    // The runs leave the link in opposite directions, so this facing is half a turn from the upper
    // one, and the lower elbow is the inner type where runs on the same side take the outer.
    plan.lower = {false, kElbowLowerInner, AtElevation(ptLink, pLower->GetStartElevation()),
                  FacingAngle(dAngle, lowerSides), L"-02E", false};
    BuildLink(plan, pUpper, pLower, dWidth, dThickness, nScale);
}

void CVerticalLinkCmd::LinkRunsThrough(const cad::Point3d& ptLink, OstrelBridge* pUpper, OstrelBridge* pLower,
                                       double dWidth, double dThickness, double dAngle, const SidePair& upperSides,
                                       const SidePair& lowerSides, int nScale) const
{
    LinkPlan plan;
    plan.upper = {true, kTeeUpper, AtElevation(ptLink, pUpper->GetStartElevation()), dAngle, L"-03B",
                  upperSides.first == 1};
    // Both tees take the upper run's angle, but the lower run may be drawn against it. Drawn from
    // 200 to 0 with the link at 100, its start has side -1, so its end goes to branch end 0 and
    // the copy starts at branch end 2.
    plan.lower = {true, kTeeLower, AtElevation(ptLink, pLower->GetStartElevation()), dAngle, L"-03C",
                  lowerSides.first == 1};
    BuildLink(plan, pUpper, pLower, dWidth, dThickness, nScale);
}

void CVerticalLinkCmd::LinkUpperEndLowerRun(const cad::Point3d& ptLink, OstrelBridge* pUpper, OstrelBridge* pLower,
                                            double dWidth, double dThickness, double dAngle,
                                            const SidePair& upperSides, const SidePair& lowerSides, int nScale) const
{
    const EndAndPass at = EndAndPassAt(ptLink, dAngle, upperSides, dThickness);
    LinkPlan plan;
    plan.upper = {false, kElbowUpper, AtElevation(ptLink, pUpper->GetStartElevation()), at.dFacing, L"-02C", false};
    // The tee is turned away from the ending run, so the split depends on that run's side too. A
    // lower run from 0 to 200 splits the first way when the upper run comes from 0 and ends at
    // 100, and the other way when the upper run begins at 100 and goes on to 200.
    plan.lower = {true, kTeeLower, AtElevation(at.ptTee, pLower->GetStartElevation()), at.dFacing + kLinkPi,
                  L"-03C", lowerSides.first == at.nFirstWaySide};
    BuildLink(plan, pUpper, pLower, dWidth, dThickness, nScale);
}

void CVerticalLinkCmd::LinkUpperRunLowerEnd(const cad::Point3d& ptLink, OstrelBridge* pUpper, OstrelBridge* pLower,
                                            double dWidth, double dThickness, double dAngle,
                                            const SidePair& upperSides, const SidePair& lowerSides, int nScale) const
{
    // Here the lower run ends, so its sides set the facing, and the tee set off by half a
    // thickness belongs to the upper run.
    const EndAndPass at = EndAndPassAt(ptLink, dAngle, lowerSides, dThickness);
    LinkPlan plan;
    plan.upper = {true, kTeeUpper, AtElevation(at.ptTee, pUpper->GetStartElevation()), at.dFacing + kLinkPi,
                  L"-03B", upperSides.first == at.nFirstWaySide};
    plan.lower = {false, kElbowLowerOuter, AtElevation(ptLink, pLower->GetStartElevation()), at.dFacing, L"-02EE",
                  false};
    BuildLink(plan, pUpper, pLower, dWidth, dThickness, nScale);
}

void CVerticalLinkCmd::BuildLink(const LinkPlan& plan, OstrelBridge* pUpper, OstrelBridge* pLower, double dWidth,
                                 double dThickness, int nScale) const
{
    // The fittings come first because the height check needs their branch ends 1. Neither run has
    // been changed yet, so a refusal leaves both as they were.
    OstrelLink* pUpperLink = NewLinkFitting(plan.upper, dWidth, dThickness, m_strCode);
    OstrelLink* pLowerLink = NewLinkFitting(plan.lower, dWidth, dThickness, m_strCode);
    // The least height shrinks as the scale number grows: 10 units at scale 1, 0.1 at scale 100. A
    // gap of exactly that height is refused too. The fittings have not been posted at this point,
    // so they are deleted here.
    if (!(pUpperLink->GetVert(1).z - pLowerLink->GetVert(1).z > 10.0 / nScale)) {
        CRefusalUtil::Print(plan.szTooLow, L"no vertical link was made: the two runs lie too close in height");
        delete pUpperLink;
        delete pLowerLink;
        return;
    }
    // When only one fitting is a tee, its centre is set off from the link, so the point is taken
    // from the elbow. With two tees FitRunToLink does not use it.
    const cad::Point3d ptLink = plan.upper.bTee ? plan.lower.ptCenter : plan.upper.ptCenter;
    OstrelBridge* pUpperCopy = FitRunToLink(pUpper, plan.upper, pUpperLink, ptLink);
    OstrelBridge* pLowerCopy = FitRunToLink(pLower, plan.lower, pLowerLink, ptLink);

    auto* pVertical = new OstrelBridge();
    // Runs downwards, from the upper fitting's branch end 1 to the lower one's.
    pVertical->SetStartPoint(pUpperLink->GetVert(1), true);
    pVertical->SetEndPoint(pLowerLink->GetVert(1), true);
    pVertical->SetNormal(VerticalRunNormal(pUpperLink, plan.upper.bTee, pLowerLink, plan.lower.bTee));
    pVertical->SetWidth(dWidth);
    pVertical->SetThickness(dThickness);

    // A copy exists only for a run that was split at a tee, so three to five entities are posted:
    // three for two elbows, five for two tees. The original runs are already in the drawing and
    // are changed in place.
    for (cad::Entity* pEnt : {static_cast<cad::Entity*>(pVertical), static_cast<cad::Entity*>(pUpperLink),
                              static_cast<cad::Entity*>(pLowerLink), static_cast<cad::Entity*>(pUpperCopy),
                              static_cast<cad::Entity*>(pLowerCopy)})
        if (pEnt)
            CDwgDatabaseUtil::PostToModelSpace(pEnt);
}
