/*
 * Carries a plan direction through a matrix as a vector, so translation has no effect and z is
 * dropped.
 */
#include "entities/tray/PlanDirection.h"

#include "host/geometry/Vector3d.h"

cad::Vector2d PlanDirection::Transform(const cad::Vector2d& direction, const cad::Matrix3d& xform)
{
    const cad::Vector3d turned = cad::Vector3d(direction.x, direction.y, 0.0).transformBy(xform);
    const cad::Vector2d plan(turned.x, turned.y);
    return plan.isZeroLength() ? direction : plan;
}
