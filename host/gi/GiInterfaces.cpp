// Out-of-line destructors and default primitives of the world-draw interfaces.
#include "host/geometry/Matrix3d.h"
#include "host/gi/GiCommonDraw.h"
#include "host/gi/GiViewportDraw.h"

#include <cmath>

namespace cad {

GiSubEntityTraits::~GiSubEntityTraits() = default;
GiDrawableTraits::~GiDrawableTraits() = default;
GiGeometry::~GiGeometry() = default;
GiCommonDraw::~GiCommonDraw() = default;
GiWorldDraw::~GiWorldDraw() = default;
GiViewportDraw::~GiViewportDraw() = default;
GiViewport::~GiViewport() = default;

namespace {

// Centre of the circle through three points, or false when they are collinear.
bool circleThrough(const Point3d& p1, const Point3d& p2, const Point3d& p3, Point3d& center, Vector3d& normal)
{
    const Vector3d a = p2 - p1, b = p3 - p1;
    const Vector3d n = a.crossProduct(b);
    const double n2 = n.lengthSqrd();
    // Exact zero means collinear or coincident points; nearly collinear ones pass and give a very
    // large circle.
    if (n2 == 0.0)
        return false;
    // Offset from p1 to the circumcentre. For (0,0), (2,0), (0,2): n is (0,0,4), n2 is 16, the sum
    // is (32,32,0), and dividing by 32 gives the centre (1,1).
    const Vector3d t = (n.crossProduct(a) * b.lengthSqrd() + b.crossProduct(n) * a.lengthSqrd()) / (2.0 * n2);
    center = p1 + t;
    normal = n.normal();
    return true;
}

} // namespace

bool GiGeometry::circle(const Point3d& p1, const Point3d& p2, const Point3d& p3)
{
    Point3d c;
    Vector3d n;
    // Without a circle nothing is drawn, and false tells the caller to carry on, not that drawing
    // failed.
    if (!circleThrough(p1, p2, p3, c, n))
        return false;
    return circle(c, c.distanceTo(p1), n);
}

bool GiGeometry::circularArc(const Point3d& start, const Point3d& point, const Point3d& end, GiArcType arcType)
{
    Point3d c;
    Vector3d n;
    // Collinear points degrade to the straight line from start to end; the middle point is
    // dropped.
    if (!circleThrough(start, point, end, c, n)) {
        const Point3d pts[2] = {start, end};
        return polyline(2, pts);
    }
    const Vector3d sv = start - c;
    // The normal comes from the order start, point, end, so turning counterclockwise about it from
    // start passes through the middle point before reaching end.
    const double sweep = sv.angleTo(end - c, n);
    return circularArc(c, sv.length(), n, sv, sweep, arcType);
}

bool GiGeometry::mesh(std::uint32_t rows, std::uint32_t columns, const Point3d* vertices, const GiEdgeData*,
                      const GiFaceData*, const GiVertexData*)
{
    // Edges of the grid as polylines along rows and along columns.
    std::vector<Point3d> line;
    // Vertices are stored row by row, so row r begins at r * columns. Edge, face and vertex data
    // are ignored here.
    for (std::uint32_t r = 0; r < rows; ++r) {
        line.assign(vertices + r * columns, vertices + (r + 1) * columns);
        if (polyline(line))
            return true;
    }
    for (std::uint32_t c = 0; c < columns; ++c) {
        line.clear();
        for (std::uint32_t r = 0; r < rows; ++r)
            line.push_back(vertices[r * columns + c]);
        if (polyline(line))
            return true;
    }
    return false;
}

} // namespace cad
