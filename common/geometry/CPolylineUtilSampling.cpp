// Other curves turned into polylines, and polylines turned into points.
#include "common/geometry/CCurveUtil.h"
#include "common/geometry/CDoubleSortedArray.h"
#include "common/geometry/CGePointUtil.h"
#include "common/geometry/CMathUtil.h"
#include "common/geometry/CPolylineUtil.h"
#include "host/database/entities/Arc.h"
#include "host/database/entities/Circle.h"
#include "host/database/entities/Ellipse.h"
#include "host/database/entities/Line.h"
#include "host/database/entities/Polyline.h"
#include "host/database/entities/Polyline2d.h"
#include "host/database/entities/Spline.h"

#include <algorithm>
#include <cmath>

using cad::Point2d;
using cad::Point3d;
using cad::Point3dArray;
using cad::Polyline;

namespace {

// One sample per 0.1 drawing units, kept where the curve leaves the chord
// from the last kept sample by more than 0.1; the end parameter itself is
// not sampled.
Polyline* SampledPolyline(const cad::Curve* curve)
{
    // Samples are evenly spaced in the parameter, not in length. A curve 1.05 long gives n = 11,
    // with the last sample at 10/11 of the range. A curve of zero length gives no samples.
    const int n = static_cast<int>(std::ceil(CCurveUtil::GetLength(curve) / 0.1));
    double start = 0.0;
    double end = 0.0;
    curve->getStartParam(start);
    curve->getEndParam(end);
    Point3dArray kept;
    double lastKept = start;
    for (int i = 0; i < n; ++i) {
        const double t = start + i * (end - start) / n;
        // The first and last samples are kept whatever their height. In between, the sample that
        // first exceeds 0.1 is kept, not the one before it, so a kept chord may stand off slightly
        // more than 0.1.
        if (i != 0 && i != n - 1 && !(CCurveUtil::CalculateChordHeight(curve, lastKept, t) > 0.1))
            continue;
        Point3d p;
        curve->getPointAtParam(t, p);
        kept.push_back(p);
        lastKept = t;
    }
    return CPolylineUtil::NewPolyline(kept, false);
}

Polyline* FromPolyline2d(const cad::Polyline2d* pl2d)
{
    Point3dArray points;
    cad::DoubleArray bulges;
    CPolylineUtil::GetVertsAndBulges(pl2d, points, bulges);
    Polyline* pl = CPolylineUtil::NewPolyline(points, pl2d->isClosed());
    pl->setElevation(pl2d->elevation());
    return pl;
}

// Chord heights are halved until they no longer exceed this many splits.
constexpr int kMaxArcSplits = 1 << 20;

Point3d PointAtParam(const Polyline* pl, double param)
{
    Point3d p;
    pl->getPointAtParam(param, p);
    return p;
}

Point3d PointAtDist(const Polyline* pl, double dist)
{
    Point3d p;
    pl->getPointAtDist(dist, p);
    return p;
}

double DistAtParam(const Polyline* pl, double param)
{
    double dist = 0.0;
    pl->getDistAtParam(param, dist);
    return dist;
}

// A closed polyline has one more segment, from the last vertex back to the first: 4 vertices make
// 4 segments closed and 3 open. The max keeps an empty open polyline at 0 instead of -1.
int SegmentCount(const Polyline* pl)
{
    const int n = static_cast<int>(pl->numVerts());
    return pl->isClosed() ? n : std::max(n - 1, 0);
}

// The cast comes before the subtraction, so an empty array gives -1 instead of wrapping round.
int LastIndex(const Point3dArray& points)
{
    return static_cast<int>(points.size()) - 1;
}

} // namespace

// Picks the conversion by the curve's class. Lines, circles and arcs keep their exact shape, while
// ellipses and splines are sampled. A curve that fits none of the casts gives nullptr, so callers
// must check.
Polyline* CPolylineUtil::CurveToPoly(const cad::Curve* curve)
{
    if (const auto* line = cad::Line::cast(curve))
        return NewPolyline(line);
    if (const auto* circle = cad::Circle::cast(curve)) {
        const Point2d c = circle->center().convert2d();
        const double r = circle->radius();
        // A bulge is the tangent of a quarter of the arc's sweep. Each half circle sweeps pi, so
        // this is tan(pi/4) = 1. Two arcs are needed because a single one from a point to itself
        // has no chord.
        const double bulge = std::tan(CMathUtil::PI() / 4);
        Polyline* pl = NewPolyline(cad::Point2dArray{Point2d(c.x + r, c.y), Point2d(c.x - r, c.y)},
                                   cad::DoubleArray{bulge, bulge});
        // The second half circle is the closing segment. Without this flag just the upper half
        // would be drawn.
        pl->setClosed(true);
        return pl;
    }
    if (const auto* arc = cad::Arc::cast(curve)) {
        const double a = arc->startAngle();
        double b = arc->endAngle();
        // An arc passing angle 0 has its end below its start. From 3pi/2 to pi/2 the end becomes
        // 5pi/2, so the sweep is pi and the bulge 1. Left alone, the sweep would be -pi and the
        // arc would bend to the wrong side.
        if (a > b)
            b += 2 * CMathUtil::PI();
        const Point2d c = arc->center().convert2d();
        return NewPolyline(CGePointUtil::PolarPoint(c, a, arc->radius()), CGePointUtil::PolarPoint(c, b, arc->radius()),
                           std::tan((b - a) / 4));
    }
    if (const auto* pl2d = cad::Polyline2d::cast(curve))
        return FromPolyline2d(pl2d);
    if (const auto* ellipse = cad::Ellipse::cast(curve)) {
        Polyline* pl = SampledPolyline(ellipse);
        const double sweep = ellipse->endParam() - ellipse->startParam();
        // Sampling stops short of the end parameter, so on a full ellipse the closing segment
        // fills the last gap. A partial ellipse stays open.
        if (std::abs(sweep - 2 * CMathUtil::PI()) < 1e-5)
            pl->setClosed(true);
        return pl;
    }
    if (cad::Spline::cast(curve))
        return SampledPolyline(curve);
    return nullptr;
}

// Appends to points without clearing it: the first vertex, then for each segment its inner samples
// and its end. A closed polyline thus ends with its first vertex again. With sampleLines set, step
// must be above zero.
void CPolylineUtil::GetSamplePoints(const Polyline* pl, double chordHeight, bool sampleLines, double step,
                                    Point3dArray& points)
{
    Point3dArray verts;
    GetVerts(pl, verts);
    const int segments = SegmentCount(pl);
    if (segments > 0)
        points.push_back(verts[0]);
    for (int i = 0; i < segments; ++i) {
        const Point3d& from = verts[static_cast<std::size_t>(i)];
        const Point3d& to = verts[static_cast<std::size_t>((i + 1) % verts.size())];
        // Skipping a segment without length keeps the same point from being listed twice in a row.
        if (from.distanceTo(to) < 1e-7)
            continue;
        double bulge = 0.0;
        pl->getBulgeAt(static_cast<unsigned>(i), bulge);
        int pieces = 1;
        if (std::abs(bulge) > 1e-5) {
            // Pieces of one arc are all alike, so measuring the first is enough. For a half circle
            // of radius 10 and a limit of 1, the heights are 10 whole, 2.93 in halves and 0.76 in
            // quarters, so it is cut into 4. The cap on splits ends the loop when the limit is 0.
            if (CCurveUtil::CalculateChordHeight(pl, i, i + 1) > chordHeight) {
                pieces = 2;
                while (pieces < kMaxArcSplits && CCurveUtil::CalculateChordHeight(pl, i, i + 1.0 / pieces) > chordHeight)
                    pieces *= 2;
            }
        } else if (sampleLines) {
            // Lines are cut into equal pieces no longer than step: 2.5 long with step 1 gives 3
            // pieces of 0.83.
            pieces = std::max(static_cast<int>(std::ceil(from.distanceTo(to) / step)), 1);
        }
        // Starts at 1 because the segment's start is already in the list, and stops before the
        // end, which is added from the vertex itself.
        for (int j = 1; j < pieces; ++j)
            points.push_back(PointAtParam(pl, i + static_cast<double>(j) / pieces));
        points.push_back(to);
    }
}

// Lines are not sampled here, so the step of 1.0 has no effect.
void CPolylineUtil::GetSamplePoints(const Polyline* pl, double chordHeight, Point3dArray& points)
{
    GetSamplePoints(pl, chordHeight, false, 1.0, points);
}

// Cuts each segment into full steps plus one odd piece that takes up the rest: mode 0 puts it
// first, mode 1 last. Both output lists are appended to, and the indices refer to positions in
// points, including what it held before. Step must be above zero.
void CPolylineUtil::GetVertsAndSamplePoints(const Polyline* pl, double step, int mode, Point3dArray& points,
                                            std::vector<int>& vertexIndices)
{
    points.push_back(PointAtParam(pl, 0));
    vertexIndices.push_back(LastIndex(points));
    for (int i = 0; i < SegmentCount(pl); ++i) {
        const double d0 = DistAtParam(pl, i);
        const double length = GetSegmentLength(pl, i);
        // Such a segment adds neither a point nor an index, so an entry's position in
        // vertexIndices need not be the vertex's own number.
        if (length < 1e-5)
            continue;
        const double f = length / step;
        int k = static_cast<int>(f);
        double odd = 0.0;
        // Length 10 with step 3 gives f = 3.33, so k = 4 and odd = 1: points at 1, 4, 7, 10 in
        // mode 0 and at 3, 6, 9, 10 in mode 1. Length 9.3 gives f = 3.1, so k = 3 and odd = 3.3:
        // 3.3, 6.3, 9.3 or 3, 6, 9.3.
        if (f - k >= 0.2) {
            k = static_cast<int>(std::ceil(f));
            odd = CMathUtil::GetResidual(length, step);
        } else if (f < 1) {
            k = 1;
            odd = length;
        } else {
            // A remainder under a fifth of a step joins one full step.
            odd = CMathUtil::GetResidual(length, step) + step;
        }
        for (int j = 0; j < k; ++j) {
            const bool oddPieceHere = mode == 0 || (mode == 1 && j == k - 1);
            points.push_back(PointAtDist(pl, d0 + j * step + (oddPieceHere ? odd : step)));
        }
        vertexIndices.push_back(LastIndex(points));
    }
}

// Key and vertex distances are put into one sorted list, and each gap in it is filled with evenly
// spaced points. Keys and vertices are thus hit exactly, and the spacing varies from gap to gap
// but does not exceed step.
void CPolylineUtil::GetVertsAndSamplePoints(const Polyline* pl, const std::vector<double>& keyDistances, double step,
                                            Point3dArray& points, std::vector<int>& vertexIndices,
                                            std::vector<int>& keyIndices)
{
    CDoubleSortedArray sorted(0.001);
    sorted.Insert(keyDistances);
    std::vector<double> vertexDistances;
    for (unsigned i = 0; i < pl->numVerts(); ++i)
        vertexDistances.push_back(DistAtParam(pl, i));
    // The return to the start has no vertex of its own, so the full length stands for it. Without
    // it the closing segment would get no samples.
    if (pl->isClosed())
        vertexDistances.push_back(CCurveUtil::GetLength(pl));
    sorted.Insert(vertexDistances);
    std::vector<double> d;
    sorted.GetVector(d);

    // A vertex distance merged with a key distance shares its position.
    std::vector<bool> holdsVertex(d.size(), false);
    // Merging may have left a value that differs slightly from the vertex's, so the nearest entry
    // is marked instead of an equal one. A key at 10.0004 and a vertex at 10 share one entry,
    // which then counts as both.
    for (const double v : vertexDistances) {
        const auto nearest = std::min_element(d.begin(), d.end(),
                                              [v](double a, double b) { return std::abs(a - v) < std::abs(b - v); });
        if (nearest != d.end())
            holdsVertex[static_cast<std::size_t>(nearest - d.begin())] = true;
    }

    points.push_back(PointAtParam(pl, 0));
    vertexIndices.push_back(LastIndex(points));
    // The start of the polyline was added above, so the loop begins with the second entry. A key
    // at distance 0 therefore gets no entry in keyIndices.
    for (std::size_t j = 1; j < d.size(); ++j) {
        const double diff = d[j] - d[j - 1];
        // A gap of 2.5 with step 1 gives m = 3: two inner points at 0.83 and 1.67, then the gap's
        // end.
        const int m = std::max(static_cast<int>(std::ceil(diff / step)), 1);
        for (int l = 1; l < m; ++l)
            points.push_back(PointAtDist(pl, d[j - 1] + l * diff / m));
        points.push_back(PointAtDist(pl, d[j]));
        if (holdsVertex[j])
            vertexIndices.push_back(LastIndex(points));
        // This tolerance is far finer than the 0.001 of the sorted list, so a key merged with a
        // vertex is recognised only if the list kept the key's value.
        if (Has(keyDistances, d[j], 1e-7))
            keyIndices.push_back(LastIndex(points));
    }
}
