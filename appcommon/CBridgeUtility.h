#pragma once

#include "host/base/ObjectId.h"
#include "host/database/OpenMode.h"
#include "host/geometry/Point3d.h"
#include "host/geometry/Vector3d.h"

#include <string>
#include <vector>

class OstrelBridge;

// Lists of tray runs held open while a command works on them: selecting and
// opening them, closing and erasing them, choosing the widest, narrowest,
// lowest or highest, testing them for parallel and level runs, ordering
// them by elevation, the nearest ends of two runs, and the tray code.
//
// The second half works on groups of runs: grouping them by direction, by
// plan parallelism or by their side of a common centre, splitting a crossing
// of two bundles into arms, colouring groups, converting groups to and from
// id lists, and new runs that join two runs or lead from a point onto one.
//
// Nothing here opens or closes a run unless it says so; whoever opened a
// run closes it. A run's bottom elevation is the lower z of its ends; its
// direction is its end minus its start. New runs copy an existing run's
// fields and go to model space on the layer configured for "桥架".
class CBridgeUtility {
public:
    using BridgeList = std::vector<OstrelBridge*>;
    using BridgeGroups = std::vector<BridgeList>;
    using IdGroups = std::vector<cad::ObjectIdArray>;

    CBridgeUtility() = default;
    virtual ~CBridgeUtility();

    // Prints the prompt and appends the tray runs the user selects; true
    // when any was added.
    static bool SelectBridgeIds(cad::ObjectIdArray& ids, const wchar_t* szPrompt);
    // The selection opened for write and appended; false when nothing was
    // selected or none of it opened.
    static bool SelectBridgesForWrite(std::vector<OstrelBridge*>& bridges, const wchar_t* szPrompt);
    // Appends the runs of the ids opened in the mode; ids that do not open,
    // or are no tray runs, are passed over. True when the list is not empty
    // afterwards.
    static bool OpenBridges(const cad::ObjectIdArray& ids, std::vector<OstrelBridge*>& bridges, cad::OpenMode mode);
    static void CloseBridges(const std::vector<OstrelBridge*>& bridges);
    // The runs are open for write; they stay open.
    static void EraseBridges(std::vector<OstrelBridge*> bridges);
    static void EraseAndCloseBridges(std::vector<OstrelBridge*> bridges);
    // No id null, erased or invalid; true for none.
    static bool AreIdsValid(const cad::ObjectIdArray& ids);

    // The first of greatest width above 0; null when no width exceeds 0.
    static OstrelBridge* GetWidestBridge(std::vector<OstrelBridge*> bridges);
    // The first of smallest width; null for an empty list.
    static OstrelBridge* GetNarrowestBridge(std::vector<OstrelBridge*> bridges);
    // The first of lowest bottom elevation; null for an empty list.
    static OstrelBridge* GetLowestBridge(const std::vector<OstrelBridge*>& bridges);
    // The first of highest bottom elevation when that is above 0, else the
    // first run; null for an empty list.
    static OstrelBridge* GetHighestBridge(std::vector<OstrelBridge*> bridges);

    // Start-to-end directions parallel either way within the vector
    // tolerance.
    static bool IsParallel(const OstrelBridge* pBridge1, const OstrelBridge* pBridge2, double dTol);
    // Each run parallel to the next within 1e-5; true for fewer than two.
    static bool AreAllParallel(std::vector<OstrelBridge*> bridges);
    // The ends' z differ by less than 1e-7.
    static bool IsHorizontal(const OstrelBridge* pBridge);
    static bool AreAllHorizontal(const std::vector<OstrelBridge*>& bridges);
    // Highest bottom elevation first; equal ones in no particular order.
    static void SortByElevationDescending(std::vector<OstrelBridge*>& bridges);
    // The end of the first run and the end of the second that lie nearest
    // each other; of equal distances the pair first in the order start/start,
    // start/end, end/start, end/end.
    static cad::Point3dArray GetNearestEndPoints(const OstrelBridge* pBridge1, const OstrelBridge* pBridge2);
    // Each value divided by the scale; nothing for a scale of 0.
    static void DivideByScale(int nScale, double& dValue1, double& dValue2, double& dValue3);
    // "C-01-" (槽式桥架), "P-01-" (盘式桥架) or "T-01-", then height / 10
    // and width / 100 of the size "width*height" in millimetres: "%d-%d"
    // when both are whole, else "%.1f-%.1f". A missing number reads 0.
    static std::wstring GetBridgeCode(const std::wstring& strTypeName, const std::wstring& strSize);

    // Groups and ids -----------------------------------------------------
    // Replaces the groups by the id lists opened in the mode, leaving out
    // lists of which nothing opened; true when any group was made.
    static bool OpenBridgeGroups(const IdGroups& idGroups, BridgeGroups& groups, cad::OpenMode mode);
    static void CloseBridgeGroups(const BridgeGroups& groups);
    static void SortGroupsByElevationDescending(BridgeGroups& groups);
    static void GetBridgeIds(const BridgeList& bridges, cad::ObjectIdArray& ids);
    // One id list per group, in group order.
    static void GetGroupIds(BridgeGroups groups, IdGroups& idGroups);
    static bool IsIdArrayValid(const cad::ObjectIdArray& ids);
    static bool AreIdGroupsValid(const IdGroups& idGroups);
    // Every entry equal to one of the ids to remove goes, repeats included.
    static void RemoveIds(cad::ObjectIdArray& ids, cad::ObjectIdArray idsToRemove);
    static BridgeList CopyBridgeList(BridgeList bridges);
    static BridgeGroups CopyBridgeGroups(BridgeGroups groups);
    // The runs are open for write. By layer (256), or group i in colour i
    // below 2 and i + 1 from 2 on (0, 1, 3, 4, ...: never 2).
    static void ColorGroups(BridgeGroups groups, bool bByLayer);

    // Grouping ----------------------------------------------------------
    // From the back of the list: a run joins the first group whose first
    // run's plan direction is parallel to its own, else starts a group.
    static BridgeGroups GroupParallelBridges(BridgeList bridges);
    // From the front: a run joins the first group whose first run points
    // the same way within a vector tolerance of 1.0 (parallel either way
    // within 1e-5 when there are exactly two runs), else starts a group.
    static BridgeGroups GroupCodirectionalBridges(BridgeList bridges);
    // Around the centre, the mean of the runs' midpoints, taking runs from
    // the back: a run whose midpoint lies off its point nearest the centre
    // the way the first such run's does goes to the second group, every
    // other run to the first. Each group highest first; an empty one is
    // left out.
    static BridgeGroups GroupBridgesAroundCentre(BridgeList bridges);
    // The runs are open for write. Splits every run of every group where the
    // first runs of the first two groups meet (both extended) and gives for
    // each group up to two arms of runs running away from there, each
    // highest first. None when fewer than two groups hold runs or those
    // first runs never meet. Runs made by splitting are open for write and
    // in the arms; the caller closes them.
    static BridgeGroups SplitGroupsAtCrossing(BridgeGroups groups);

    // Joining ------------------------------------------------------------
    // A new run from the end of the first to the end of the second that lie
    // nearest each other, as wide as the wider of the two (the first on a
    // tie); null when neither has a width or the gap is 0.1 or less.
    static cad::ObjectId CreateConnectingBridge(OstrelBridge* pBridge1, OstrelBridge* pBridge2);
    // The run is open for write. A point on the run's line short of its end
    // becomes its start, and nothing is made (null). Otherwise the run's
    // start moves to where a sloped run from the point meets it (at 30, 45
    // or 60 degrees, the flattest the run is long enough for) and the new
    // sloped run's id is given; null, the run unchanged, when that would be
    // 0.1 long or less or the drawing does not take it.
    static cad::ObjectId LinkPointToBridge(OstrelBridge* pBridge, const cad::Point3d& pt);
    // The run is open for write. Where the point lies more than twice the
    // run's width from both ends, the run is cut there into two runs running
    // away from the cut (the second new, posted and open for write) and
    // true; else (also when the drawing does not take the new run) the run
    // is turned to run away from the point and false.
    // The runs go to the arm whose first run points their way, the first
    // arm when both are empty.
    static bool SplitBridgeAtPoint(OstrelBridge* pBridge, const cad::Point3d& pt, BridgeList& arm1, BridgeList& arm2);
    // Opens both lists for write, pairs the runs by rank of elevation
    // (highest first) up to the shorter list, joins each pair and closes
    // every run.
    static void ConnectBridgeLists(cad::ObjectIdArray ids1, cad::ObjectIdArray ids2);
    // Leaves both runs as they are; true.
    static bool ConnectBridgePair(OstrelBridge* pBridge1, OstrelBridge* pBridge2, double dSpacing);
    // Parallel either way within a vector tolerance of 1e-5.
    static bool IsParallelVector(const cad::Vector3d& v1, const cad::Vector3d& v2);
    // The run's end minus its start in x and y (z 0).
    static cad::Vector3d GetPlanDirection(const OstrelBridge* pBridge);
};
