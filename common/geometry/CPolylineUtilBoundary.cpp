// Boundaries made by the host's boundary command, and the sweep-line
// decomposition of straight-edged polygons into trapezoids.
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/geometry/CGePointUtil.h"
#include "common/geometry/CLineUtil.h"
#include "common/geometry/CMathUtil.h"
#include "common/geometry/CPolylineUtil.h"
#include "host/database/Database.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/Polyline.h"
#include "host/database/entities/Xline.h"
#include "host/editor/CommandProcessor.h"
#include "host/editor/CommandToken.h"
#include "host/editor/SelectionSets.h"
#include "host/geometry/Plane.h"

#include <algorithm>
#include <cmath>
#include <memory>

using cad::CommandToken;
using cad::Point2d;
using cad::Point3d;
using cad::Point3dArray;

namespace {

int ModelSpaceCount()
{
    return CDwgDatabaseUtil::GetEntityCount(cad::workingDatabase());
}

// Runs the boundary command with the tokens; the drawing's last entity when
// the command added any.
cad::ObjectId RunBoundary(const std::vector<CommandToken>& tokens)
{
    // The count is taken before the command runs, so a pick that yields nothing gives a null id
    // instead of an older entity that happens to be last. When the command adds several
    // boundaries, just the last one is returned.
    const int before = ModelSpaceCount();
    cad::CommandProcessor::instance().command(tokens);
    return ModelSpaceCount() > before ? cad::entLast() : cad::ObjectId();
}

const std::vector<CommandToken>& PickedPointTokens()
{
    static const std::vector<CommandToken> tokens{L"-boundary", CommandToken::pause(), L""};
    return tokens;
}

} // namespace

cad::ObjectId CPolylineUtil::AddBoundaryPolyline()
{
    return RunBoundary(PickedPointTokens());
}

cad::ObjectId CPolylineUtil::AddBoundaryPolyline(const Point3d& point)
{
    // Advanced options: island detection off, then the internal point.
    return RunBoundary({L"-Boundary", L"A", L"I", L"N", L"N", L"", Point3d(point.x, point.y, 0), L""});
}

// Returns the added entities from the back of the list forward. It relies on new entities standing
// behind the old ones: with 10 entities before and 13 after, the loop reads indices 12, 11 and 10.
cad::ObjectIdArray CPolylineUtil::AddBoundaryPolylines()
{
    const int before = ModelSpaceCount();
    cad::CommandProcessor::instance().command(PickedPointTokens());
    const cad::ObjectIdArray all = CDwgDatabaseUtil::GetAllEntityIds(nullptr, cad::workingDatabase());
    cad::ObjectIdArray added;
    for (int i = static_cast<int>(all.size()) - 1; i >= before; --i)
        added.push_back(all[static_cast<std::size_t>(i)]);
    return added;
}

// Sweep lines ------------------------------------------------------------------

bool CPolylineUtil::Has(const std::vector<double>& values, double v, double tol)
{
    return std::any_of(values.begin(), values.end(), [&](double e) { return std::abs(e - v) < tol; });
}

bool CPolylineUtil::Has(const std::vector<SweepLineSeg>& segs, const SweepLineSeg& seg, double tol)
{
    return std::any_of(segs.begin(), segs.end(), [&](const SweepLineSeg& s) {
        return CMathUtil::IsEqual(s.startX, seg.startX, tol) && CMathUtil::IsEqual(s.endX, seg.endX, tol) &&
               CMathUtil::IsEqual(s.y, seg.y, tol);
    });
}

// Collects the strict local peaks and valleys in y, where both neighbours lie on the same side.
// For heights 0, 5, 0 the middle vertex has differences -5 and -5, product 25, and is taken. Ends
// of level edges are left out by the 1e-4 tests. The ring closes through the modulo, so the first
// point must not be repeated at the end: its zero difference would hide that vertex.
Point3dArray CPolylineUtil::GetSingularPoint(const Point3dArray& points)
{
    Point3dArray singular;
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i) {
        const double y = points[i].y;
        const double dPrev = points[(i + n - 1) % n].y - y;
        const double dNext = points[(i + 1) % n].y - y;
        if (dPrev * dNext >= 0 && std::abs(dPrev) > 1e-4 && std::abs(dNext) > 1e-4)
            singular.push_back(points[i]);
    }
    return singular;
}

void CPolylineUtil::SortByX(Point3dArray& points)
{
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        for (std::size_t j = i + 1; j < points.size(); ++j)
            if (points[i].x > points[j].x)
                std::swap(points[i], points[j]);
    // Walks from the back so that erasing does not shift entries still to be compared. Only x
    // counts, which suits points on one horizontal line; 1.0, 1.0005, 2.0 becomes 1.0, 2.0.
    for (std::size_t j = points.size(); j-- > 1;)
        if (std::abs(points[j].x - points[j - 1].x) < 0.001)
            points.erase(points.begin() + static_cast<std::ptrdiff_t>(j));
}

void CPolylineUtil::MergeAndAppendLineSegs(const std::vector<double>& xs, double y, std::vector<SweepLineSeg>& segs)
{
    for (std::size_t i = 0; i < xs.size(); ++i) {
        // Starts two places on because neighbouring bounds already form an interval. Bounds 0, 2,
        // 5, 9 add 0-5, 0-9 and 2-9.
        for (std::size_t j = i + 2; j < xs.size(); ++j) {
            const SweepLineSeg spanning{xs[i], xs[j], y};
            if (!Has(segs, spanning, 1e-4))
                segs.push_back(spanning);
        }
    }
}

// Accepts the trapezoid between two intervals when its left and right sides run along the
// polygon's boundary. Each side is probed at its middle and at a third, since a chord that merely
// crosses an edge could hit the boundary at one probe.
bool CPolylineUtil::IsValidPolygon(const cad::Polyline* polygon, const SweepLineSeg& lower, const SweepLineSeg& upper)
{
    const Point3d leftLow(lower.startX, lower.y, 0), leftHigh(upper.startX, upper.y, 0);
    const Point3d rightLow(lower.endX, lower.y, 0), rightHigh(upper.endX, upper.y, 0);
    const Point3d probes[] = {CLineUtil::GetMiddlePoint(leftLow, leftHigh),
                              CLineUtil::GetMiddlePoint(rightLow, rightHigh),
                              CLineUtil::InterpolatePoint(leftLow, leftHigh, 0.333),
                              CLineUtil::InterpolatePoint(rightLow, rightHigh, 0.333)};
    const bool sidesOnBoundary = std::all_of(std::begin(probes), std::end(probes), [&](const Point3d& p) {
        return PtRelationToPoly(polygon, p.convert2d(), 0.001) == 0;
    });
    // One of the level sides may shrink to a point, which admits triangles; if both do, there is
    // no area and the pair is rejected.
    return sidesOnBoundary && (lower.endX - lower.startX > 0.001 || upper.endX - upper.startX > 0.001);
}

namespace {

// Where the horizontal line at height y meets the polygon.
Point3dArray SweepCrossings(const cad::Polyline* polygon, double y)
{
    const cad::Xline sweep(Point3d(0, y, 0), cad::Vector3d::kXAxis);
    Point3dArray crossings;
    polygon->intersectWith(&sweep, cad::Intersect::onBothOperands, cad::Plane::kXYPlane, crossings);
    return crossings;
}

} // namespace

// Appends the trapezoids to polygons without clearing it. Corners run lower left, lower right,
// upper right, upper left; in a triangle two of them coincide.
void CPolylineUtil::SweepLineToPolygon(const Point3dArray& points, std::vector<Point3dArray>& polygons,
                                       const wchar_t* layer, bool drawLines)
{
    std::vector<double> heights;
    for (const Point3d& p : points)
        if (!Has(heights, p.y, 0.001))
            heights.push_back(p.y);
    // Ascending order matters: between two consecutive heights there is no further vertex, so the
    // sides of each strip are straight.
    std::sort(heights.begin(), heights.end());

    const std::unique_ptr<cad::Polyline> polygon(NewPolyline(points, true));
    cad::Extents3d box;
    polygon->getGeomExtents(box);
    const double minX = box.minPoint().x;
    const double maxX = box.maxPoint().x;
    // In the plane of the polygon, where the crossings lie.
    Point3dArray singular = GetSingularPoint(points);
    for (Point3d& p : singular)
        p.z = 0;

    std::vector<std::vector<SweepLineSeg>> lines;
    for (const double y : heights) {
        Point3dArray crossings = SweepCrossings(polygon.get(), y);
        // Must come before the doubling below, because SortByX would remove the twins again as
        // near-equal points.
        SortByX(crossings);
        // A turning vertex touches the line without crossing it; doubled,
        // it keeps the pairing of crossings right.
        for (std::size_t e = 0; e < crossings.size(); ++e) {
            if (CGePointUtil::FindPoint(singular, crossings[e], 1e-4) < 0)
                continue;
            const Point3d twin = crossings[e];
            // The increment steps over the twin, so it is not doubled in turn. A lone peak at x 3
            // becomes 3, 3 and yields the zero-length interval 3-3, the tip a triangle needs;
            // crossings 0, 3, 6 with a turning vertex at 3 become 0, 3, 3, 6.
            crossings.insert(crossings.begin() + static_cast<std::ptrdiff_t>(++e), twin);
        }

        std::vector<SweepLineSeg> intervals;
        for (std::size_t e = 0; e + 1 < crossings.size(); ++e) {
            // Two neighbouring crossings may enclose a gap outside the polygon, so the middle
            // decides; an interval along the boundary is kept as well.
            const Point3d middle = CLineUtil::GetMiddlePoint(crossings[e], crossings[e + 1]);
            if (PtRelationToPoly(polygon.get(), middle.convert2d(), 0.001) >= 0)
                intervals.push_back({crossings[e].x, crossings[e + 1].x, crossings[e].y});
        }

        // Adjoining intervals form runs; the intervals spanning several of a
        // run let a trapezoid ending at a vertex between them match whole.
        const std::size_t found = intervals.size();
        std::vector<double> run;
        double runY = 0.0;
        std::size_t runLength = 0;
        const auto closeRun = [&] {
            if (runLength >= 2)
                MergeAndAppendLineSegs(run, runY, intervals);
        };
        for (std::size_t k = 0; k < found; ++k) {
            // A copy, not a reference: closeRun may reallocate the vector before seg is used to
            // start the next run.
            const SweepLineSeg seg = intervals[k];
            if (k > 0 && std::abs(seg.startX - intervals[k - 1].endX) < 1e-4) {
                run.push_back(seg.endX);
                ++runLength;
                continue;
            }
            closeRun();
            run = {seg.startX, seg.endX};
            runY = seg.y;
            runLength = 1;
        }
        // The last run has no following gap to close it.
        closeRun();
        lines.push_back(intervals);

        if (drawLines) {
            const double w = maxX - minX;
            auto* line = new cad::Line(Point3d(minX - 0.3 * w, y, 0), Point3d(maxX + 0.3 * w, y, 0));
            line->setColorIndex(1);
            CDwgDatabaseUtil::PostToModelSpace(line, layer, cad::workingDatabase());
        }
    }

    // Pairs the intervals of each height with those of the next one up and lets IsValidPolygon
    // choose. A base 0-6 below a tip 3-3 gives a triangle. With fewer than two heights nothing is
    // added.
    for (std::size_t k = 1; k < lines.size(); ++k)
        for (const SweepLineSeg& a : lines[k - 1])
            for (const SweepLineSeg& b : lines[k])
                if (IsValidPolygon(polygon.get(), a, b))
                    polygons.push_back({Point3d(a.startX, a.y, 0), Point3d(a.endX, a.y, 0), Point3d(b.endX, b.y, 0),
                                        Point3d(b.startX, b.y, 0)});
}
