// Moving, copying, measuring, intersecting and highlighting entities.
#include "common/drawing/CEntityUtil.h"

#include "common/geometry/CGePointUtil.h"
#include "host/database/Entity.h"
#include "host/database/ObjectGuard.h"
#include "host/editor/CommandLine.h"
#include "host/editor/Display.h"
#include "host/editor/Views.h"
#include "host/platform/Clock.h"
#include "host/ui/MessagePump.h"

#include <algorithm>
#include <cstdint>

namespace {

// Tolerance handed to FindPoint when IntersectEachOther looks for a meeting it already holds. A
// larger value would merge meetings that are truly apart.
constexpr double kSameIntersection = 1e-7;

// Shows the changed highlights: the current document's queued graphics go
// to the screen, and the display is brought up to date.
void ShowHighlights()
{
    cad::updateDisplay();
    cad::Views::regen();
}

} // namespace

void CEntityUtil::Move(cad::Entity* pEnt, const cad::Vector3d& offset)
{
    if (pEnt)
        pEnt->transformBy(cad::Matrix3d::translation(offset));
}

void CEntityUtil::Move(cad::Entity* pEnt, const cad::Point3d& ptFrom, const cad::Point3d& ptTo)
{
    // The offset is target minus start: from (1, 2, 0) to (4, 6, 0) the entity moves by (3, 4, 0).
    Move(pEnt, ptTo - ptFrom);
}

void CEntityUtil::TransformBy(const cad::ObjectIdArray& ids, const cad::Matrix3d& xform)
{
    // The matrix is applied once per listed id, so an id listed twice is transformed twice. Pass
    // each id once.
    for (const cad::ObjectId& id : ids) {
        cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forWrite);
        if (entity)
            entity->transformBy(xform);
    }
}

cad::Entity* CEntityUtil::Clone(const cad::ObjectId& id)
{
    cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forRead);
    // The clone is an object of its own and stays usable after the guard closes the source. The
    // caller must delete it, for which DeleteEnts will do, or hand it to a database.
    return entity ? cad::Entity::cast(entity->clone()) : nullptr;
}

cad::Point3d CEntityUtil::GetCenterPoint(const cad::Entity* pEnt)
{
    if (!pEnt)
        return cad::Point3d();
    cad::Extents3d extents;
    pEnt->getGeomExtents(extents);
    return CGePointUtil::GetMiddlePoint(extents.minPoint(), extents.maxPoint());
}

cad::Status CEntityUtil::IntersectWith(const cad::ObjectId& firstId, const cad::ObjectId& secondId,
                                       cad::Intersect type, const cad::Plane& projectionPlane,
                                       cad::Point3dArray& points)
{
    // Both guards last to the end of the method, so both entities are still open while the host
    // computes the meetings.
    cad::ObjectGuard<cad::Entity> first(firstId, cad::OpenMode::forRead);
    cad::ObjectGuard<cad::Entity> second(secondId, cad::OpenMode::forRead);
    if (!first || !second)
        return cad::Status::failure;
    return first->intersectWith(second.object(), type, projectionPlane, points);
}

void CEntityUtil::IntersectEachOther(const cad::ObjectIdArray& ids, bool bProjectToXY, cad::Point3dArray& points)
{
    // Written as i + 1 < size because size() - 1 would wrap round to a huge number on an empty
    // list. The inner loop starts at i + 1, so no entity meets itself and each pair is tried once:
    // four ids give six pairs.
    for (std::size_t i = 0; i + 1 < ids.size(); ++i) {
        cad::ObjectGuard<cad::Entity> first(ids[i], cad::OpenMode::forRead);
        if (!first)
            continue;
        for (std::size_t j = i + 1; j < ids.size(); ++j) {
            cad::ObjectGuard<cad::Entity> second(ids[j], cad::OpenMode::forRead);
            if (!second)
                continue;
            // Each pair gets a fresh list, so whatever a failed intersection may have left there
            // never reaches the caller's points.
            cad::Point3dArray found;
            const cad::Status status =
                bProjectToXY
                    ? first->intersectWith(second.object(), cad::Intersect::onBothOperands, cad::Plane(), found)
                    : first->intersectWith(second.object(), cad::Intersect::onBothOperands, found);
            if (status != cad::Status::ok)
                continue;
            // A negative index from FindPoint means the point is new. The search runs over the
            // growing result, so repeats within one pair are dropped as well: of meetings at x = 5
            // and x = 5.00000005, otherwise equal, only the first stays.
            for (const cad::Point3d& p : found)
                if (CGePointUtil::FindPoint(points, p, kSameIntersection) < 0)
                    points.push_back(p);
        }
    }
}

void CEntityUtil::Highlight(const cad::ObjectIdArray& ids, bool bHighlight)
{
    for (const cad::ObjectId& id : ids) {
        cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forWrite);
        if (!entity)
            continue;
        if (bHighlight)
            entity->highlight();
        else
            entity->unhighlight();
    }
}

void CEntityUtil::Blink(const cad::ObjectIdArray& ids, int nInterval, int nDuration)
{
    // Elapsed time is an unsigned 32-bit difference, so it stays right when the counter wraps: a
    // start of 4294967290 and a reading of 10 give 16. It is widened to 64 bits before the
    // comparison, so a negative duration compares as negative and ends the loop after one cycle.
    const std::uint32_t start = cad::tickCount();
    bool highlighted = false;
    do {
        if (cad::CommandLine::instance().userBreak()) {
            Highlight(ids, false);
            return;
        }
        // Flipping before drawing makes the first cycle highlight. If a cycle takes exactly its
        // interval, interval 100 and duration 250 give on, off, on: the elapsed 300 then ends the
        // loop with the entities highlighted.
        highlighted = !highlighted;
        Highlight(ids, highlighted);
        ShowHighlights();
        cad::pumpMessages(nInterval);
    } while (static_cast<std::int64_t>(cad::tickCount() - start) <= nDuration);
}

void CEntityUtil::Blink(const cad::ObjectId& id, int nInterval, int nDuration)
{
    Blink(cad::ObjectIdArray{id}, nInterval, nDuration);
}

bool CEntityUtil::AvoidOverlapping(cad::Entity*, double, double, double, double&, double&)
{
    return true;
}
