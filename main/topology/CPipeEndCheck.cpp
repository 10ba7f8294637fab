/*
 * Lists the ends of pipes (OstrelCablePath) that touch no other object of the checked kinds.
 * CollectOpenEnds gathers the ids of those kinds, builds a spatial index over them, and asks
 * IsConnected about both ends of each pipe. IsConnected narrows the search through the index and
 * leaves the decision to Touches, which has a rule per kind. Trays, pipes and devices are compared
 * in plan only, lead symbols also by height, for which the constructor reads the drawing's scale.
 */
#include "main/topology/CPipeEndCheck.h"

#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CDwgScaleUtil.h"
#include "common/drawing/CEntityUtil.h"
#include "common/geometry/CEntitySpatialIndex.h"
#include "common/geometry/CPolylineUtil.h"
#include "entities/device/OstrelCablePath.h"
#include "entities/device/OstrelLeadSymbol.h"
#include "entities/device/OstrelRDDevice.h"
#include "entities/device/OstrelRdJiGui.h"
#include "entities/tray/OstrelBridge.h"

#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/Polyline.h"
#include "host/geometry/Extents3d.h"
#include "host/platform/Format.h"

#include <cmath>
#include <memory>

namespace {

bool IsEndCheckKind(const cad::Entity* entity)
{
    return entity->isKindOf(OstrelBridge::desc()) || entity->isKindOf(OstrelCablePath::desc()) ||
           entity->isKindOf(OstrelRDDevice::desc()) || entity->isKindOf(OstrelRdJiGui::desc()) ||
           entity->isKindOf(OstrelLeadSymbol::desc());
}

bool WithinEndTolerance(double a, double b, double tolerance) { return std::abs(a - b) <= tolerance; }

// The tolerance is a radius here, whereas EndEqualInSpace applies it to each axis: with tolerance
// 1, an offset of (0.8, 0.8) is about 1.13 away and fails here, but passes there.
bool EndEqualInPlan(const cad::Point3d& a, const cad::Point3d& b, double tolerance)
{
    return cad::Point2d(a.x, a.y).distanceTo(cad::Point2d(b.x, b.y)) <= tolerance;
}

bool EndEqualInSpace(const cad::Point3d& a, const cad::Point3d& b, double tolerance)
{
    return WithinEndTolerance(a.x, b.x, tolerance) && WithinEndTolerance(a.y, b.y, tolerance) && WithinEndTolerance(a.z, b.z, tolerance);
}

}  // namespace

CPipeEndCheck::CPipeEndCheck(cad::Database* pDb) : m_pDb(pDb ? pDb : cad::workingDatabase())
{
    int infoScale = 0, labelScale = 0;
    // m_infoScale is overwritten only when a scale could be read.
    if (CDwgScaleUtil::GetScale(infoScale, labelScale, m_pDb))
        m_infoScale = infoScale;
}

bool CPipeEndCheck::Touches(const cad::Entity* other, const cad::Point3d& end) const
{
    if (const auto* tray = cad::rxCast<OstrelBridge>(other)) {
        // The boundary polyline is owned here and freed on return; a tray that yields none counts
        // as not touched.
        const std::unique_ptr<cad::Polyline> boundary(tray->GetBoundaryPolyline());
        return boundary && CPolylineUtil::IsIn(boundary.get(), cad::Point2d(end.x, end.y), m_tolerance);
    }
    if (const auto* pipe = cad::rxCast<OstrelCablePath>(other))
        return EndEqualInPlan(end, pipe->GetStartPoint(), m_tolerance) || EndEqualInPlan(end, pipe->GetEndPoint(), m_tolerance);
    // Devices are tested against their extents widened by the tolerance, so an end anywhere inside
    // the box counts as touching, not just one on its edge. Without extents there is no touch.
    if (other->isKindOf(OstrelRDDevice::desc()) || other->isKindOf(OstrelRdJiGui::desc())) {
        cad::Extents3d extents;
        if (other->getGeomExtents(extents) != cad::Status::ok)
            return false;
        return end.x >= extents.minPoint().x - m_tolerance && end.x <= extents.maxPoint().x + m_tolerance &&
               end.y >= extents.minPoint().y - m_tolerance && end.y <= extents.maxPoint().y + m_tolerance;
    }
    // Only z is converted: at scale 100, a drawing height of 30 becomes 30 * 100 * 0.001 = 3
    // metres, while x and y are compared as they are.
    if (const auto* lead = cad::rxCast<OstrelLeadSymbol>(other)) {
        // Lead symbols keep their heights in metres.
        const cad::Point3d inMetres(end.x, end.y, end.z * m_infoScale * 0.001);
        return EndEqualInSpace(inMetres, lead->GetFromPoint(false), m_tolerance) ||
               EndEqualInSpace(inMetres, lead->GetToPoint(false), m_tolerance);
    }
    return false;
}

bool CPipeEndCheck::IsConnected(const cad::Point3d& end, cad::ObjectId pipe, const CEntitySpatialIndex& index) const
{
    cad::ObjectIdArray candidates;
    // The square reaches 1 to each side of the end and only preselects. It must reach at least as
    // far as m_tolerance, or objects that Touches would accept may not be fetched.
    index.GetEntitiesInRectangle(cad::Point2d(end.x - 1, end.y - 1), cad::Point2d(end.x + 1, end.y + 1), candidates);
    for (const cad::ObjectId id : candidates) {
        // The pipe is in the index too and would otherwise match its own end.
        if (id == pipe)
            continue;
        cad::ObjectGuard<cad::Entity> other(id, cad::OpenMode::forRead);
        // An object that cannot be opened is passed over, as if it were not there.
        if (other && Touches(other.object(), end))
            return true;
    }
    return false;
}

std::vector<ResultRow> CPipeEndCheck::CollectOpenEnds() const
{
    cad::ObjectIdArray ids;
    for (const cad::ObjectId id : CDwgDatabaseUtil::GetAllEntityIds(nullptr, m_pDb)) {
        cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forRead);
        if (entity && IsEndCheckKind(entity.object()))
            ids.push_back(id);
    }
    CEntitySpatialIndex index;
    // The index is built after the whole list is gathered, so that an end can meet objects listed
    // after its pipe.
    index.CreateByBlockCount(ids, 10);
    std::vector<ResultRow> rows;
    int sequence = 0;
    for (const cad::ObjectId id : ids) {
        // The ids hold every checked kind; the typed guard stays empty for those that are not
        // pipes, which are then skipped.
        cad::ObjectGuard<OstrelCablePath> pipe(id, cad::OpenMode::forRead);
        if (!pipe)
            continue;
        // Pipes are counted whether or not an end is open, so the numbers shown may have gaps and
        // both ends of a pipe share one: if pipe 1 is connected and pipe 2 open at both ends, two
        // rows numbered 2 result.
        ++sequence;
        const cad::Point3d ends[] = {pipe->GetStartPoint(), pipe->GetEndPoint()};
        // The ends are copies, so the pipe can be closed before IsConnected opens its neighbours.
        pipe.close();
        for (const cad::Point3d& end : ends) {
            if (IsConnected(end, id, index))
                continue;
            ResultRow row;
            row.m_cellTexts = {cad::format(L"%d", sequence), CEntityUtil::GetHandleString(id)};
            row.m_ids = {id};
            // The location is the open end itself, which tells apart two rows of the same pipe.
            row.m_ptLocation = end;
            rows.push_back(std::move(row));
        }
    }
    return rows;
}
