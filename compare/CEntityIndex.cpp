/*
 * Finds the entities of one drawing that equal a given entity, without comparing it against the
 * whole drawing. BuildEntityIndex sorts a list of ids into buckets by class name and position key,
 * and both Find methods go through ForEachEqual, which picks a bucket, narrows it by anchor and
 * leaves the verdict to CCompareOption::IsEqual. The index holds ids, not open entities, and a
 * probe opens its candidates again. Build it before searching, and rebuild it when the entities
 * change.
 */
#include "compare/CEntityIndex.h"

#include "compare/CCompareOption.h"
#include "compare/CEntityEqualRules.h"

#include "host/base/RxClass.h"
#include "host/database/BlockTableRecord.h"
#include "host/database/BlockTableRecordIterator.h"
#include "host/database/Database.h"
#include "host/database/Entity.h"
#include "host/database/ObjectGuard.h"
#include "host/database/ProxyEntity.h"
#include "host/geometry/Extents3d.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

cad::ObjectIdArray CEntityIndex::GetModelSpaceEntityIds(cad::Database* pDb)
{
    cad::ObjectIdArray ids;
    if (!pDb)
        return ids;
    cad::ObjectGuard<cad::BlockTableRecord> space(pDb->modelSpaceId(), cad::OpenMode::forRead);
    if (!space)
        return ids;
    auto it = space->newIterator();
    for (it->start(); !it->done(); it->step()) {
        // The extents are fetched purely as a test: GetPositionKey needs them, and an entity
        // without them would land under key 0.
        cad::ObjectGuard<cad::Entity> ent(it->getEntityId(), cad::OpenMode::forRead);
        cad::Extents3d extents;
        if (ent && !cad::ProxyEntity::cast(ent.object()) && ent->getGeomExtents(extents) == cad::Status::ok)
            ids.push_back(it->getEntityId());
    }
    return ids;
}

int CEntityIndex::GetPositionKey(const cad::Entity* pEnt)
{
    cad::Extents3d extents;
    if (pEnt->getGeomExtents(extents) != cad::Status::ok)
        return 0;
    const double sum = extents.minPoint().x + extents.minPoint().y + extents.maxPoint().x + extents.maxPoint().y;
    // Sums beyond the 32-bit range share the outermost keys; no number, 0.
    constexpr double kLowest = std::numeric_limits<std::int32_t>::min();
    constexpr double kHighest = std::numeric_limits<std::int32_t>::max();
    if (std::isnan(sum))
        return 0;
    // Converting a double outside the 32-bit range to an integer is undefined, so such sums,
    // infinities included, are caught first. Both substitutes are multiples of 4, like the
    // ordinary keys: 2147483647 - 3 = 2147483644.
    if (sum <= kLowest || sum >= kHighest)
        return sum > 0 ? static_cast<int>(kHighest) - 3 : static_cast<int>(kLowest);
    // A box from (1.5, 2) to (4, 6.2) has the sum 13.7, which becomes 13 and then 12. A sum of
    // -5.5 becomes -5 and then -4.
    const auto k = static_cast<std::int32_t>(sum);
    return k - k % 4;
}

void CEntityIndex::BuildEntityIndex(const cad::ObjectIdArray& ids)
{
    m_index.clear();
    for (size_t i = 0; i < ids.size(); ++i) {
        cad::ObjectGuard<cad::Entity> ent(ids[i], cad::OpenMode::forRead);
        if (!ent)
            continue;
        Bucket& bucket = m_index[ent->isA()->name()][GetPositionKey(ent.object())];
        // The position counts ids that could not be opened too, so it remains a valid index into
        // the caller's list.
        const Entry entry(static_cast<int>(i), ids[i]);
        cad::Point3d anchor;
        double tolerance = 0;
        if (CEntityEqualRules::GetAnchor(ent.object(), 0, anchor, tolerance))
            bucket.anchored.emplace_back(anchor.x, entry);
        else
            bucket.others.push_back(entry);
    }
    // The binary search in ForEachEqual requires this order by x.
    for (auto& [name, byKey] : m_index)
        for (auto& [key, bucket] : byKey)
            std::stable_sort(bucket.anchored.begin(), bucket.anchored.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
}

template <class Take>
bool CEntityIndex::ForEachEqual(const cad::Entity* pEnt, const CCompareOption& option, Take take) const
{
    const auto byClass = m_index.find(pEnt->isA()->name());
    if (byClass == m_index.end())
        return false;
    const auto found = byClass->second.find(GetPositionKey(pEnt));
    if (found == byClass->second.end())
        return false;
    const Bucket& bucket = found->second;
    std::vector<Entry> candidates = bucket.others;
    cad::Point3d anchor;
    double tolerance = 0;
    if (CEntityEqualRules::GetAnchor(pEnt, option.m_dPrecision, anchor, tolerance)) {
        // With anchor x 100 and tolerance 0.01, this collects anchors from 99.99 to 100.01. The
        // ends are included, which is slightly wider than the strict rule; y is left to the full
        // comparison.
        auto it = std::lower_bound(bucket.anchored.begin(), bucket.anchored.end(), anchor.x - tolerance,
                                   [](const auto& item, double x) { return item.first < x; });
        for (; it != bucket.anchored.end() && it->first <= anchor.x + tolerance; ++it)
            candidates.push_back(it->second);
    } else {
        // A probe without a usable anchor cannot be narrowed, so it meets the whole bucket.
        for (const auto& item : bucket.anchored)
            candidates.push_back(item.second);
    }
    // Candidates are met in model-space order, as a scan of the bucket would.
    std::sort(candidates.begin(), candidates.end());
    bool equal = false;
    for (const Entry& entry : candidates) {
        cad::ObjectGuard<cad::Entity> candidate(entry.second, cad::OpenMode::forRead);
        if (candidate && option.IsEqual(pEnt, candidate.object())) {
            take(entry);
            equal = true;
        }
    }
    return equal;
}

bool CEntityIndex::FindEqualEntities(const cad::Entity* pEnt, cad::ObjectIdArray& equalIds,
                                     const CCompareOption& option) const
{
    return ForEachEqual(pEnt, option, [&](const Entry& entry) { equalIds.push_back(entry.second); });
}

bool CEntityIndex::FindEqualPositions(const cad::Entity* pEnt, std::vector<int>& positions,
                                      const CCompareOption& option) const
{
    return ForEachEqual(pEnt, option, [&](const Entry& entry) { positions.push_back(entry.first); });
}
