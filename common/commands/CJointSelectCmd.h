#pragma once

#include "appcommon/CCommand.h"
#include "host/base/ObjectId.h"
#include "host/geometry/Point3d.h"

#include <cstdint>
#include <map>
#include <set>
#include <utility>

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
    // Pushes the point unless the stack holds one equal within the
    // tolerance; the stack's points are also kept by cells of the
    // tolerance's size, so the test looks at a few points only.
    void PushEnd(const cad::Point3d& pt);
    cad::Point3d PopEnd();
    std::pair<std::int64_t, std::int64_t> CellOf(const cad::Point3d& pt) const;

    double m_dTol = 0.0001;
    std::set<cad::ObjectId> m_joinedIds;
    cad::Point3dArray m_openEnds;
    std::map<std::pair<std::int64_t, std::int64_t>, cad::Point3dArray> m_openEndCells;
};
