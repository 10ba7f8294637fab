// Costs of the geometry operations that run per entity in regenerations and
// spatial queries: intersections, closest points, spline evaluation, area
// properties.

#include "host/geometry/AreaProperties2d.h"
#include "host/geometry/CircArc2d.h"
#include "host/geometry/CurveCurveIntersector2d.h"
#include "host/geometry/LineSeg2d.h"
#include "host/geometry/NurbCurve3d.h"

#include <benchmark/benchmark.h>

#include <cmath>

using namespace cad;

// Times one geometry call per benchmark. The curves and point arrays are built before the loop, so
// their set-up stays out of the measured time, and each result goes through DoNotOptimize so that
// the compiler cannot drop the call. The spline and area cases take their point count from
// range(0).
static void segmentSegment(benchmark::State& state)
{
    // The segments cross, near (4.1, 1.2), so this times a pair with a hit.
    const LineSeg2d a(Point2d(0, 0), Point2d(10, 3)), b(Point2d(2, 5), Point2d(7, -4));
    for (auto _ : state)
        benchmark::DoNotOptimize(CurveCurveIntersector2d::intersect(a, b));
}
BENCHMARK(segmentSegment);

static void arcArc(benchmark::State& state)
{
    const CircArc2d a(Point2d(0, 0), Point2d(10, 0), 0.7), b(Point2d(3, -5), Point2d(4, 6), -0.4);
    for (auto _ : state)
        benchmark::DoNotOptimize(CurveCurveIntersector2d::intersect(a, b));
}
BENCHMARK(arcArc);

static void splineClosestPoint(benchmark::State& state)
{
    Point3dArray fit;
    for (int i = 0; i < state.range(0); ++i)
        fit.emplace_back(i, std::sin(i * 0.7) * 3, 0);
    // The fit points stay within 3 of the x axis; the query point, (4, 5, 0) for 8 points, lies
    // above them.
    const NurbCurve3d spline = NurbCurve3d::fromFitPoints(fit);
    for (auto _ : state)
        benchmark::DoNotOptimize(spline.closestPointTo(Point3d(state.range(0) / 2.0, 5, 0)));
}
BENCHMARK(splineClosestPoint)->Arg(8)->Arg(64);

static void areaProperties(benchmark::State& state)
{
    Point2dArray pts;
    DoubleArray bulges;
    for (int i = 0; i < state.range(0); ++i) {
        const double a = kTwoPi * i / state.range(0);
        pts.emplace_back(10 * std::cos(a), 10 * std::sin(a));
        // Arcs and straight sides alternate: of 16 sides, 8 are arcs.
        bulges.push_back(i % 2 ? 0.1 : 0.0);
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(AreaProperties2d(pts, bulges).area());
}
BENCHMARK(areaProperties)->Arg(16)->Arg(1024);

BENCHMARK_MAIN();
