/*
 * Tests a point against a polygon by counting the edges crossed by a ray towards +X.
 */
#include "host/geometry/PolygonMath.h"

namespace cad::polygonmath {

bool isInside(const Point2d& p, const Point2dArray& polygon)
{
    bool in = false;
    // j trails i by one and starts at the last corner, which closes the polygon. For an empty one
    // the start value wraps, but the loop does not run and the result is false.
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Point2d& a = polygon[i];
        const Point2d& b = polygon[j];
        // The strict comparison on both ends counts a corner shared by a rising pair of edges
        // once, and rules out horizontal edges before the division by b.y - a.y.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            in = !in;
    }
    return in;
}

} // namespace cad::polygonmath
