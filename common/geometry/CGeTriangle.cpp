/*
 * Answers plan-view and elevation questions about three stored vertices: orientation,
 * circumcentre, plane height, area, contour crossings, slope and aspect. Orientation and
 * point-to-line distances come from CLineUtil. Both public contour methods build their three edges
 * and pass them to FindContourPoints, which fills the caller's two slots. Results are computed
 * afresh from the vertices on each call, so SetVert needs no follow-up step.
 */
#include "common/geometry/CGeTriangle.h"

#include "common/geometry/CGePointUtil.h"
#include "common/geometry/CLineUtil.h"

#include <algorithm>
#include <cmath>

using cad::Point2d;
using cad::Point3d;
using cad::Vector3d;

CGeTriangle::CGeTriangle(const Point3d& p0, const Point3d& p1, const Point3d& p2) : m_verts{p0, p1, p2} {}

CGeTriangle::CGeTriangle(Point3d (&points)[3]) : m_verts{points[0], points[1], points[2]} {}

CGeTriangle::CGeTriangle(const cad::Point3dArray& points) : m_verts{points[0], points[1], points[2]} {}

CGeTriangle::~CGeTriangle() = default;

Point3d CGeTriangle::GetVert(int i) const
{
    return m_verts[i];
}

void CGeTriangle::SetVert(int i, const Point3d& p)
{
    if (i >= 0 && i < 3)
        m_verts[i] = p;
}

Point2d CGeTriangle::GetGravityCenter() const
{
    return {(m_verts[0].x + m_verts[1].x + m_verts[2].x) / 3, (m_verts[0].y + m_verts[1].y + m_verts[2].y) / 3};
}

void CGeTriangle::GetMinMaxElevation(double& minZ, double& maxZ) const
{
    minZ = std::min({m_verts[0].z, m_verts[1].z, m_verts[2].z});
    maxZ = std::max({m_verts[0].z, m_verts[1].z, m_verts[2].z});
}

void CGeTriangle::SortVerts(int (&order)[3]) const
{
    // The tiny but positive tolerance lets collinear vertices yield 0, which keeps the stored
    // order.
    const bool counterclockwise = CLineUtil::PtInLeftOfLine(m_verts[0], m_verts[1], m_verts[2], 1e-40) >= 0;
    order[0] = 0;
    order[1] = counterclockwise ? 1 : 2;
    order[2] = counterclockwise ? 2 : 1;
}

void CGeTriangle::SortVerts(Point3d (&points)[3])
{
    if (CLineUtil::PtInLeftOfLine(points[0], points[1], points[2], 1e-40) < 0)
        std::swap(points[1], points[2]);
}

bool CGeTriangle::GetOuterCircleCenter(Point2d& centre) const
{
    const Point3d& p0 = m_verts[0];
    const double dx1 = m_verts[1].x - p0.x;
    const double dy1 = m_verts[1].y - p0.y;
    const double dx2 = m_verts[2].x - p0.x;
    const double dy2 = m_verts[2].y - p0.y;
    // Twice the signed plan area, with vertex 0 as local origin. For (0,0), (4,0), (0,2) d is 8, b
    // 16 and c 4, which puts the centre at (2, 1). On failure centre is left alone.
    const double d = dy2 * dx1 - dx2 * dy1;
    if (std::abs(d) < 1e-7)
        return false;
    const double b = dx1 * dx1 + dy1 * dy1;
    const double c = dx2 * dx2 + dy2 * dy2;
    centre = Point2d(p0.x + (b * dy2 - c * dy1) * 0.5 / d, p0.y + (c * dx1 - b * dx2) * 0.5 / d);
    return true;
}

bool CGeTriangle::IsValid(double tol) const
{
    for (int k = 0; k < 3; ++k) {
        // Each vertex is measured against its opposite side, in squares to save the root. Of two
        // coincident vertices, one lies on the line through the other two, so any tol above the
        // rounding error rejects the triangle.
        const double d2 = CLineUtil::PtDistanceToLineSquare(m_verts[(k + 1) % 3], m_verts[(k + 2) % 3], m_verts[k]);
        if (tol * tol > d2)
            return false;
    }
    return true;
}

double CGeTriangle::GetElevation(double x, double y) const
{
    const Point3d& p0 = m_verts[0];
    const Vector3d n = (m_verts[1] - p0).crossProduct(m_verts[2] - p0);
    // n.z is twice the signed plan area, so a very small triangle is treated like a vertical one.
    if (std::abs(n.z) < 1e-7)
        return -9999;
    // Solves the plane equation for z, also outside the triangle. With (0,0,10), (10,0,20),
    // (0,10,10) the normal is (-100, 0, 100), and x = 5 gives 15.
    return p0.z - (n.x * (x - p0.x) + n.y * (y - p0.y)) / n.z;
}

double CGeTriangle::AreaSquare() const
{
    const auto plan = [](const Point3d& a, const Point3d& b) { return CGePointUtil::Get2dDistance(a, b); };
    const double a = plan(m_verts[0], m_verts[1]);
    const double b = plan(m_verts[1], m_verts[2]);
    const double c = plan(m_verts[2], m_verts[0]);
    const double s = (a + b + c) / 2;
    // Heron's formula without its root: sides 3, 4, 5 give s = 6 and 6 * 3 * 2 * 1 = 36, the
    // square of area 6.
    return s * (s - a) * (s - b) * (s - c);
}

bool CGeTriangle::AreaIsValid() const
{
    return AreaSquare() > 1e-24;
}

bool CGeTriangle::FindContourPoints(const Point3d (&ends)[3][2], double level, Point3d (&points)[2],
                                    int (&edges)[2], bool halfOpen, bool replaceThroughVertex) const
{
    int found = 0;
    for (int edge = 0; edge < 3; ++edge) {
        Point3d crossing;
        if (!CLineUtil::InterpolatePoint(ends[edge][0], ends[edge][1], level, crossing, halfOpen))
            continue;
        int slot = found;
        // Only edge 2 can find both slots taken. With elevations 0, 5, 10 at level 5, edges 0 and
        // 1 both hit vertex 1, so the crossing of edge 2 takes slot 1 and the contour gets two
        // distinct ends.
        if (edge == 2 && found == 2) {
            // Two equal crossings mean the contour passes through vertex 1.
            const bool throughVertex = CGePointUtil::IsEqual(points[0], points[1], false, 1e-5);
            if (!replaceThroughVertex || !throughVertex)
                continue;
            slot = 1;
        }
        points[slot] = crossing;
        edges[slot] = edge;
        found = std::max(found, slot + 1);
    }
    return found > 0;
}

bool CGeTriangle::GetContourPoint(double level, Point3d (&points)[2], int (&edges)[2], bool halfOpen) const
{
    const Point3d ends[3][2] = {{m_verts[0], m_verts[1]}, {m_verts[1], m_verts[2]}, {m_verts[2], m_verts[0]}};
    return FindContourPoints(ends, level, points, edges, halfOpen, true);
}

bool CGeTriangle::GetContourPointForTriangleSurface(double level, Point3d (&points)[2], int (&edges)[2],
                                                    bool halfOpen) const
{
    const Point3d& p0 = m_verts[0];
    // Edges 0 and 2 keep the x of vertices 1 and 2, so their crossings move in y alone; the x of
    // vertex 0 plays no part.
    const Point3d ends[3][2] = {{Point3d(m_verts[1].x, p0.y, p0.z), m_verts[1]},
                                {m_verts[1], m_verts[2]},
                                {m_verts[2], Point3d(m_verts[2].x, p0.y, p0.z)}};
    return FindContourPoints(ends, level, points, edges, halfOpen, false);
}

void CGeTriangle::GetSlopeAndAspect(double& slope, double& aspect) const
{
    int order[3];
    SortVerts(order);
    const Point3d& origin = m_verts[order[0]];
    const Vector3d n = (m_verts[order[1]] - origin).crossProduct(m_verts[order[2]] - origin).normal();
    // The counterclockwise order makes n point upwards, so its x and y point downhill. The
    // vertices must not be collinear in plan, or n.z is no usable divisor.
    slope = std::sqrt(n.x * n.x + n.y * n.y) / n.z;

    if (std::abs(n.x) < 1e-7) {
        aspect = std::abs(n.y) < 1e-7 ? 0 : (n.y > 0 ? 90 : 270);
        return;
    }
    // 45 / atan(1) turns radians into degrees. atan covers only -90..90, so the sign of n.x picks
    // the half: n = (1, -1) gives -45 + 360 = 315, n = (-1, 1) gives -45 + 180 = 135.
    const double degrees = std::atan(n.y / n.x) * 45 / std::atan(1.0);
    if (n.x > 0)
        aspect = std::abs(n.y) < 1e-7 ? 0 : (n.y > 0 ? degrees : degrees + 360);
    else
        aspect = std::abs(n.y) < 1e-7 ? 180 : degrees + 180;
}
