#pragma once

#include "host/base/ObjectId.h"
#include "host/geometry/Point3d.h"
#include "host/geometry/Vector2d.h"

#include <string>
#include <vector>

class OstrelBridge;

// Builds the level fittings that join tray runs in the plan: an elbow at a
// corner, a tee where a branch meets a through run, a cross where runs
// cross or three or four meet in one point. Each builder opens the runs it
// is given for write, moves their near ends onto the new fitting's ports,
// splits a through run where the fitting sits inside it, posts the fitting
// on the layer and closes the runs again.
class CBridgeLinkUtil {
public:
    // Relations of two runs (GetRelation).
    enum Relation { kCollinear = 0, kPerpendicular = 1, kParallel = 2, kOblique = 3, kNotLevel = 4 };
    // Where a run lies against another's band (GetBandPosition).
    enum BandPosition { kThroughBand = -1, kInBand = 0, kOutsideBand = 1 };

    CBridgeLinkUtil() = default;
    virtual ~CBridgeLinkUtil();

    // Groups by start elevation within 1e-5, in order of first appearance;
    // ids that do not open are left out.
    static bool GroupByElevation(const cad::ObjectIdArray& ids, std::vector<cad::ObjectIdArray>& groups);
    // Every group holds 2 to nMax runs.
    static bool CheckGroupSizes(const std::vector<cad::ObjectIdArray>& groups, int nMax);
    // Relation; kNotLevel when either run is sloped or their start
    // elevations differ (exactly).
    static int GetRelation(const OstrelBridge* pA, const OstrelBridge* pB);
    // Where q lies relative to the strip between p's long edge lines.
    static int GetBandPosition(const OstrelBridge* pP, const OstrelBridge* pQ);
    // The end farther from the point (the start on a tie).
    static cad::Point3d GetFarEnd(const OstrelBridge* pBridge, const cad::Point3d& pt);
    static bool IsCollinear(const OstrelBridge* pA, const OstrelBridge* pB);
    // Turns the run so that its start is the end nearer the segment.
    static void OrientFromLine(const cad::Point3d& lineStart, const cad::Point3d& lineEnd, OstrelBridge* pBridge);

    // The plan vector from the point to the run's end farther from it in
    // plan (the start on a tie); bAtStart tells that end is the start.
    static cad::Vector2d GetVectorToFarEnd(const OstrelBridge* pBridge, const cad::Point3d& pt, bool& bAtStart);
    // Moves the run's end (bAtEnd) or start onto the point, in plan only,
    // keeping the other end. A point that lies behind the kept end, or on
    // it, leaves nothing of the run: it is erased and the answer is false.
    static bool TrimToPoint(OstrelBridge* pBridge, const cad::Point3d& pt, bool bAtEnd);

    // Elbows between the two runs of each elevation group. A message box
    // and nothing else when a group does not hold two runs. A group whose
    // turn the elbow cannot make (its ports would lie behind the corner or
    // beyond a run's far end) keeps its runs whole and the command line
    // says why. True when every group got its elbow.
    static bool AddElbows(const cad::ObjectIdArray& ids, const wchar_t* szLayerName, double dShowWidth);
    // A tee between two or three runs; outIds get the pieces of the first
    // run after it. False, with the runs untouched, when no tee fits.
    static bool AddTee(const cad::ObjectIdArray& ids, cad::ObjectIdArray& outIds, const wchar_t* szLayerName,
                       double dShowWidth);
    // The index of the branch run, or -1 with the reason.
    static int FindTeeBranch(const std::vector<OstrelBridge*>& bridges, std::wstring& strMessage);
    // A cross between two to four runs; outIds get the pieces of the first
    // run after it. False when no cross was built.
    static bool AddCross(const cad::ObjectIdArray& ids, cad::ObjectIdArray& outIds, const wchar_t* szLayerName,
                         double dShowWidth);
    // The layer of the tray kind in the layer manager, added to the working
    // drawing when missing.
    static std::wstring GetBridgeLayerName();
    // Fittings get no show width of their own.
    static double GetShowWidth() { return -1.0; }
};
