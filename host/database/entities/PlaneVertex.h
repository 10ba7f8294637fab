#pragma once

#include "host/geometry/Point2d.h"

#include <vector>

namespace cad {

// A vertex of a polyline in the coordinates of its plane: the point, the
// bulge of the segment it starts (tan(sweep / 4), positive counterclockwise)
// and that segment's start and end widths.
struct PlaneVertex {
    Point2d point;
    double bulge = 0.0;
    double startWidth = 0.0;
    double endWidth = 0.0;

    bool operator==(const PlaneVertex&) const = default;
};

using PlaneVertices = std::vector<PlaneVertex>;

} // namespace cad
