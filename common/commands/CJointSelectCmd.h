#pragma once

#include "appcommon/CCommand.h"
#include "host/base/ObjectId.h"
#include "host/geometry/Point3d.h"

#include <set>

namespace cad {
class Curve;
}

// JointSelect: every visible model-space curve reached end to end from a
// picked curve, following every branch, becomes the pick-first set.
class CJointSelectCmd : public CCommand {
public:
    void Execute() override;

    static void GetCurveEnds(const cad::Curve* pCurve, cad::Point3d& ptStart, cad::Point3d& ptEnd);

private:
    // Joins the visible curves of ids that end at ptEnd; their other ends
    // go on the stack.
    void JoinAt(const cad::Point3d& ptEnd, const cad::ObjectIdArray& candidates);
    void PushEnd(const cad::Point3d& pt);

    double m_dTol = 0.0001;
    std::set<cad::ObjectId> m_joinedIds;
    cad::Point3dArray m_openEnds;
};
