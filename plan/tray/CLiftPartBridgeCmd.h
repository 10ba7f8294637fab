#pragma once

#include "appcommon/CCommand.h"

#include "host/geometry/Point3d.h"

class OstrelBridge;

// LiftPartBridge: lifts or lowers the stretch of level runs between two
// picked points, with two elbows and a vertical piece (90 degrees) or a
// 45-degree piece at each end of the stretch, and the rest of the run left
// at its former elevation. Metres enter the drawing times 1000, without the
// information scale.
class CLiftPartBridgeCmd : public CCommand {
public:
    void Execute() override;

    // The picked points on the run's centre line at its elevation, the one
    // nearer the start first; false unless both lie along the run.
    static bool ProjectRange(const OstrelBridge* pBridge, const cad::Point3d& ptPicked1,
                             const cad::Point3d& ptPicked2, cad::Point3d& ptRange1, cad::Point3d& ptRange2);
    static bool IsRangeLongEnough(const cad::Point3d& ptRange1, const cad::Point3d& ptRange2, double dElbowLength,
                                  double dDistance, bool bRightAngle);
    // The run already moved by the lift: builds the transition at one end
    // of the stretch (R at the moved elevation) and pulls that end of the
    // run onto it.
    static bool BuildLiftEnd(OstrelBridge* pBridge, const cad::Point3d& ptRange, bool bAtStart, double dElbowLength,
                             double dDistance, bool bUp, bool bRightAngle);
    // The elbow length of the database for the run's size, else 500 for a
    // right angle and 150 for 45 degrees.
    static double ElbowLengthFor(const OstrelBridge* pBridge, bool bRightAngle);

private:
    // One selected run with the dialog's values and the two picked points.
    static void LiftRun(OstrelBridge* pBridge, const cad::Point3d& ptPicked1, const cad::Point3d& ptPicked2,
                        double dDistance, bool bUp, bool bRightAngle);
};
