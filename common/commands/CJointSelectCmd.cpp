/*
 * Walks a network of curves from a picked one by keeping a stack of open end points. An end is
 * popped, a spatial index supplies the curves near it, and those that touch it are recorded with
 * their far ends pushed in turn. The walk stops when the stack is empty, and the recorded ids
 * become the selection. The stack and the cell map hold the same points, so PushEnd and PopEnd
 * must change both together.
 */
#include "common/commands/CJointSelectCmd.h"

#include "common/drawing/CEntityUtil.h"
#include "common/drawing/CSelectUtil.h"
#include "common/drawing/CSelectionSetUtil.h"
#include "common/geometry/CEntitySpatialIndex.h"
#include "common/geometry/CGePointUtil.h"
#include "host/database/Curve.h"
#include "host/database/ObjectGuard.h"
#include "host/editor/ResultCode.h"
#include "host/editor/UserInput.h"

#include <algorithm>
#include <cmath>

namespace {

// Cells of the joint index hold about this many curves.
constexpr int kJointCurvesPerCell = 10;
constexpr double kJointSmallestCell = 1e-9;

} // namespace

void CJointSelectCmd::GetCurveEnds(const cad::Curve* pCurve, cad::Point3d& ptStart, cad::Point3d& ptEnd)
{
    pCurve->getStartPoint(ptStart);
    pCurve->getEndPoint(ptEnd);
}

void CJointSelectCmd::Execute()
{
    double tol = m_dTol;
    // Plain Enter keeps the tolerance already held, a typed value replaces it, and any other
    // result ends the command.
    const int code = cad::getReal(L"\n输入线首尾连接的允许误差<0.0001>:", tol);
    if (code == cad::rt::normal)
        m_dTol = tol;
    else if (code != cad::rt::none)
        return;

    cad::Entity* pEnt = nullptr;
    if (!CSelectUtil::PromptSelectEntity(L"\n选择一条线:", pEnt, cad::Curve::desc()))
        return;
    cad::Point3d ptStart, ptEnd;
    GetCurveEnds(cad::Curve::cast(pEnt), ptStart, ptEnd);
    // The picked curve counts as joined from the start, so the walk cannot come back through it.
    // Both its ends go straight onto the stack without the duplicate test of PushEnd.
    m_joinedIds.insert(pEnt->objectId());
    m_openEnds.push_back(ptStart);
    m_openEndCells[CellOf(ptStart)].push_back(ptStart);
    m_openEnds.push_back(ptEnd);
    m_openEndCells[CellOf(ptEnd)].push_back(ptEnd);

    cad::ObjectIdArray curveIds;
    CSelectUtil::Select(cad::Curve::desc(), curveIds);
    CEntitySpatialIndex index;
    index.CreateByBlockCount(curveIds, kJointCurvesPerCell);
    while (!m_openEnds.empty()) {
        const cad::Point3d pt = PopEnd();
        cad::ObjectIdArray candidates;
        index.GetBlockEntities(cad::Point2d(pt.x, pt.y), candidates);
        JoinAt(pt, candidates);
    }
    pEnt->close();
    CSelectionSetUtil::SetPickset(cad::ObjectIdArray(m_joinedIds.begin(), m_joinedIds.end()));
}

void CJointSelectCmd::JoinAt(const cad::Point3d& ptEnd, const cad::ObjectIdArray& candidates)
{
    for (const cad::ObjectId& id : candidates) {
        // This test makes the walk end on closed loops: a curve is joined at most once and so
        // offers at most one new end.
        if (m_joinedIds.contains(id))
            continue;
        cad::ObjectGuard<cad::Curve> curve(id, cad::OpenMode::forRead);
        if (!curve || !CEntityUtil::IsVisible(curve.object()))
            continue;
        cad::Point3d ptStart, ptOther;
        GetCurveEnds(curve.object(), ptStart, ptOther);
        // Either end may touch, since curves can be drawn in any direction; the end that did not
        // match carries the walk on.
        if (CGePointUtil::IsEqual(ptStart, ptEnd, m_dTol)) {
            m_joinedIds.insert(id);
            PushEnd(ptOther);
        } else if (CGePointUtil::IsEqual(ptOther, ptEnd, m_dTol)) {
            m_joinedIds.insert(id);
            PushEnd(ptStart);
        }
    }
}

std::pair<std::int64_t, std::int64_t> CJointSelectCmd::CellOf(const cad::Point3d& pt) const
{
    // A tolerance of 0 or less joins nothing; the cells still need a size.
    const double side = std::max(m_dTol, kJointSmallestCell);
    // floor keeps the cells the same size on both sides of zero. With a side of 0.0001, x =
    // 0.00025 falls in cell 2 and x = -0.00005 in cell -1.
    return {static_cast<std::int64_t>(std::floor(pt.x / side)), static_cast<std::int64_t>(std::floor(pt.y / side))};
}

void CJointSelectCmd::PushEnd(const cad::Point3d& pt)
{
    const auto [x, y] = CellOf(pt);
    // Points no more than one side apart differ by at most one cell on each axis, so nine cells
    // are enough. At 0.0001, x = 0.00009 and x = 0.00011 lie in cells 0 and 1 although they are
    // close.
    for (std::int64_t i = x - 1; i <= x + 1; ++i)
        for (std::int64_t j = y - 1; j <= y + 1; ++j) {
            const auto cell = m_openEndCells.find({i, j});
            if (cell != m_openEndCells.end() && CGePointUtil::FindPoint(cell->second, pt, m_dTol) >= 0)
                return;
        }
    m_openEnds.push_back(pt);
    m_openEndCells[{x, y}].push_back(pt);
}

cad::Point3d CJointSelectCmd::PopEnd()
{
    const cad::Point3d pt = m_openEnds.back();
    m_openEnds.pop_back();
    // Finds the cell by recomputing it from the point, which works because the tolerance stays
    // fixed during the walk.
    const auto cell = m_openEndCells.find(CellOf(pt));
    if (cell != m_openEndCells.end()) {
        cad::Point3dArray& points = cell->second;
        points.erase(std::find(points.begin(), points.end(), pt));
        // Empty cells are removed, so the map grows with the open ends and not with the ground
        // covered.
        if (points.empty())
            m_openEndCells.erase(cell);
    }
    return pt;
}
