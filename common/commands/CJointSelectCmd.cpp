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

namespace {

// Cells of the joint index hold about this many curves.
constexpr int kJointCurvesPerCell = 10;

} // namespace

void CJointSelectCmd::GetCurveEnds(const cad::Curve* pCurve, cad::Point3d& ptStart, cad::Point3d& ptEnd)
{
    pCurve->getStartPoint(ptStart);
    pCurve->getEndPoint(ptEnd);
}

void CJointSelectCmd::Execute()
{
    double tol = m_dTol;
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
    m_joinedIds.insert(pEnt->objectId());
    m_openEnds = {ptStart, ptEnd};

    cad::ObjectIdArray curveIds;
    CSelectUtil::Select(cad::Curve::desc(), curveIds);
    CEntitySpatialIndex index;
    index.CreateByBlockCount(curveIds, kJointCurvesPerCell);
    while (!m_openEnds.empty()) {
        const cad::Point3d pt = m_openEnds.back();
        m_openEnds.pop_back();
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
        if (m_joinedIds.contains(id))
            continue;
        cad::ObjectGuard<cad::Curve> curve(id, cad::OpenMode::forRead);
        if (!curve || !CEntityUtil::IsVisible(curve.object()))
            continue;
        cad::Point3d ptStart, ptOther;
        GetCurveEnds(curve.object(), ptStart, ptOther);
        if (CGePointUtil::IsEqual(ptStart, ptEnd, m_dTol)) {
            m_joinedIds.insert(id);
            PushEnd(ptOther);
        } else if (CGePointUtil::IsEqual(ptOther, ptEnd, m_dTol)) {
            m_joinedIds.insert(id);
            PushEnd(ptStart);
        }
    }
}

void CJointSelectCmd::PushEnd(const cad::Point3d& pt)
{
    if (CGePointUtil::FindPoint(m_openEnds, pt, m_dTol) < 0)
        m_openEnds.push_back(pt);
}
