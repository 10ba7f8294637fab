// Groups of tray runs: opening and converting them, colouring them, and
// sorting runs into groups; the splitting of a crossing into arms.
#include "appcommon/CBridgeUtility.h"

#include "entities/tray/OstrelBridge.h"

#include "host/database/entities/Polyline.h"
#include "host/database/entities/Polyline3d.h"
#include "host/geometry/Tol.h"

#include <algorithm>
#include <memory>

namespace bridge_groups {

// Measured as the distance between unit vectors, like the looser bound below: 1.0 is 2 * asin(0.5)
// = 60 degrees, while 1e-5 allows about 0.0006 degrees.
constexpr double kSameDirectionTol = 1e-5;
// Runs of a bundle point roughly the same way: within 60 degrees.
constexpr double kLooseDirectionTol = 1.0;
// In drawing units: a run's middle this close to its nearest point counts as being that point.
constexpr double kOnCentreTol = 0.001;
// The host's colour index for "take the layer's colour".
constexpr int kByLayerColor = 256;

// Replaces the vector part of the tolerance, which direction tests use, and keeps the global point
// part.
cad::Tol VectorTol(double dTol) { return cad::Tol(cad::Tol::global().equalPoint(), dTol); }

// Not normalised and with its z kept, so slope counts here, unlike in GetPlanDirection.
cad::Vector3d Direction(const OstrelBridge* pBridge) { return pBridge->GetEndPoint() - pBridge->GetStartPoint(); }

// Appends the run to the first group whose first run the test pairs it
// with, or starts a group.
template <class Pairs>
void AddToMatchingGroup(CBridgeUtility::BridgeGroups& groups, OstrelBridge* pBridge, Pairs&& pairs)
{
    // A run is compared with each group's first run, not its other members, so the order of
    // arrival matters: under a 60 degree bound, runs at 0, 50 and 100 degrees give {0, 50} and
    // {100}.
    const auto found = std::find_if(groups.begin(), groups.end(), [&](const CBridgeUtility::BridgeList& group) {
        return pairs(group.front(), pBridge);
    });
    if (found != groups.end())
        found->push_back(pBridge);
    else
        groups.push_back({pBridge});
}

// The group appended highest first, when it holds any run.
void AppendSorted(CBridgeUtility::BridgeGroups& groups, CBridgeUtility::BridgeList group)
{
    // Empty groups stay out, so front() is valid on each group appended here.
    if (group.empty())
        return;
    CBridgeUtility::SortByElevationDescending(group);
    groups.push_back(std::move(group));
}

// Each run weighs the same whatever its length. The list must not be empty, because the sum is
// divided by its size.
cad::Point3d MeanCentre(const CBridgeUtility::BridgeList& bridges)
{
    cad::Vector3d sum;
    for (const OstrelBridge* pBridge : bridges)
        sum += pBridge->GetCenterPoint().asVector();
    return cad::Point3d::kOrigin + sum / static_cast<double>(bridges.size());
}

cad::Point3d NearestOnRun(const OstrelBridge* pBridge, const cad::Point3d& pt)
{
    // The polyline is made for the caller, who has to delete it.
    const std::unique_ptr<cad::Polyline3d> pCentre(pBridge->Get3dCenterPolyline());
    cad::Point3d nearest = pBridge->GetStartPoint();
    pCentre->getClosestPointTo(pt, nearest);
    return nearest;
}

// Where the first two runs meet when both are extended, in plan.
bool FindCrossing(const OstrelBridge* pBridge1, const OstrelBridge* pBridge2, cad::Point3d& ptCrossing)
{
    const std::unique_ptr<cad::Polyline> pCentre1(pBridge1->GetCenterPolyline());
    const std::unique_ptr<cad::Polyline> pCentre2(pBridge2->GetCenterPolyline());
    cad::Point3dArray points;
    // Both lines are extended, so the crossing may lie beyond the ends of either run. Parallel
    // runs give no point, and ptCrossing then keeps its value.
    pCentre1->intersectWith(pCentre2.get(), cad::Intersect::extendBoth, points);
    if (points.empty())
        return false;
    ptCrossing = points.front();
    return true;
}

} // namespace bridge_groups

// A set of ids that OpenBridges turns down gets no group, so positions in groups may differ from
// those in idGroups. Opened groups are handed back through CloseBridgeGroups.
bool CBridgeUtility::OpenBridgeGroups(const IdGroups& idGroups, BridgeGroups& groups, cad::OpenMode mode)
{
    groups.clear();
    for (const cad::ObjectIdArray& ids : idGroups) {
        BridgeList group;
        if (OpenBridges(ids, group, mode))
            groups.push_back(std::move(group));
    }
    return !groups.empty();
}

// The lists keep their pointers, which must not be used after this call.
void CBridgeUtility::CloseBridgeGroups(const BridgeGroups& groups)
{
    for (const BridgeList& group : groups)
        CloseBridges(group);
}

void CBridgeUtility::SortGroupsByElevationDescending(BridgeGroups& groups)
{
    for (BridgeList& group : groups)
        SortByElevationDescending(group);
}

void CBridgeUtility::GetBridgeIds(const BridgeList& bridges, cad::ObjectIdArray& ids)
{
    ids.clear();
    for (const OstrelBridge* pBridge : bridges)
        ids.push_back(pBridge->objectId());
}

// An empty group still gets an empty id array, so positions match between the two.
void CBridgeUtility::GetGroupIds(BridgeGroups groups, IdGroups& idGroups)
{
    idGroups.clear();
    for (const BridgeList& group : groups)
        GetBridgeIds(group, idGroups.emplace_back());
}

bool CBridgeUtility::IsIdArrayValid(const cad::ObjectIdArray& ids) { return AreIdsValid(ids); }

bool CBridgeUtility::AreIdGroupsValid(const IdGroups& idGroups)
{
    // No groups at all counts as valid.
    return std::all_of(idGroups.begin(), idGroups.end(), [](const cad::ObjectIdArray& ids) { return IsIdArrayValid(ids); });
}

// The second list is a copy, so the same array can be passed for both: erase_if shifts the
// elements of ids while the copy is being searched.
void CBridgeUtility::RemoveIds(cad::ObjectIdArray& ids, cad::ObjectIdArray idsToRemove)
{
    std::erase_if(ids, [&](const cad::ObjectId& id) {
        return std::find(idsToRemove.begin(), idsToRemove.end(), id) != idsToRemove.end();
    });
}

// The by-value parameter is the copy. It duplicates the pointers, so both lists refer to the same
// runs.
CBridgeUtility::BridgeList CBridgeUtility::CopyBridgeList(BridgeList bridges) { return bridges; }

CBridgeUtility::BridgeGroups CBridgeUtility::CopyBridgeGroups(BridgeGroups groups) { return groups; }

void CBridgeUtility::ColorGroups(BridgeGroups groups, bool bByLayer)
{
    // Without bByLayer the colour follows the position: groups 0, 1, 2, 3 get 0, 1, 3, 4. The runs
    // must be open for write.
    for (std::size_t i = 0; i < groups.size(); ++i) {
        // Colour 2 is skipped.
        const int nColor = bByLayer ? bridge_groups::kByLayerColor : static_cast<int>(i < 2 ? i : i + 1);
        for (OstrelBridge* pBridge : groups[i])
            pBridge->setColorIndex(nColor);
    }
}

CBridgeUtility::BridgeGroups CBridgeUtility::GroupParallelBridges(BridgeList bridges)
{
    BridgeGroups groups;
    // Walking from the back makes the last run found the first group, and each group lists its
    // runs in reverse order.
    for (auto it = bridges.rbegin(); it != bridges.rend(); ++it)
        bridge_groups::AddToMatchingGroup(groups, *it, [](const OstrelBridge* pFirst, const OstrelBridge* pBridge) {
            // Slope is ignored, and runs pointing opposite ways still count as parallel.
            return GetPlanDirection(pFirst).isParallelTo(GetPlanDirection(pBridge));
        });
    return groups;
}

CBridgeUtility::BridgeGroups CBridgeUtility::GroupCodirectionalBridges(BridgeList bridges)
{
    using bridge_groups::Direction;
    // Two runs need to be parallel within the tight tolerance but may point opposite ways. Any
    // other number is grouped by pointing within 60 degrees of the first run. So 0 and 30 degrees
    // alone give two groups, while 0, 30 and 180 give {0, 30} and {180}.
    const bool bPair = bridges.size() == 2;
    BridgeGroups groups;
    for (OstrelBridge* pBridge : bridges)
        bridge_groups::AddToMatchingGroup(groups, pBridge, [bPair](const OstrelBridge* pFirst, const OstrelBridge* pRun) {
            return bPair ? IsParallelVector(Direction(pFirst), Direction(pRun))
                         : Direction(pFirst).isCodirectionalTo(Direction(pRun),
                                                               bridge_groups::VectorTol(bridge_groups::kLooseDirectionTol));
        });
    return groups;
}

// Sorts runs by where their middle lies relative to their point nearest the mean centre. Take two
// runs in line, from x = -15 to -5 and from 5 to 15, with the mean at 0: the last is offset by +5
// and founds the aside group, the first is offset by -5 and goes to the other group.
CBridgeUtility::BridgeGroups CBridgeUtility::GroupBridgesAroundCentre(BridgeList bridges)
{
    if (bridges.empty())
        return {};
    const cad::Point3d ptCentre = bridge_groups::MeanCentre(bridges);
    const cad::Tol onCentre(bridge_groups::kOnCentreTol, bridge_groups::kOnCentreTol);
    BridgeList through, aside;
    cad::Vector3d reference;
    for (auto it = bridges.rbegin(); it != bridges.rend(); ++it) {
        const cad::Point3d ptNearest = bridge_groups::NearestOnRun(*it, ptCentre);
        const cad::Point3d ptMiddle = (*it)->GetCenterPoint();
        if (ptMiddle.isEqualTo(ptNearest, onCentre)) {
            through.push_back(*it);
            continue;
        }
        const cad::Vector3d offset = ptMiddle - ptNearest;
        // The first offset run, counted from the back, sets the direction that later offsets must
        // share.
        if (aside.empty())
            reference = offset;
        if (aside.empty() ||
            reference.isCodirectionalTo(offset, bridge_groups::VectorTol(bridge_groups::kSameDirectionTol)))
            aside.push_back(*it);
        else
            through.push_back(*it);
    }
    // With both kinds present, the through group comes first; a kind without runs adds no group.
    BridgeGroups groups;
    bridge_groups::AppendSorted(groups, std::move(through));
    bridge_groups::AppendSorted(groups, std::move(aside));
    return groups;
}

CBridgeUtility::BridgeGroups CBridgeUtility::SplitGroupsAtCrossing(BridgeGroups groups)
{
    // Must come first, as the crossing is taken from the front runs of the first two groups.
    std::erase_if(groups, [](const BridgeList& group) { return group.empty(); });
    cad::Point3d ptCrossing;
    // Returning here leaves the runs uncut.
    if (groups.size() < 2 || !bridge_groups::FindCrossing(groups[0].front(), groups[1].front(), ptCrossing))
        return {};
    BridgeGroups arms;
    // Each group, including a third or later one, is cut at the one crossing and yields up to two
    // arms. Both lists live for the whole group because SplitBridgeAtPoint picks the arm by the
    // runs already in them. Far halves it creates are added opened for write, so the arms can hold
    // runs the caller did not open.
    for (const BridgeList& group : groups) {
        BridgeList arm1, arm2;
        for (OstrelBridge* pBridge : group)
            SplitBridgeAtPoint(pBridge, ptCrossing, arm1, arm2);
        bridge_groups::AppendSorted(arms, std::move(arm1));
        bridge_groups::AppendSorted(arms, std::move(arm2));
    }
    return arms;
}

// A vertical run gives the zero vector.
cad::Vector3d CBridgeUtility::GetPlanDirection(const OstrelBridge* pBridge)
{
    const cad::Vector3d direction = bridge_groups::Direction(pBridge);
    return cad::Vector3d(direction.x, direction.y, 0.0);
}

// Opposite directions count as parallel, and lengths do not matter.
bool CBridgeUtility::IsParallelVector(const cad::Vector3d& v1, const cad::Vector3d& v2)
{
    return v1.isParallelTo(v2, bridge_groups::VectorTol(bridge_groups::kSameDirectionTol));
}
