/*
 * Collects object snap points from a surface's straight edges and formats the points and values of
 * its listing. Results are appended, so points already in the caller's array stay.
 */
#include "host/database/entities/EdgeSnaps.h"

#include "host/platform/Format.h"

namespace cad::surfaces {

namespace {

void addUnique(Point3dArray& points, const Point3d& p)
{
    // Edges that meet share a corner; comparing with the points gathered so far gives that corner
    // one snap instead of one per edge.
    for (const Point3d& q : points)
        if (q.isEqualTo(p))
            return;
    points.push_back(p);
}

std::wstring number(double v)
{
    // Negative zero equals 0.0, so it is replaced here and does not print as "-0.0000".
    return format(L"%.4f", v == 0.0 ? 0.0 : v);
}

} // namespace

void addEdgeSnaps(OsnapMode mode, const std::vector<LineSeg3d>& edges, const Point3d& pickPoint,
                  const Point3d& lastPoint, Point3dArray& snapPoints)
{
    for (const LineSeg3d& e : edges) {
        switch (mode) {
        case OsnapMode::end:
            addUnique(snapPoints, e.startPoint());
            addUnique(snapPoints, e.endPoint());
            break;
        case OsnapMode::mid:
            if (!e.isDegenerate())
                addUnique(snapPoints, e.midPoint());
            break;
        case OsnapMode::near: snapPoints.push_back(e.closestPointTo(pickPoint)); break;
        case OsnapMode::perpendicular: {
            const double t = e.paramOf(lastPoint);
            // Outside 0 to 1 the foot of the perpendicular lies beyond the edge's ends, so that
            // edge adds nothing.
            if (!e.isDegenerate() && t >= 0.0 && t <= 1.0)
                snapPoints.push_back(e.evalPoint(t));
            break;
        }
        default: break;
        }
    }
}

std::wstring listPoint(const wchar_t* label, const Point3d& p)
{
    return std::wstring(L"\n") + label + L" X=" + number(p.x) + L"  Y=" + number(p.y) + L"  Z=" + number(p.z);
}

std::wstring listValue(const wchar_t* label, double value) { return std::wstring(L"\n") + label + L" " + number(value); }

} // namespace cad::surfaces
