#pragma once

// Boundary loops from drawing entities. Internal to the host.

#include "host/database/Entity.h"
#include "host/database/entities/BoundaryLoop.h"

namespace cad {

// The closed loop that boundary entities (curves in world coordinates)
// make in the plane that worldToPlane maps to z = elevation: one closed
// curve, or curves meeting end to end. A single lightweight polyline gives
// a polyline loop. notThatKindOfClass for entities that are no curves,
// invalidInput when they do not close up or leave the plane.
Status boundaryFromEntities(const std::vector<const Entity*>& entities, const Matrix3d& worldToPlane, double elevation,
                            BoundaryLoop& loop);

} // namespace cad
