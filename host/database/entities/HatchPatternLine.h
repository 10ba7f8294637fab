#pragma once

#include "host/geometry/Point3d.h"

namespace cad {

// One family of parallel lines of a hatch pattern: the line through
// basePoint at angle (radians), repeated every offset (in drawing axes, not
// along the line), drawn with a dash pattern that starts at each line's own
// origin (positive lengths are dashes, negative ones gaps, 0 a dot; no dashes
// is a continuous line).
struct CAD_API HatchPatternLine {
    double angle = 0.0;
    Point2d basePoint;
    Vector2d offset;
    DoubleArray dashes;

    // The family scaled about the origin, then turned by rotation about it.
    HatchPatternLine transformed(double scale, double rotation) const;
    bool operator==(const HatchPatternLine& o) const;
};

using HatchPatternLines = std::vector<HatchPatternLine>;

} // namespace cad
