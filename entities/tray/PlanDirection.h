#pragma once

#include "host/geometry/Matrix3d.h"
#include "host/geometry/Vector2d.h"

// A plan direction carried through a transform, for the tray pieces that
// keep a direction beside their points: the direction turns, mirrors and
// scales with the matrix, so a rotated or mirrored piece still points along
// its run.
class PlanDirection {
public:
    // A matrix that flattens the direction to nothing in plan keeps the old
    // one: a piece always has a direction.
    static cad::Vector2d Transform(const cad::Vector2d& direction, const cad::Matrix3d& xform);
};
