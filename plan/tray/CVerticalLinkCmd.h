#pragma once

#include "appcommon/CCommand.h"

#include "host/base/ObjectId.h"
#include "host/geometry/Point3d.h"

#include <string>
#include <utility>

class OstrelBridge;

// VerticalLink: joins two runs that lie on one line in plan at different
// elevations. At the picked position it builds a fitting on each run (an
// elbow where the run ends, a tee where it passes), a vertical run between
// them, and shortens, moves or splits the runs to end at the fittings.
class CVerticalLinkCmd : public CCommand {
public:
    // The sides of a run's start and end against the cut line through the
    // link position: +1 behind it, -1 ahead, 0 on it.
    using SidePair = std::pair<int, int>;

    CVerticalLinkCmd();
    void Execute() override;

    // Both ends of the second run on the first run's line in plan; false
    // when either does not open.
    static bool IsCollinear(const cad::ObjectId& firstId, const cad::ObjectId& secondId);
    // 1 both end at P on one side, 2 on opposite sides, 3 both pass P,
    // 4 the upper ends and the lower passes, 5 the reverse.
    static int GetLinkCase(const OstrelBridge* pUpper, const OstrelBridge* pLower, const cad::Point3d& ptLink,
                           SidePair& upperSides, SidePair& lowerSides);

    // The builders of the five cases; the runs are open for write.
    void LinkEndsSameSide(const cad::Point3d& ptLink, OstrelBridge* pUpper, OstrelBridge* pLower, double dWidth,
                          double dThickness, double dAngle, const SidePair& upperSides, const SidePair& lowerSides,
                          int nScale) const;
    void LinkEndsOppositeSides(const cad::Point3d& ptLink, OstrelBridge* pUpper, OstrelBridge* pLower, double dWidth,
                               double dThickness, double dAngle, const SidePair& upperSides,
                               const SidePair& lowerSides, int nScale) const;
    void LinkRunsThrough(const cad::Point3d& ptLink, OstrelBridge* pUpper, OstrelBridge* pLower, double dWidth,
                         double dThickness, double dAngle, const SidePair& upperSides, const SidePair& lowerSides,
                         int nScale) const;
    void LinkUpperEndLowerRun(const cad::Point3d& ptLink, OstrelBridge* pUpper, OstrelBridge* pLower, double dWidth,
                              double dThickness, double dAngle, const SidePair& upperSides,
                              const SidePair& lowerSides, int nScale) const;
    void LinkUpperRunLowerEnd(const cad::Point3d& ptLink, OstrelBridge* pUpper, OstrelBridge* pLower, double dWidth,
                              double dThickness, double dAngle, const SidePair& upperSides,
                              const SidePair& lowerSides, int nScale) const;

private:
    struct LinkPlan;
    void BuildLink(const LinkPlan& plan, OstrelBridge* pUpper, OstrelBridge* pLower, double dWidth,
                   double dThickness, int nScale) const;

    std::wstring m_strCode;
};
