/*
 * Checks where points and curves lie relative to a polyline, which way it runs and which of its
 * segments or ends a point belongs to. PtRelationToPoly answers 1 inside, 0 on the outline and -1
 * outside. The shapes are chosen so that a ray going up from the point hits vertices or just
 * touches an arc, where counting crossings is delicate. The grid test compares the answers with
 * InsideReference, a separate even-odd count over sampled points, and the remaining tests cover
 * orientation, sides and matching ends.
 */
#include "GeometryTestSupport.h"

#include "common/geometry/CPolylineUtil.h"
#include "host/database/entities/Circle.h"
#include "host/database/entities/Line.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using cad::Point2d;
using cad::Point3d;
using cad::Polyline;

namespace {

std::unique_ptr<Polyline> Square()
{
    return std::unique_ptr<Polyline>(MakePolyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true));
}

// Even-odd test against a finely sampled outline with the half-open rule;
// the reference for points clear of the outline.
bool InsideReference(const std::vector<Point2d>& ring, const Point2d& p)
{
    bool inside = false;
    // j trails i and begins at the last vertex, so the closing edge is tested too. With an empty
    // ring the loop body does not run.
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        const Point2d& a = ring[i];
        const Point2d& b = ring[j];
        // An edge counts when exactly one of its ends lies above p.y. If p.y is 5 and edges run
        // from 0 to 5 and from 5 to 10, only the second counts, so a vertex is not counted twice.
        // Level edges fail the first condition, which also keeps the division from meeting zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

} // namespace

TEST(CPolylineRelationsTest, PointsOnInsideAndOutsideASquare)
{
    const auto square = Square();
    struct Case {
        Point2d point;
        int relation;
    };
    // The last point lies 1e-8 above the bottom edge, within the tolerance of 1e-7, and therefore
    // counts as on it.
    const Case cases[] = {{{5, 0}, 0},   {{5, 5}, 1},   {{10, 10}, 0}, {{5, -1}, -1},
                          {{11, 5}, -1}, {{9.99, 0.01}, 1}, {{5, 1e-8}, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(CPolylineUtil::PtRelationToPoly(square.get(), c.point, 1e-7), c.relation) << c.point.x;
        // IsIn accepts the outline as well as the interior, hence the test for 0 or more.
        EXPECT_EQ(CPolylineUtil::IsIn(square.get(), c.point, 1e-7), c.relation >= 0) << c.point.x;
    }
    EXPECT_TRUE(CPolylineUtil::IsOn(square.get(), Point2d(10.00001, 5), 1e-4));
    EXPECT_FALSE(CPolylineUtil::IsOn(square.get(), Point2d(10.01, 5), 1e-4));
    EXPECT_TRUE(CPolylineUtil::PointIsPolyVert(square.get(), Point2d(10, 10 + 5e-5), 1e-4));
    // The point (5, 10) is on the top edge but not at one of its ends, so it is no vertex.
    EXPECT_FALSE(CPolylineUtil::PointIsPolyVert(square.get(), Point2d(5, 10), 1e-4));
}

TEST(CPolylineRelationsTest, RaysThroughVerticesAreTurned)
{
    // The ray from (5, 1) runs straight up through the apex, where two
    // edges meet in one crossing point.
    const std::unique_ptr<Polyline> triangle(MakePolyline({{0, 0}, {10, 0}, {5, 10}}, true));
    EXPECT_EQ(CPolylineUtil::PtRelationToPoly(triangle.get(), Point2d(5, 1), 1e-7), 1);
    EXPECT_EQ(CPolylineUtil::PtRelationToPoly(triangle.get(), Point2d(5, 10), 1e-9), 0); // the vertex itself

    // A notch: the ray from (5, 1) touches the reflex vertex (5, 4).
    const std::unique_ptr<Polyline> notched(MakePolyline({{0, 0}, {10, 0}, {10, 10}, {5, 4}, {0, 10}}, true));
    // Going up from (5, 1) the ray leaves the shape at the notch, where two edges share the
    // crossing point. Counting it once per edge would make the point seem outside.
    EXPECT_EQ(CPolylineUtil::PtRelationToPoly(notched.get(), Point2d(5, 1), 1e-7), 1);
    EXPECT_EQ(CPolylineUtil::PtRelationToPoly(notched.get(), Point2d(5, 6), 1e-7), -1);

    const std::unique_ptr<Polyline> diamond(MakePolyline({{5, 0}, {10, 5}, {5, 10}, {0, 5}}, true));
    EXPECT_EQ(CPolylineUtil::PtRelationToPoly(diamond.get(), Point2d(5, 5), 1e-7), 1);
    EXPECT_EQ(CPolylineUtil::PtRelationToPoly(diamond.get(), Point2d(5, 11), 1e-7), -1);
}

TEST(CPolylineRelationsTest, ArcSegments)
{
    // The top edge a half circle bulging outward: inside the bulge counts.
    const std::unique_ptr<Polyline> domed(MakePolyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true, {0, 0, 1, 0}));
    // The half circle has its centre at (5, 10) and radius 5, so the top is at y = 15: 12 is
    // inside, 15.5 outside and 15 on the arc.
    EXPECT_EQ(CPolylineUtil::PtRelationToPoly(domed.get(), Point2d(5, 12), 1e-7), 1);
    EXPECT_EQ(CPolylineUtil::PtRelationToPoly(domed.get(), Point2d(5, 15.5), 1e-7), -1);
    EXPECT_EQ(CPolylineUtil::PtRelationToPoly(domed.get(), Point2d(5, 15), 1e-7), 0);

    // The right wall bulges inward to x = 25; the ray from (25, 1) runs up
    // along x = 25 and only touches the arc there.
    const std::unique_ptr<Polyline> dented(MakePolyline({{0, 0}, {30, 0}, {30, 20}, {0, 20}}, true, {0, -0.5, 0, 0}));
    EXPECT_EQ(CPolylineUtil::PtRelationToPoly(dented.get(), Point2d(25, 1), 1e-7), 1);
    // (25.5, 10) lies between the arc and the straight chord at x = 30. It would be inside if the
    // bulge were ignored.
    EXPECT_EQ(CPolylineUtil::PtRelationToPoly(dented.get(), Point2d(25.5, 10), 1e-7), -1);
    EXPECT_EQ(CPolylineUtil::PtRelationToPoly(dented.get(), Point2d(24.5, 10), 1e-7), 1);
    EXPECT_EQ(CPolylineUtil::PtRelationToPoly(dented.get(), Point2d(25, 10), 1e-7), 0);
}

TEST(CPolylineRelationsTest, EveryPointOfAGridIsClassified)
{
    // Vertices and grid points on whole and half units, so that many rays
    // run through vertices; arcs of both senses.
    const std::unique_ptr<Polyline> star(MakePolyline(
        {{0, 0}, {4, 2}, {8, 0}, {6, 4}, {8, 8}, {4, 6}, {0, 8}, {2, 4}}, true, {0, 0.4, 0, -0.3, 0, 1, 0, -0.2}));
    cad::Point3dArray samples;
    CPolylineUtil::GetSamplePoints(star.get(), 1e-6, samples);
    std::vector<Point2d> ring;
    for (const Point3d& p : samples)
        ring.push_back(p.convert2d());
    int checked = 0;
    // Steps of 0.5 are exact in binary, so grid points fall precisely on vertices and the loop
    // reaches 10. The grid has 25 by 25 = 625 points.
    for (double x = -2; x <= 10; x += 0.5) {
        for (double y = -2; y <= 10; y += 0.5) {
            const Point2d p(x, y);
            const int relation = CPolylineUtil::PtRelationToPoly(star.get(), p, 1e-7);
            // Close to the outline the sampled ring cannot settle the side. Such points must give
            // 0 when they are on the outline within 1e-7, and are otherwise passed over.
            if (CPolylineUtil::IsOn(star.get(), p, 1e-3)) {
                EXPECT_EQ(relation, CPolylineUtil::IsOn(star.get(), p, 1e-7) ? 0 : relation) << x << "," << y;
                continue;
            }
            EXPECT_EQ(relation, InsideReference(ring, p) ? 1 : -1) << x << "," << y;
            ++checked;
        }
    }
    // Guards against a test that passes by skipping nearly every point.
    EXPECT_GT(checked, 500);
}

TEST(CPolylineRelationsTest, CurvesAgainstASquare)
{
    const auto square = Square();
    const cad::Line crossing(Point3d(5, 5, 0), Point3d(15, 5, 0));
    const cad::Line alongEdge(Point3d(2, 0, 0), Point3d(8, 0, 0));
    const cad::Circle inner(Point3d(5, 5, 0), cad::Vector3d::kZAxis, 1);
    const cad::Circle outer(Point3d(50, 5, 0), cad::Vector3d::kZAxis, 1);
    const cad::Line touching(Point3d(10, 5, 0), Point3d(10, 5, 0) + cad::Vector3d(0, 0, 3));
    // For a curve the answer is 1 inside, -1 outside, 0 when it crosses the outline and 2 when it
    // meets the outline without crossing. The line called touching rises along z, so in the plane
    // it is the single point (10, 5) on the right edge.
    EXPECT_EQ(CPolylineUtil::IsIn(square.get(), &crossing, 1e-7), 0);
    EXPECT_EQ(CPolylineUtil::IsIn(square.get(), &alongEdge, 1e-7), 2);
    EXPECT_EQ(CPolylineUtil::IsIn(square.get(), &inner, 1e-7), 1);
    EXPECT_EQ(CPolylineUtil::IsIn(square.get(), &outer, 1e-7), -1);
    EXPECT_EQ(CPolylineUtil::IsIn(square.get(), &touching, 1e-7), 2);
}

TEST(CPolylineRelationsTest, OrientationIncludesBulges)
{
    const auto square = Square();
    EXPECT_FALSE(CPolylineUtil::IsClockwise(square.get()));
    const std::unique_ptr<Polyline> reversed(MakePolyline({{0, 10}, {10, 10}, {10, 0}, {0, 0}}, true));
    EXPECT_TRUE(CPolylineUtil::IsClockwise(reversed.get()));
    // Two half circles: the vertices alone have no orientation.
    const std::unique_ptr<Polyline> ccwCircle(MakePolyline({{0, 0}, {10, 0}}, true, {1, 1}));
    const std::unique_ptr<Polyline> cwCircle(MakePolyline({{0, 0}, {10, 0}}, true, {-1, -1}));
    // With two vertices the straight polygon has area 0, so the sign can come only from the arcs.
    EXPECT_FALSE(CPolylineUtil::IsClockwise(ccwCircle.get()));
    EXPECT_TRUE(CPolylineUtil::IsClockwise(cwCircle.get()));
    // A thin counterclockwise triangle whose long edge bulges far back
    // over the other side runs clockwise as a whole.
    const std::unique_ptr<Polyline> flipped(MakePolyline({{0, 0}, {10, 0}, {5, 1}}, true, {-3, 0, 0}));
    // The triangle contributes +5, while the arc with bulge -3 over the chord of 10 contributes
    // about -206.8, so the total is clearly negative.
    EXPECT_TRUE(CPolylineUtil::IsClockwise(flipped.get()));
}

TEST(CPolylineRelationsTest, SidesSegmentsAndEnds)
{
    const std::unique_ptr<Polyline> path(MakePolyline({{0, 0}, {10, 0}, {10, 10}}, false));
    // 1 is left of the direction of travel, -1 right and 0 on the path. The second segment runs
    // upward, which puts (12, 5) on its right.
    EXPECT_EQ(CPolylineUtil::PtInLeftOfPolyline(path.get(), Point2d(5, 3), 1e-7), 1);
    EXPECT_EQ(CPolylineUtil::PtInLeftOfPolyline(path.get(), Point2d(12, 5), 1e-7), -1);
    EXPECT_EQ(CPolylineUtil::PtInLeftOfPolyline(path.get(), Point2d(10, 5), 1e-7), 0);

    EXPECT_EQ(CPolylineUtil::GetSegmentIndexOfPoint(path.get(), Point3d(10, 0, 0)), 1); // a vertex starts its segment
    // The last vertex gives its own index, 2, although no segment starts there, and so does a
    // point beyond the end. Code that uses the result as a segment number must allow for that.
    EXPECT_EQ(CPolylineUtil::GetSegmentIndexOfPoint(path.get(), Point3d(10, 10, 0)), 2);
    EXPECT_EQ(CPolylineUtil::GetSegmentIndexOfPoint(path.get(), Point3d(10, 30, 0)), 2); // beyond the end
    EXPECT_EQ(CPolylineUtil::GetSegmentIndexOfPoint(path.get(), Point3d(4, 1, 0)), 0);
    EXPECT_DOUBLE_EQ(CPolylineUtil::GetDistPointToSegStartPoint(path.get(), Point3d(10, 4, 0)), 4);
    // The point is first brought to the path: (12, 7) becomes (10, 7), which is 7 from the segment
    // start at (10, 0). The straight distance would be about 7.28.
    EXPECT_DOUBLE_EQ(CPolylineUtil::GetDistPointToSegStartPoint(path.get(), Point3d(12, 7, 0)), 7);

    const std::unique_ptr<Polyline> loop(MakePolyline({{0, 0}, {10, 0}, {10, 10}, {5, 0}, {10, 0}}, false));
    // The last vertex returns to vertex 1, and that index is the answer. 0 means the path ends at
    // its own start, -1 that it meets no earlier vertex.
    EXPECT_EQ(CPolylineUtil::IsSubClosed(loop.get()), 1);
    const std::unique_ptr<Polyline> ring(MakePolyline({{0, 0}, {10, 0}, {10, 10}, {0, 0}}, false));
    EXPECT_EQ(CPolylineUtil::IsSubClosed(ring.get()), 0);
    EXPECT_EQ(CPolylineUtil::IsSubClosed(path.get()), -1);

    struct Case {
        std::vector<Point2d> first, second;
        unsigned char startRel, endRel;
        int matched;
    };
    // The two relations describe the start and end of the first polyline: 0 meets nothing, 1 meets
    // the like end of the other, 2 the opposite end. In the first case the end (5, 0) meets the
    // other's start, which gives 2. The result counts the ends that matched.
    const Case cases[] = {{{{0, 0}, {5, 0}}, {{5, 0}, {9, 0}}, 0, 2, 1},
                          {{{0, 0}, {5, 0}}, {{5, 0}, {0, 0}}, 2, 2, 2},
                          {{{0, 0}, {5, 0}}, {{0, 0}, {5, 0}}, 1, 1, 2},
                          {{{0, 0}, {5, 0}}, {{6, 0}, {9, 0}}, 0, 0, 0}};
    for (const auto& c : cases) {
        const std::unique_ptr<Polyline> a(MakePolyline(c.first, false));
        const std::unique_ptr<Polyline> b(MakePolyline(c.second, false));
        // 9 is not among the expected codes, so an output left unset would show up.
        unsigned char startRel = 9, endRel = 9;
        EXPECT_EQ(CPolylineUtil::PolyStartEndPointRelation(a.get(), b.get(), startRel, endRel, 1e-7), c.matched);
        EXPECT_EQ(startRel, c.startRel);
        EXPECT_EQ(endRel, c.endRel);
    }
}
