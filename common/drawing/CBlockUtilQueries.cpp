// Geometric questions about block references in place, their ordering and
// the groups of references that crowd each other.
#include "common/drawing/CBlockUtil.h"

#include "common/base/CConvertUtil.h"
#include "common/drawing/BlockSupport.h"
#include "common/geometry/CPointSpatialIndex.h"
#include "common/geometry/CGePointUtil.h"
#include "host/database/BlockTableRecord.h"
#include "host/database/Curve.h"
#include "host/database/entities/AttributeDefinition.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Circle.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/MText.h"
#include "host/geometry/Plane.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

using block_support::ForEachBlockEntity;

namespace {

// Answers where lines attach to or meet a block reference, which point of it is nearest, which
// references lie in model space, and how references are ordered or crowd each other. Geometric
// questions go through ForEachPlacedEntity, which hands out temporary copies of the symbol's
// entities in their place in the drawing. Ordering turns ids into pairs of id and point, sorts
// those and writes the ids back. Grouping gathers insertion points, finds near ones through a
// spatial index and confirms them by plan distance. Drawing objects are opened for read
// throughout, so nothing in the drawing changes.
constexpr double kFar = 1e40;
// Widens the extents on each side in GetBlkRefLinkPoint, so that an insertion point on the edge is
// not lost to rounding.
constexpr double kLinkTolerance = 1e-4;
// Coordinates closer than this count as the same row or column when sorting.
constexpr double kSameCoordinate = 1e-7;

// Calls fn with a copy of each entity of the reference's symbol placed by
// the reference (attributes are not part of the symbol); entities that
// cannot be placed are skipped. False when the definition does not open.
bool ForEachPlacedEntity(const cad::BlockReference& reference,
                         const std::function<void(const cad::Entity& original, cad::Entity& placed)>& fn)
{
    // Opened merely to find out whether it can be; the temporary guard closes the block again
    // before the walk below opens it.
    if (!cad::ObjectGuard<cad::BlockTableRecord>(reference.blockTableRecord(), cad::OpenMode::forRead))
        return false;
    const cad::Matrix3d xform = reference.blockTransform();
    ForEachBlockEntity(reference.blockTableRecord(), cad::OpenMode::forRead, [&](cad::Entity& entity) {
        cad::Entity* copy = nullptr;
        // A transform the entity cannot take, or a copy that was not made, drops that entity and
        // the walk goes on with the next.
        if (entity.getTransformedCopy(xform, copy) != cad::Status::ok || !copy)
            return;
        // The copy belongs to this scope and is deleted once fn returns, so fn must take out
        // points or values and not keep the pointer.
        const std::unique_ptr<cad::Entity> placed(copy);
        fn(entity, *placed);
    });
    return true;
}

double PlanDistance(const cad::Point3d& a, const cad::Point3d& b)
{
    // Elevation is dropped: (0, 0, 0) and (3, 4, 100) are 5 apart.
    return CConvertUtil::ToPoint2d(a).distanceTo(CConvertUtil::ToPoint2d(b));
}

} // namespace

cad::Point3d CBlockUtil::GetBlkRefLinkPoint(const cad::BlockReference* pBlkRef)
{
    if (!pBlkRef)
        return cad::Point3d();
    const cad::Point3d position = pBlkRef->position();
    cad::Extents3d extents;
    GetBlkRefExtent(pBlkRef, extents);
    const cad::Point3d& low = extents.minPoint();
    const cad::Point3d& high = extents.maxPoint();
    // Elevation plays no part. For extents from (0, 0) to (10, 4), an insertion point at
    // (-0.00005, 2) is within tolerance and returned as it is; one at (-1, 2) is outside, and the
    // middle (5, 2) is returned instead.
    if (low.x - kLinkTolerance <= position.x && position.x <= high.x + kLinkTolerance &&
        low.y - kLinkTolerance <= position.y && position.y <= high.y + kLinkTolerance)
        return position;
    return CGePointUtil::GetMiddlePoint(low, high);
}

cad::Point3d CBlockUtil::GetBlkRefLinkPoint(const cad::ObjectId& blkRefId)
{
    cad::ObjectGuard<cad::BlockReference> reference(blkRefId, cad::OpenMode::forRead);
    return reference ? GetBlkRefLinkPoint(reference.object()) : cad::Point3d();
}

bool CBlockUtil::GetClosestIntPoint(const cad::BlockReference* pBlkRef, const cad::Point3d& pt,
                                    cad::Point3d& ptResult)
{
    if (!pBlkRef)
        return false;
    // The line ends at the link point and is not extended, so a symbol whose drawn entities it
    // does not reach gives no meeting and false, with ptResult untouched. Multiline texts are left
    // out, and the meetings are sought in projection on the XY plane.
    const cad::Line line(pt, GetBlkRefLinkPoint(pBlkRef));
    cad::Point3dArray found;
    IntersectWith(pBlkRef, &line, found, false, true, false);
    if (found.empty())
        return false;
    ptResult = CGePointUtil::FindClosestPoint(found, pt);
    return true;
}

void CBlockUtil::IntersectWith(const cad::BlockReference* pBlkRef, const cad::Entity* pEnt, cad::Point3dArray& points,
                               bool bIncludeMText, bool bProjectToXY, bool bExtendEntity)
{
    if (!pBlkRef || !pEnt)
        return;
    // The argument in extendArg is pEnt, so it is the given entity that is extended and not the
    // pieces of the symbol.
    const cad::Intersect type = bExtendEntity ? cad::Intersect::extendArg : cad::Intersect::onBothOperands;
    // The kind is tested on the original, the meeting computed with the placed copy. Points are
    // added to what the array already holds, so callers wanting this symbol's meetings alone pass
    // an empty one, as GetClosestIntPoint does.
    ForEachPlacedEntity(*pBlkRef, [&](const cad::Entity& original, cad::Entity& placed) {
        // Attribute definitions do not show in references.
        if ((!bIncludeMText && cad::MText::cast(&original)) || cad::AttributeDefinition::cast(&original))
            return;
        if (bProjectToXY)
            placed.intersectWith(pEnt, type, cad::Plane(), points);
        else
            placed.intersectWith(pEnt, type, points);
    });
}

void CBlockUtil::AdjustLineEndPointByBlkRef(const cad::BlockReference* pBlkRef, const cad::Point3d& ptStart,
                                            cad::Point3d& ptEnd)
{
    if (!pBlkRef)
        return;
    // Built from the end point as it came in, before the loop below overwrites it.
    const cad::Line line(ptStart, ptEnd);
    cad::Point3dArray found;
    IntersectWith(pBlkRef, &line, found, false, true, true);
    // The strict comparison keeps the first of equally near meetings, and without a meeting ptEnd
    // stays as it was. For a line from (0, 0) to (4, 0) and a symbol crossed at x = 6 and x = 10,
    // the distances are 6 and 10, and the end moves to (6, 0).
    double best = kFar;
    for (const cad::Point3d& p : found) {
        const double distance = PlanDistance(p, ptStart);
        if (distance < best) {
            best = distance;
            ptEnd = p;
        }
    }
}

void CBlockUtil::AdjustLineEndPointByBlkRef(const cad::ObjectId& blkRefId, const cad::Point3d& ptStart,
                                            cad::Point3d& ptEnd)
{
    cad::ObjectGuard<cad::BlockReference> reference(blkRefId, cad::OpenMode::forRead);
    if (reference)
        AdjustLineEndPointByBlkRef(reference.object(), ptStart, ptEnd);
}

bool CBlockUtil::GetClosestPoint(const cad::BlockReference* pBlkRef, const cad::Point3d& pt, cad::Point3d& ptResult,
                                 double& dDistance)
{
    // Set ahead of the null check, so the caller reads the far value whenever no point is found.
    dDistance = kFar;
    if (!pBlkRef)
        return false;
    cad::Point3dArray candidates;
    // Texts and attribute definitions need no filter here: they are not curves and fail the cast.
    // The false keeps the nearest point on the curve itself, without extending it.
    ForEachPlacedEntity(*pBlkRef, [&](const cad::Entity&, cad::Entity& placed) {
        const auto* curve = cad::Curve::cast(&placed);
        cad::Point3d closest;
        if (curve && curve->getClosestPointTo(pt, closest, false) == cad::Status::ok)
            candidates.push_back(closest);
    });
    // Each candidate is the nearest point of its own curve as the host finds it; the choice
    // between curves is then made by plan distance.
    for (const cad::Point3d& p : candidates) {
        const double distance = PlanDistance(p, pt);
        if (distance < dDistance) {
            dDistance = distance;
            ptResult = p;
        }
    }
    return !candidates.empty();
}

void CBlockUtil::GetBlkRefIdsInModelSpace(const cad::ObjectId& blkDefId, cad::ObjectIdArray& blkRefIds,
                                          cad::Database* pDb)
{
    // Emptied before the checks, so a failure leaves an empty list and not the caller's old ids. A
    // null database is a failure here and does not stand for the working one.
    blkRefIds.clear();
    if (!pDb)
        return;
    const cad::ObjectId modelSpace = pDb->modelSpaceId();
    cad::ObjectIdArray references;
    {
        cad::ObjectGuard<cad::BlockTableRecord> block(blkDefId, cad::OpenMode::forRead);
        if (modelSpace.isNull() || !block)
            return;
        // The inner scope closes the definition before its references are opened one by one.
        block->getBlockReferenceIds(references, true, false);
    }
    for (const cad::ObjectId& id : references) {
        cad::ObjectGuard<cad::BlockReference> reference(id, cad::OpenMode::forRead);
        // The owner test drops references nested in other definitions or placed in another space.
        if (reference && reference->ownerId() == modelSpace)
            blkRefIds.push_back(id);
    }
}

void CBlockUtil::Sort(std::vector<CEntityAndPoint>& items, bool bByRow, bool bXAsc, bool bYAsc)
{
    // A merge sort: the orderings compare with a tolerance, which a quick
    // sort's unguarded scans must not be given.
    std::stable_sort(items.begin(), items.end(), GetPointOrder(bByRow, bXAsc, bYAsc));
}

void CBlockUtil::Sort(cad::ObjectIdArray& ids, bool bByRow, bool bXAsc, bool bYAsc)
{
    if (ids.empty())
        return;
    // Ids that are neither block references nor circles get no pair here, so they are missing from
    // the list written back.
    std::vector<CEntityAndPoint> items = GetEntityPoints(ids);
    Sort(items, bByRow, bXAsc, bYAsc);
    ids.clear();
    for (const CEntityAndPoint& item : items)
        ids.push_back(item.m_id);
}

void CBlockUtil::Sort(const cad::Curve* pCurve, std::vector<CEntityAndPoint>& items)
{
    if (!pCurve)
        return;
    std::vector<std::pair<double, CEntityAndPoint>> keyed;
    // Distances are worked out once per item and kept beside it, so the sort compares plain
    // numbers and does not ask the curve again at each comparison.
    for (const CEntityAndPoint& item : items) {
        cad::Point3d closest;
        double distance = 0.0;
        if (pCurve->getClosestPointTo(item.m_pt, closest, true) != cad::Status::ok ||
            pCurve->getDistAtPoint(closest, distance) != cad::Status::ok)
            distance = 0.0;
        keyed.emplace_back(distance, item);
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    items.clear();
    for (const auto& entry : keyed)
        items.push_back(entry.second);
}

void CBlockUtil::Sort(const cad::Curve* pCurve, cad::ObjectIdArray& ids)
{
    // Without a curve the list stays whole, ids of other kinds included, since the filtering in
    // GetEntityPoints has not happened yet.
    if (!pCurve)
        return;
    std::vector<CEntityAndPoint> items = GetEntityPoints(ids);
    Sort(pCurve, items);
    ids.clear();
    for (const CEntityAndPoint& item : items)
        ids.push_back(item.m_id);
}

void CBlockUtil::OverlapBlock(const cad::ObjectIdArray& blkRefIds, double dDistance,
                              std::vector<COverlapBlock>& groups)
{
    groups.clear();
    // Insertion points are indexed rather than the references' extents: a
    // symbol drawn away from its base point still crowds the references
    // inserted next to it.
    cad::ObjectIdArray references;
    // Runs parallel to references: one index stands for the same reference in both, in the spatial
    // index and in grouped, so the two must be filled together.
    cad::Point3dArray positions;
    std::set<cad::ObjectId> seen;
    for (const cad::ObjectId& id : blkRefIds) {
        cad::ObjectGuard<cad::BlockReference> reference(id, cad::OpenMode::forRead);
        // A repeated id is taken once; otherwise the reference would find itself as a neighbour at
        // distance 0 and form a group alone.
        if (reference && seen.insert(id).second) {
            references.push_back(id);
            positions.push_back(reference->position());
        }
    }
    if (references.empty())
        return;
    CPointSpatialIndex index;
    index.Create(10, &positions);
    std::vector<bool> grouped(references.size(), false);
    for (std::size_t i = 0; i < references.size(); ++i) {
        if (grouped[i])
            continue;
        // Grouped references are still among the candidates. With insertion points at x = 0, 5 and
        // 9 and a distance of 6, the first opens a group with the second (smallest distance 5),
        // the second is skipped, and the third opens another with the second (smallest distance
        // 4).
        const std::vector<int> members = GetOverlapBlocks(dDistance, static_cast<int>(i), index, positions);
        if (members.empty())
            continue;
        // The far value does not survive the loop, because a group has at least one member besides
        // the reference that opens it.
        COverlapBlock group(positions[i], {}, kFar);
        for (const int member : members) {
            grouped[member] = true;
            group.m_ids.push_back(references[member]);
            if (member != static_cast<int>(i))
                group.m_dMinDistance = std::min(group.m_dMinDistance, PlanDistance(positions[member], positions[i]));
        }
        groups.push_back(std::move(group));
    }
}

std::vector<int> CBlockUtil::GetOverlapBlocks(double dDistance, int nReference, const CPointSpatialIndex& index,
                                              const cad::Point3dArray& positions)
{
    const cad::Point3d& p = positions[nReference];
    std::vector<int> candidates;
    // The index answers for a square, whose corners reach beyond the distance, hence the check
    // below: with a distance of 5, a point offset by (4, 4) is in the square but about 5.66 away
    // and drops out. The comparison is strict, so a distance of 0 gives no members even for
    // coinciding points.
    index.GetPointsInExtent(p.x - dDistance, p.y - dDistance, p.x + dDistance, p.y + dDistance, candidates);
    std::vector<int> members;
    for (const int candidate : candidates)
        if (PlanDistance(positions[candidate], p) < dDistance)
            members.push_back(candidate);
    // The reference alone is no group.
    if (members.size() <= 1)
        members.clear();
    return members;
}

std::vector<CEntityAndPoint> CBlockUtil::GetEntityPoints(const cad::ObjectIdArray& ids)
{
    std::vector<CEntityAndPoint> items;
    for (const cad::ObjectId& id : ids) {
        // Opened as a plain entity so that one guard serves both kinds; the casts then tell them
        // apart. The list's order and repeated ids are kept.
        cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forRead);
        if (!entity)
            continue;
        if (const auto* reference = cad::BlockReference::cast(entity.object()))
            items.emplace_back(id, reference->position());
        else if (const auto* circle = cad::Circle::cast(entity.object()))
            items.emplace_back(id, circle->center());
    }
    return items;
}

CBlockUtil::PointOrder CBlockUtil::GetPointOrder(bool bByRow, bool bXAsc, bool bYAsc)
{
    // The order of X and Y in the function names is not their rank: the SortPointX functions
    // compare y first, as rows need, and the SortPointY functions x first. By row with x ascending
    // and y descending, (5, 10), (3, 2), (0, 10) become (0, 10), (5, 10), (3, 2).
    if (bByRow)
        return bXAsc ? (bYAsc ? SortPointXAscYAsc : SortPointXAscYDesc)
                     : (bYAsc ? SortPointXDescYAsc : SortPointXDescYDesc);
    return bYAsc ? (bXAsc ? SortPointYAscXAsc : SortPointYAscXDesc)
                 : (bXAsc ? SortPointYDescXAsc : SortPointYDescXDesc);
}

bool CBlockUtil::XIsEqual(const CEntityAndPoint& a, const CEntityAndPoint& b)
{
    return std::fabs(a.m_pt.x - b.m_pt.x) < kSameCoordinate;
}

bool CBlockUtil::YIsEqual(const CEntityAndPoint& a, const CEntityAndPoint& b)
{
    return std::fabs(a.m_pt.y - b.m_pt.y) < kSameCoordinate;
}

bool CBlockUtil::IsLessX(const CEntityAndPoint& a, const CEntityAndPoint& b) { return a.m_pt.x < b.m_pt.x; }

bool CBlockUtil::IsLessY(const CEntityAndPoint& a, const CEntityAndPoint& b) { return a.m_pt.y < b.m_pt.y; }

bool CBlockUtil::SortPointXAscYAsc(const CEntityAndPoint& a, const CEntityAndPoint& b)
{
    return YIsEqual(a, b) ? IsLessX(a, b) : IsLessY(a, b);
}

bool CBlockUtil::SortPointXAscYDesc(const CEntityAndPoint& a, const CEntityAndPoint& b)
{
    // Descending is the ascending test with its arguments swapped; the functions below do the
    // same. Rows run from the highest y down, each from left to right.
    return YIsEqual(a, b) ? IsLessX(a, b) : IsLessY(b, a);
}

bool CBlockUtil::SortPointXDescYAsc(const CEntityAndPoint& a, const CEntityAndPoint& b)
{
    return YIsEqual(a, b) ? IsLessX(b, a) : IsLessY(a, b);
}

bool CBlockUtil::SortPointXDescYDesc(const CEntityAndPoint& a, const CEntityAndPoint& b)
{
    return YIsEqual(a, b) ? IsLessX(b, a) : IsLessY(b, a);
}

bool CBlockUtil::SortPointYAscXAsc(const CEntityAndPoint& a, const CEntityAndPoint& b)
{
    return XIsEqual(a, b) ? IsLessY(a, b) : IsLessX(a, b);
}

bool CBlockUtil::SortPointYAscXDesc(const CEntityAndPoint& a, const CEntityAndPoint& b)
{
    // Columns run from right to left, each from the lowest y up.
    return XIsEqual(a, b) ? IsLessY(a, b) : IsLessX(b, a);
}

bool CBlockUtil::SortPointYDescXAsc(const CEntityAndPoint& a, const CEntityAndPoint& b)
{
    return XIsEqual(a, b) ? IsLessY(b, a) : IsLessX(a, b);
}

bool CBlockUtil::SortPointYDescXDesc(const CEntityAndPoint& a, const CEntityAndPoint& b)
{
    // Both senses are swapped: the rightmost column comes first, and within it the highest point.
    return XIsEqual(a, b) ? IsLessY(b, a) : IsLessX(b, a);
}
