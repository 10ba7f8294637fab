/*
 * Places a pattern family by scale and rotation and compares families exactly, without tolerance.
 */
#include "host/database/entities/HatchPatternLine.h"

namespace cad {

HatchPatternLine HatchPatternLine::transformed(double scale, double rotation) const
{
    HatchPatternLine out;
    out.angle = angle + rotation;
    out.basePoint = Point2d(basePoint.x * scale, basePoint.y * scale).rotateBy(rotation);
    out.offset = (offset * scale).rotateBy(rotation);
    out.dashes.reserve(dashes.size());
    // Scale must be positive: the sign tells dashes from gaps, so a negative one would swap them,
    // and 0 would turn them all into dots.
    for (double d : dashes)
        out.dashes.push_back(d * scale);
    return out;
}

bool HatchPatternLine::operator==(const HatchPatternLine& o) const
{
    return angle == o.angle && basePoint.x == o.basePoint.x && basePoint.y == o.basePoint.y &&
           offset.x == o.offset.x && offset.y == o.offset.y && dashes == o.dashes;
}

} // namespace cad
