#pragma once

#include "host/geometry/Point3d.h"

namespace cad {

// A vector drawn over a picture after the entities (the screen's temporary
// vectors): world coordinates, a colour index, dashed when highlighted.
struct OverlayVector {
    Point3d from;
    Point3d to;
    int colorIndex = 7;
    bool dashed = false;
};

} // namespace cad
