/*
 * Joins selected runs that lie end to end in a straight line, so that a chain collapses into a
 * single entity. Execute indexes the whole selection once and then works from its back: the last
 * run takes in its neighbours and is looked up again at its new ends until nothing more fits, when
 * it leaves the list. A merged run is erased from the drawing, so MergePass takes its id out of
 * the selection and the candidates at once.
 */
#include "plan/tray/CMergeBridgeCmd.h"

#include "common/base/CRefusalUtil.h"
#include "common/drawing/CExtentUtil.h"
#include "common/drawing/CSelectUtil.h"
#include "common/geometry/CEntitySpatialIndex.h"
#include "common/geometry/CGePointUtil.h"

#include "entities/tray/OstrelBridge.h"

#include "host/database/ObjectGuard.h"
#include "host/geometry/Extents3d.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kMergeEndTol = 1e-4;
// In radians: over a run of 10000 units this allows about 0.1 of sideways drift.
constexpr double kMergeAngleTol = 1e-5;
constexpr double kMergePropertyTol = 1e-7;
constexpr int kMergeRunsPerCell = 10;

// An id that is not in the list is no error: a run that Execute has popped can still turn up as a
// candidate for a later one.
void EraseMergedId(cad::ObjectIdArray& ids, const cad::ObjectId& id)
{
    ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
}

// The runs indexed near both ends of the run, each once.
cad::ObjectIdArray MergeCandidates(const CEntitySpatialIndex& index, const OstrelBridge* pBridge)
{
    cad::ObjectIdArray candidates;
    for (const cad::Point3d& pt : {pBridge->GetStartPoint(), pBridge->GetEndPoint()}) {
        cad::ObjectIdArray near;
        index.GetBlockEntities(pt.convert2d(), near);
        for (const cad::ObjectId& id : near)
            if (std::find(candidates.begin(), candidates.end(), id) == candidates.end())
                candidates.push_back(id);
    }
    return candidates;
}

// A pair counts as apart when the extents of either run cannot be had, so it is not merged.
bool MergeExtentsMeet(const OstrelBridge* pA, const OstrelBridge* pB)
{
    cad::Extents3d a, b;
    return pA->getGeomExtents(a) == cad::Status::ok && pB->getGeomExtents(b) == cad::Status::ok &&
           CExtentUtil::Intersect(a, b);
}

// Merges B into A when it continues A; B is erased then.
bool MergeIfContinuation(OstrelBridge* pA, OstrelBridge* pB)
{
    cad::Point3d ptFarA, ptFarB;
    if (!MergeExtentsMeet(pA, pB) || !CMergeBridgeCmd::IsContinuation(pA, pB, ptFarA, ptFarB) ||
        !CMergeBridgeCmd::HaveSameProperties(pA, pB))
        return false;
    // The merged run points from A's far end to B's, so A turns round when the shared end was its
    // start: A from 10 to 0 and B from 10 to 20 give 0 to 20.
    pA->SetStartPoint(ptFarA, true);
    pA->SetEndPoint(ptFarB, true);
    pB->erase();
    return true;
}

// One pass over the candidates, last first; true when anything merged.
bool MergePass(const cad::ObjectId& id, OstrelBridge* pBridge, cad::ObjectIdArray& selectedIds,
               cad::ObjectIdArray& candidateIds)
{
    bool bMerged = false;
    // Going backwards keeps the indices still to come valid when a merged candidate is taken out.
    for (std::size_t i = candidateIds.size(); i-- > 0;) {
        const cad::ObjectId candidateId = candidateIds[i];
        if (candidateId == id)
            continue;
        cad::ObjectGuard<OstrelBridge> other(candidateId, cad::OpenMode::forWrite);
        if (other.openStatus() != cad::Status::ok || !MergeIfContinuation(pBridge, other.object()))
            continue;
        EraseMergedId(selectedIds, candidateId);
        candidateIds.erase(candidateIds.begin() + static_cast<std::ptrdiff_t>(i));
        bMerged = true;
    }
    return bMerged;
}

} // namespace

void CMergeBridgeCmd::Execute()
{
    cad::ObjectIdArray selectedIds;
    if (!CSelectUtil::PromptSelectEnts(L"\n选择要合并的线槽<退出>:", selectedIds, OstrelBridge::desc()) ||
        selectedIds.empty())
        return;
    if (selectedIds.size() < 2) {
        CRefusalUtil::Print(L"\n请选择至少2段线槽.", L"no runs were merged: the selection holds fewer than two");
        return;
    }
    CEntitySpatialIndex index;
    index.CreateByBlockCount(selectedIds, kMergeRunsPerCell);
    // Each turn either erases at least one run or pops the last id, so the loop ends. After a
    // merge the same id stays last and is searched again at its moved ends.
    while (!selectedIds.empty()) {
        const cad::ObjectId id = selectedIds.back();
        cad::ObjectGuard<OstrelBridge> bridge(id, cad::OpenMode::forWrite);
        if (bridge.openStatus() != cad::Status::ok)
            break;
        cad::ObjectIdArray candidateIds = MergeCandidates(index, bridge.object());
        if (!MergeNeighbours(id, bridge.object(), selectedIds, candidateIds))
            selectedIds.pop_back();
    }
    index.ReleaseSpatialBlock();
}

bool CMergeBridgeCmd::MergeNeighbours(const cad::ObjectId& id, OstrelBridge* pBridge, cad::ObjectIdArray& selectedIds,
                                      cad::ObjectIdArray& candidateIds)
{
    bool bAny = false;
    // A merge moves the run's ends, so a candidate refused before may fit now: with A from 0 to
    // 10, B from 10 to 20 and C from 20 to 30, a pass that meets C first refuses it and takes B,
    // and the next pass takes C.
    while (MergePass(id, pBridge, selectedIds, candidateIds))
        bAny = true;
    return bAny;
}

bool CMergeBridgeCmd::IsContinuation(const OstrelBridge* pBridgeA, const OstrelBridge* pBridgeB, cad::Point3d& ptFarA,
                                     cad::Point3d& ptFarB)
{
    const cad::Point3d a[2] = {pBridgeA->GetStartPoint(), pBridgeA->GetEndPoint()};
    const cad::Point3d b[2] = {pBridgeB->GetStartPoint(), pBridgeB->GetEndPoint()};
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j) {
            if (!CGePointUtil::IsEqual(a[i], b[j], kMergeEndTol))
                continue;
            ptFarA = a[1 - i];
            ptFarB = b[1 - j];
            const cad::Vector2d fromA = a[i].convert2d() - ptFarA.convert2d();
            const cad::Vector2d fromB = a[i].convert2d() - ptFarB.convert2d();
            // Both vectors point at the shared end, so runs on opposite sides of it are half a
            // turn apart: 0 to 10 and 10 to 20 give 10 and -10. A run folded back over the other
            // gives an angle of 0 and is refused, though the far points are already set by then.
            return std::fabs(fromA.angleTo(fromB) - std::numbers::pi) < kMergeAngleTol;
        }
    return false;
}

bool CMergeBridgeCmd::HaveSameProperties(const OstrelBridge* pBridgeA, const OstrelBridge* pBridgeB)
{
    const auto same = [](double x, double y) { return std::fabs(x - y) <= kMergePropertyTol; };
    return same(pBridgeA->GetSegLength(), pBridgeB->GetSegLength()) &&
           same(pBridgeA->GetWidth(), pBridgeB->GetWidth()) &&
           same(pBridgeA->GetThickness(), pBridgeB->GetThickness()) &&
           same(pBridgeA->GetFillRate(), pBridgeB->GetFillRate()) && pBridgeA->GetHasCover() == pBridgeB->GetHasCover();
}
