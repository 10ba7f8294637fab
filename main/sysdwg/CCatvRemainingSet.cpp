/*
 * Keeps the curves and block references a trace can still take, and finds those near given boxes.
 * The constructor gives each indexed entity a place number, shared by the id list, the remaining
 * flags and the spatial index. Removal only clears a flag, so the index is built once and queries
 * filter its answers by the flags.
 */
#include "main/sysdwg/CCatvRemainingSet.h"

#include "common/drawing/CBlockUtil.h"
#include "common/geometry/CBoxSpatialIndex.h"

#include "host/database/Curve.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/BlockReference.h"
#include "host/geometry/Extents2d.h"
#include "host/geometry/Extents3d.h"

#include <algorithm>

namespace {

// The box a trace looks for the entity in; empty for what a trace never takes.
cad::Extents2d CatvTraceBox(const cad::Entity* pEnt)
{
    cad::Extents2d box;
    const bool isBlock = pEnt->isKindOf(cad::BlockReference::desc());
    if (!isBlock && !pEnt->isKindOf(cad::Curve::desc()))
        return box;
    cad::Extents3d extents;
    // A block without usable extents can still be indexed by its ports alone; a curve without them
    // gets an empty box and is left out.
    if (pEnt->getGeomExtents(extents) == cad::Status::ok && !extents.isEmpty()) {
        box.addPoint(cad::Point2d(extents.minPoint().x, extents.minPoint().y));
        box.addPoint(cad::Point2d(extents.maxPoint().x, extents.maxPoint().y));
    }
    // A port may lie outside the drawn extents: a block reaching x = 10 with a port at x = 12 gets
    // a box up to 12.
    if (isBlock)
        for (const cad::Point3d& port :
             CBlockUtil::GetBlockRefAttributePoints(static_cast<const cad::BlockReference*>(pEnt)))
            box.addPoint(cad::Point2d(port.x, port.y));
    return box;
}

} // namespace

CCatvRemainingSet::CCatvRemainingSet(const cad::ObjectIdArray& modelSpaceIds)
{
    std::vector<cad::Extents2d> boxes;
    for (const cad::ObjectId& id : modelSpaceIds) {
        cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forRead);
        if (!entity)
            continue;
        const cad::Extents2d box = CatvTraceBox(entity.object());
        if (box.isEmpty())
            continue;
        // The size before the push is the entity's place, so skipped entities leave no gap: of a
        // line, a text and a block, the line gets 0 and the block 1.
        m_places.emplace(id, static_cast<int>(m_ids.size()));
        m_ids.push_back(id);
        boxes.push_back(box);
    }
    m_remaining.assign(m_ids.size(), true);
    m_pIndex = std::make_unique<CBoxSpatialIndex>(boxes);
}

CCatvRemainingSet::~CCatvRemainingSet() = default;

void CCatvRemainingSet::Remove(const cad::ObjectId& id)
{
    const auto it = m_places.find(id);
    if (it != m_places.end())
        m_remaining[static_cast<std::size_t>(it->second)] = false;
}

bool CCatvRemainingSet::Contains(const cad::ObjectId& id) const
{
    const auto it = m_places.find(id);
    return it != m_places.end() && m_remaining[static_cast<std::size_t>(it->second)];
}

cad::ObjectIdArray CCatvRemainingSet::Near(const std::vector<cad::Extents3d>& boxes, double tol) const
{
    std::vector<int> places;
    for (const cad::Extents3d& box : boxes) {
        const std::vector<int> meeting = m_pIndex->Meeting(cad::Point2d(box.minPoint().x, box.minPoint().y),
                                                           cad::Point2d(box.maxPoint().x, box.maxPoint().y), tol);
        places.insert(places.end(), meeting.begin(), meeting.end());
    }
    // Places rise in model-space order, so sorting restores it and puts duplicates side by side:
    // hits {7, 2} and {2, 5} become 2, 5, 7.
    std::sort(places.begin(), places.end());
    places.erase(std::unique(places.begin(), places.end()), places.end());
    cad::ObjectIdArray found;
    for (const int place : places)
        if (m_remaining[static_cast<std::size_t>(place)])
            found.push_back(m_ids[static_cast<std::size_t>(place)]);
    return found;
}
