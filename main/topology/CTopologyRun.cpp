/*
 * Fills a record from an entity that is held open only while Read runs, trying it as a tray first
 * and then as a channel.
 */
#include "main/topology/CTopologyRun.h"

#include "entities/tray/OstrelBridge.h"
#include "entities/tray/OstrelChannel.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/Polyline.h"

#include <cmath>

// Defined here, where cad::Polyline is a complete type: the header only declares it, and the
// unique_ptr members need the whole type to delete it.
CTopologyRun::CTopologyRun() = default;

CTopologyRun::~CTopologyRun() = default;

double CTopologyRun::PlanLength() const
{
    return std::hypot(start.x - end.x, start.y - end.y);
}

std::unique_ptr<CTopologyRun> CTopologyRun::Read(const cad::ObjectId& id, std::int32_t drawing)
{
    cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forRead);
    if (!entity)
        return nullptr;
    auto run = std::make_unique<CTopologyRun>();
    run->id = id;
    run->handle = entity->handle();
    run->drawing = drawing;
    entity->getGeomExtents(run->extents);
    if (const auto* tray = OstrelBridge::cast(entity.object())) {
        run->start = tray->GetStartPoint();
        run->end = tray->GetEndPoint();
        run->vertical = tray->GetObliqueType() == BridgeObliqueType::Vertical;
        run->number = tray->GetNumber();
        // The record takes over the polyline the entity returns and deletes it when it goes
        // itself.
        run->boundary.reset(tray->GetBoundaryPolyline());
        run->centre.reset(tray->GetCenterPolyline());
    } else if (const auto* channel = OstrelChannel::cast(entity.object())) {
        run->start = channel->GetStartPoint();
        run->end = channel->GetEndPoint();
        run->elevation = channel->GetElevation();
        run->number = channel->GetNumber();
        run->boundary.reset(channel->GetBoundaryPolyline());
        run->centre.reset(channel->GetCenterPolyline());
    } else {
        return nullptr;
    }
    // The run builder uses both lines without a check, so a run lacking either is not handed out.
    if (!run->boundary || !run->centre)
        return nullptr;
    return run;
}
