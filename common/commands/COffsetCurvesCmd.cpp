/*
 * Joins the picked curves into one temporary polyline, then offsets it once for each side point
 * the user gives. JoinToPolyline must succeed before OffsetPerSidePoint runs, since the loop reads
 * m_pChain unchecked. For each point OffsetTowardPoint is tried with both signs of the distance,
 * and the result on the point's side goes to model space. The chain stays in memory and belongs to
 * the command object.
 */
#include "common/commands/COffsetCurvesCmd.h"

#include "common/base/CRefusalUtil.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CEntityUtil.h"
#include "common/drawing/CGetPointUtil.h"
#include "common/drawing/CSelectUtil.h"
#include "common/geometry/CCurveUtil.h"
#include "common/geometry/CGePointUtil.h"
#include "common/geometry/CMathUtil.h"
#include "common/geometry/CPolylineUtil.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/Arc.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/Polyline.h"
#include "host/editor/ResultCode.h"
#include "host/editor/UserInput.h"
#include "host/platform/CommandLineOutput.h"

#include <cmath>
#include <set>

namespace {

// Chain ends meet, and a side point counts as on the chain, within this.
constexpr double kChainTol = 0.1;
// Other curves are followed by samples this far apart...
constexpr double kChainSampleStep = 0.5;

// Dropping z makes the side test in OffsetTowardPoint a comparison of directions in plan.
cad::Vector2d XyVector(const cad::Point3d& from, const cad::Point3d& to)
{
    return cad::Vector2d(to.x - from.x, to.y - from.y);
}

} // namespace

COffsetCurvesCmd::~COffsetCurvesCmd()
{
    // The chain is never posted to the database, so it has to be freed here; deleting null is
    // harmless when no chain was built.
    delete m_pChain;
}

// Returns false when the id does not open as a curve, leaving both points as they were.
bool COffsetCurvesCmd::GetCurveEnds(const cad::ObjectId& id, cad::Point3d& ptStart, cad::Point3d& ptEnd)
{
    cad::ObjectGuard<cad::Curve> curve(id, cad::OpenMode::forRead);
    if (!curve)
        return false;
    curve->getStartPoint(ptStart);
    curve->getEndPoint(ptEnd);
    return true;
}

// The caller owns the result, including the clone made for a polyline, and must delete it. The
// type tests go from exact conversions to the sampled fallback.
cad::Polyline* COffsetCurvesCmd::CurveToPolyline(const cad::Curve* pCurve)
{
    if (const auto* line = cad::Line::cast(pCurve))
        return CPolylineUtil::NewPolyline(line);
    if (const auto* arc = cad::Arc::cast(pCurve))
        return CPolylineUtil::NewPolyline(arc);
    if (const auto* pl = cad::Polyline::cast(pCurve))
        return static_cast<cad::Polyline*>(pl->clone());
    // ...keeping a point wherever the direction has turned by a degree.
    return CPolylineUtil::NewPolyline(
        CCurveUtil::GetSamplePointsByAngle(pCurve, CMathUtil::PI() / 180, kChainSampleStep), false);
}

void COffsetCurvesCmd::JoinCurveToPolyline(cad::Polyline* pChain, const cad::Curve* pCurve, double tol)
{
    cad::Polyline* piece = CurveToPolyline(pCurve);
    CPolylineUtil::Join(pChain, piece, tol);
    delete piece;
}

// Grows the chain outward from the first curve and returns it only if every distinct id was used.
// The caller owns the returned polyline.
cad::Polyline* COffsetCurvesCmd::JoinToPolyline(const cad::ObjectIdArray& ids)
{
    if (ids.empty())
        return nullptr;
    cad::Polyline* chain = nullptr;
    {
        cad::ObjectGuard<cad::Curve> first(ids[0], cad::OpenMode::forRead);
        if (!first)
            return nullptr;
        chain = CurveToPolyline(first.object());
    }
    std::set<cad::ObjectId> joined = {ids[0]};
    cad::Point3d ptStart, ptEnd;
    chain->getStartPoint(ptStart);
    chain->getEndPoint(ptEnd);
    // Open ends are kept as a stack. Each attached curve replaces the end it met with its own far
    // end, and an end that meets nothing is dropped, so the loop finishes.
    cad::Point3dArray openEnds = {ptStart, ptEnd};
    while (!openEnds.empty()) {
        const cad::Point3d pt = openEnds.back();
        openEnds.pop_back();
        for (const cad::ObjectId& id : ids) {
            if (joined.contains(id) || !GetCurveEnds(id, ptStart, ptEnd))
                continue;
            // The end that meets the open point is used up and the other becomes open. With an
            // open point (10.05, 0), a curve from (10, 0) to (10, 5) is 0.05 away, within 0.1, so
            // (10, 5) is pushed.
            if (ptStart.distanceTo(pt) < kChainTol)
                openEnds.push_back(ptEnd);
            else if (ptEnd.distanceTo(pt) < kChainTol)
                openEnds.push_back(ptStart);
            else
                continue;
            cad::ObjectGuard<cad::Curve> curve(id, cad::OpenMode::forRead);
            JoinCurveToPolyline(chain, curve.object(), kChainTol);
            joined.insert(id);
            // Stopping after one curve keeps a second curve at the same point from being attached
            // there; it then remains unjoined and the size check below refuses the selection.
            break;
        }
    }
    // Comparing against a set means an id listed twice does not make a complete chain look
    // incomplete.
    if (joined.size() == std::set<cad::ObjectId>(ids.begin(), ids.end()).size())
        return chain;
    delete chain;
    return nullptr;
}

// Makes the offset, finds its point nearest to ptSide and accepts it only if that point lies in
// the same direction from the chain as ptSide. On false, curves is left untouched and the caller
// has nothing to free.
bool COffsetCurvesCmd::OffsetTowardPoint(const cad::Polyline* pChain, double dist, const cad::Point3d& ptSide,
                                         std::vector<cad::Entity*>& curves)
{
    cad::EntityArray offsets;
    if (pChain->getOffsetCurves(dist, offsets) != cad::Status::ok || offsets.empty())
        return false;
    bool found = false;
    cad::Point3d ptNearest;
    for (cad::Entity* offset : offsets) {
        cad::Point3d pt;
        const auto* curve = cad::Curve::cast(offset);
        if (!curve || curve->getClosestPointTo(ptSide, pt) != cad::Status::ok)
            continue;
        // An offset may come back in several pieces, so the nearest point is sought over all of
        // them; found also marks whether ptNearest holds a value yet.
        if (!found || pt.distanceTo(ptSide) < ptNearest.distanceTo(ptSide))
            ptNearest = pt;
        found = true;
    }
    cad::Point3d ptOnChain;
    // Less than 90 degrees between the two directions means the same side. For a chain along the x
    // axis and ptSide (5, 3), an offset at y = 2 gives 0 degrees and is accepted, while one at y =
    // -2 gives 180 and is refused.
    if (found && pChain->getClosestPointTo(ptSide, ptOnChain) == cad::Status::ok &&
        XyVector(ptOnChain, ptSide).angleTo(XyVector(ptOnChain, ptNearest)) < CMathUtil::PI() / 2) {
        curves = offsets;
        return true;
    }
    // Refused offsets were never handed over, so they are deleted here before the opposite sign is
    // tried.
    CEntityUtil::DeleteEnts(offsets);
    return false;
}

void COffsetCurvesCmd::Execute()
{
    cad::ObjectIdArray ids;
    if (!CSelectUtil::PromptSelectEnts(L"\n选择多条首尾相连的曲线:", ids, cad::Curve::desc()))
        return;
    m_pChain = JoinToPolyline(ids);
    if (!m_pChain) {
        CRefusalUtil::Print(L"\n选择的曲线不是首尾相连的.", L"nothing was offset: the curves chosen are no chain");
        return;
    }
    double dist = 0;
    if (cad::getReal(L"\n输入偏移距离:", dist) != cad::rt::normal)
        return;
    // The sign typed has no effect, because the side comes from the point picked later.
    OffsetPerSidePoint(std::abs(dist));
}

void COffsetCurvesCmd::OffsetPerSidePoint(double dist)
{
    int k = 1;
    cad::Point3d ptSide;
    while (CGetPointUtil::GetPoint(L"\n指定一点以确定偏移方向:", ptSide)) {
        // The point is brought to the chain's elevation so that a height difference does not enter
        // the distance checks.
        ptSide.z = m_pChain->elevation();
        cad::Point3d ptOnChain;
        // A point on the chain has no side to compare. It is asked for again without advancing k.
        if (m_pChain->getClosestPointTo(ptSide, ptOnChain) == cad::Status::ok &&
            ptOnChain.distanceTo(ptSide) < kChainTol) {
            cad::printToCommandLine(L"\n点不能在曲线上.");
            continue;
        }
        std::vector<cad::Entity*> curves;
        // The sign that leads to a given side depends on the chain's direction, so both are tried.
        // With a distance of 2, the third accepted point tries 6 and then -6.
        if (!OffsetTowardPoint(m_pChain, k * dist, ptSide, curves) &&
            !OffsetTowardPoint(m_pChain, -k * dist, ptSide, curves)) {
            CRefusalUtil::Print(L"\n无法创建需要的偏移实体.", L"the chain was not offset toward the point given");
            return;
        }
        CDwgDatabaseUtil::PostToModelSpace(curves);
        ++k;
    }
}
