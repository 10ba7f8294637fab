/*
 * Compares rectangles and points interval by interval on each axis, and traces a contour level
 * through a unit grid cell. The contour part interpolates along the four cell edges, then joins
 * the crossings into segments appended to the caller's list.
 */
#include "common/geometry/CGeRectangleUtil.h"

#include "common/geometry/CGePointUtil.h"

#include <algorithm>
#include <cmath>

using cad::Point2d;

CGeRectangleUtil::~CGeRectangleUtil() = default;

bool CGeRectangleUtil::IntersectWithRectangle(const Point2d& a1, const Point2d& a2, const Point2d& b1,
                                              const Point2d& b2, double tol)
{
    // Sorting each pair lets the corners come in either order. Intervals 0..4 and 5..9 are apart
    // with tol 0.5 but not with tol 1, as a gap of exactly tol does not separate.
    const auto apart = [tol](double aLow, double aHigh, double bLow, double bHigh) {
        return std::min(aLow, aHigh) > std::max(bLow, bHigh) + tol || std::min(bLow, bHigh) > std::max(aLow, aHigh) + tol;
    };
    return !apart(a1.x, a2.x, b1.x, b2.x) && !apart(a1.y, a2.y, b1.y, b2.y);
}

bool CGeRectangleUtil::IsIn(const Point2d& min, const Point2d& max, double x, double y, double tol)
{
    return !(x < min.x - tol || x > max.x + tol || y < min.y - tol || y > max.y + tol);
}

bool CGeRectangleUtil::IsIn(const Point2d& min, const Point2d& max, const Point2d& p, double tol)
{
    return IsIn(min, max, p.x, p.y, tol);
}

bool CGeRectangleUtil::InterpolatePointInLine(double a, double b, double level, double& t)
{
    // An edge of equal values has no single crossing, even at the level itself, and would divide
    // by nearly zero below.
    if (std::abs(a - b) < 1e-7) {
        t = 0;
        return false;
    }
    if (level < std::min(a, b) - 1e-7 || level > std::max(a, b) + 1e-7)
        return false;
    // The 1e-7 slack can push the quotient just outside 0..1, hence the clamp; a = 2, b = 6, level
    // 3 gives 0.25.
    t = std::clamp((level - a) / (b - a), 0.0, 1.0);
    return true;
}

namespace {

// The segment from first to second, without the second when they coincide.
cad::Point2dArray Segment(const Point2d& first, const Point2d& second)
{
    // The result may hold a single point, so readers of the segments must not assume two.
    cad::Point2dArray points{first};
    if (CGePointUtil::FindPoint(points, second, 1e-7) < 0)
        points.push_back(second);
    return points;
}

} // namespace

bool CGeRectangleUtil::FindContourPointsInSquare(double (&values)[4], double level,
                                                 std::vector<cad::Point2dArray>& segments)
{
    cad::Point2dArray crossings;
    double t = 0;
    if (InterpolatePointInLine(values[0], values[1], level, t))
        crossings.emplace_back(t, 0);
    if (InterpolatePointInLine(values[1], values[2], level, t))
        crossings.emplace_back(1, t);
    // Taken from corner 3 to corner 2 so that t is x; the crossings thus run bottom, right, top,
    // left.
    if (InterpolatePointInLine(values[3], values[2], level, t))
        crossings.emplace_back(t, 1);
    if (InterpolatePointInLine(values[0], values[3], level, t))
        crossings.emplace_back(0, t);

    if (crossings.size() == 2) {
        segments.push_back(crossings);
    } else if (crossings.size() == 4) {
        const auto& c = crossings;
        // In a saddle cell the pairing with the smaller total length wins. Corner values 10, 0,
        // 10, 0 at level 4 cross at (0.6, 0), (1, 0.4), (0.4, 1), (0, 0.6); 1.13 against 1.70
        // joins c[0]-c[1] and c[2]-c[3].
        if (c[2].distanceTo(c[3]) + c[0].distanceTo(c[1]) > c[1].distanceTo(c[2]) + c[0].distanceTo(c[3])) {
            segments.push_back(Segment(c[0], c[3]));
            segments.push_back(Segment(c[1], c[2]));
        } else {
            segments.push_back(Segment(c[0], c[1]));
            segments.push_back(Segment(c[2], c[3]));
        }
    }
    return !crossings.empty();
}
