/*
 * Checks area, perimeter, centroid, extents and moments of closed loops against formulas worked
 * out by hand. A loop is a list of vertices with a parallel list of bulges, each for the side
 * leaving its vertex; an empty bulge list means straight sides. Moments of inertia are taken about
 * the coordinate axes but principal moments about the centroid, so the two differ by the parallel
 * axis term.
 */
#include "host/geometry/AreaProperties2d.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace cad;

TEST(AreaProperties2d, RectangleAgainstClosedForms)
{
    // 10 x 4 with its lower left corner at (2, 1), both windings.
    const Point2dArray ccw = {{2, 1}, {12, 1}, {12, 5}, {2, 5}};
    const Point2dArray cw = {{2, 1}, {2, 5}, {12, 5}, {12, 1}};
    for (const Point2dArray& loop : {ccw, cw}) {
        const AreaProperties2d props(loop, {});
        const double b = 10, h = 4, a = b * h, cx = 7, cy = 3;
        EXPECT_NEAR(props.area(), a, 1e-9);
        EXPECT_NEAR(props.perimeter(), 28, 1e-9);
        EXPECT_TRUE(props.centroid().isEqualTo({cx, cy}));
        EXPECT_TRUE(props.extents().minPoint().isEqualTo({2, 1}));
        EXPECT_TRUE(props.extents().maxPoint().isEqualTo({12, 5}));
        double ix, iy;
        props.getMomentsOfInertia(ix, iy);
        // The parallel axis theorem gives 10 * 64 / 12 + 40 * 9 = 413.33 about the X axis and 4 *
        // 1000 / 12 + 40 * 49 = 2293.33 about the Y axis.
        EXPECT_NEAR(ix, b * h * h * h / 12 + a * cy * cy, 1e-9);
        EXPECT_NEAR(iy, h * b * b * b / 12 + a * cx * cx, 1e-9);
        EXPECT_NEAR(props.productOfInertia(), a * cx * cy, 1e-9);
        double p1, p2;
        props.getPrincipalMoments(p1, p2);
        // The smaller moment comes first, 53.33 before 333.33, and the axes below follow the same
        // order.
        EXPECT_NEAR(p1, b * h * h * h / 12, 1e-9);
        EXPECT_NEAR(p2, h * b * b * b / 12, 1e-9);
        Vector2d a1, a2;
        props.getPrincipalAxes(a1, a2);
        EXPECT_TRUE(a1.isEqualTo(Vector2d::kXAxis));
        EXPECT_TRUE(a2.isEqualTo(Vector2d::kYAxis));
        double rx, ry;
        props.getRadiiOfGyration(rx, ry);
        EXPECT_NEAR(rx, std::sqrt(ix / a), 1e-12);
        EXPECT_NEAR(ry, std::sqrt(iy / a), 1e-12);
    }
}

TEST(AreaProperties2d, CircleFromTwoHalfCircleBulges)
{
    // Radius 2 about (3, 1): vertices (5, 1) and (1, 1), both bulges 1.
    const double r = 2;
    for (double sign : {1.0, -1.0}) {
        const AreaProperties2d props({{5, 1}, {1, 1}}, {sign, sign});
        EXPECT_NEAR(props.area(), kPi * r * r, 1e-9);
        EXPECT_NEAR(props.perimeter(), kTwoPi * r, 1e-9);
        EXPECT_TRUE(props.centroid().isEqualTo({3, 1}));
        EXPECT_TRUE(props.extents().minPoint().isEqualTo({1, -1}));
        EXPECT_TRUE(props.extents().maxPoint().isEqualTo({5, 3}));
        double ix, iy;
        props.getMomentsOfInertia(ix, iy);
        const double centroidal = kPi * r * r * r * r / 4;
        // With r = 2 the centroidal moment and the area are both 4 pi, so these come to 8 pi and
        // 40 pi.
        EXPECT_NEAR(ix, centroidal + kPi * r * r * 1 * 1, 1e-9);
        EXPECT_NEAR(iy, centroidal + kPi * r * r * 3 * 3, 1e-9);
        double p1, p2;
        props.getPrincipalMoments(p1, p2);
        EXPECT_NEAR(p1, centroidal, 1e-9);
        EXPECT_NEAR(p2, centroidal, 1e-9);
    }
}

TEST(AreaProperties2d, BulgesAddAndRemoveSegments)
{
    // The rectangle (0,0)-(10,8) whose top edge is a half circle of radius 5,
    // bulging out (bulge 1 at (10, 8)) and in (-1).
    const Point2dArray pts = {{0, 0}, {10, 0}, {10, 8}, {0, 8}};
    const double half = kPi * 25 / 2;
    // The third bulge belongs to the side from (10, 8) to (0, 8). A positive bulge swells to the
    // right of the direction of travel, which on this leftward side is up and out of the
    // rectangle.
    const AreaProperties2d out(pts, {0, 0, 1, 0}), in(pts, {0, 0, -1, 0});
    EXPECT_NEAR(out.area(), 80 + half, 1e-9);
    EXPECT_NEAR(in.area(), 80 - half, 1e-9);
    EXPECT_NEAR(out.perimeter(), 8 + 10 + 8 + 5 * kPi, 1e-9);
    // The half disc's centroid lies 4r/(3 pi) above the chord.
    const double dy = 4 * 5 / (3 * kPi);
    EXPECT_NEAR(out.centroid().y, (80 * 4 + half * (8 + dy)) / (80 + half), 1e-9);
    // The half disc cut out hangs below the chord, so its centroid lies at 8 - 2.12 = 5.88, and
    // losing it pulls the whole centroid down to about 2.19.
    EXPECT_NEAR(in.centroid().y, (80 * 4 - half * (8 - dy)) / (80 - half), 1e-9);
    EXPECT_NEAR(out.centroid().x, 5.0, 1e-9);
    EXPECT_NEAR(out.extents().maxPoint().y, 13.0, 1e-9);
    EXPECT_NEAR(in.extents().maxPoint().y, 8.0, 1e-9);
}

TEST(AreaProperties2d, HolesAndRotatedPrincipalAxes)
{
    AreaProperties2d ring({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {});
    // The last argument marks the loop as a hole, so its 2 x 2 = 4 is taken off the 100.
    ring.addLoop({{4, 4}, {4, 6}, {6, 6}, {6, 4}}, {}, true);
    EXPECT_NEAR(ring.area(), 96, 1e-9);
    EXPECT_TRUE(ring.centroid().isEqualTo({5, 5}));

    // A 4 x 1 rectangle turned by 30 degrees: principal axes along its sides.
    const double a = kPi / 6, c = std::cos(a), s = std::sin(a);
    const Vector2d u(c, s), v(-s, c);
    const Point2d o(1, 2);
    const AreaProperties2d tilted({o, o + u * 4, o + u * 4 + v, o + v}, {});
    Vector2d a1, a2;
    tilted.getPrincipalAxes(a1, a2);
    // An axis has no sense of direction, so u and -u both pass.
    EXPECT_TRUE(a1.isParallelTo(u));
    double p1, p2;
    tilted.getPrincipalMoments(p1, p2);
    EXPECT_NEAR(p1, 4.0 / 12, 1e-9);
    EXPECT_NEAR(p2, 64.0 / 12, 1e-9);
}

TEST(AreaProperties2d, DegenerateLoopsGiveZeros)
{
    const AreaProperties2d none({}, {});
    EXPECT_EQ(none.area(), 0.0);
    EXPECT_TRUE(none.extents().isEmpty());
    const AreaProperties2d line({{0, 0}, {5, 0}}, {});
    EXPECT_EQ(line.area(), 0.0);
    // The loop closes back to its start: 5 out and 5 back.
    EXPECT_NEAR(line.perimeter(), 10.0, 1e-12);
    // With zero area there is nothing to divide by, so the centroid is the default point and the
    // radii are zero instead of NaN.
    EXPECT_TRUE(line.centroid().isEqualTo(Point2d()));
    double rx, ry;
    line.getRadiiOfGyration(rx, ry);
    EXPECT_EQ(rx, 0.0);
    double p1, p2;
    line.getPrincipalMoments(p1, p2);
    EXPECT_FALSE(std::isnan(p1) || std::isnan(p2));
}
