/*
 * Checks what segments, rays and infinite lines share and where their bounds make them differ. The
 * plane tests cover point-on-curve, nearest point, parameters and direction comparisons; the space
 * tests add nearest pairs, plane hits and crossings of skew lines. Nearest points are clamped to a
 * bounded curve's ends, whereas parameters run on past them. Zero-length segments have their own
 * expected answers.
 */
#include "host/geometry/Line2d.h"
#include "host/geometry/Line3d.h"
#include "host/geometry/LineSeg2d.h"
#include "host/geometry/LineSeg3d.h"
#include "host/geometry/Matrix2d.h"
#include "host/geometry/Plane.h"
#include "host/geometry/Ray2d.h"
#include "host/geometry/Ray3d.h"

#include <gtest/gtest.h>

using namespace cad;

TEST(LineSeg2d, PointOnAndClosestPoint)
{
    const LineSeg2d seg(Point2d(0, 0), Point2d(10, 0));
    struct Case {
        Point2d p;
        bool on;
        // The nearest point is clamped to the ends: (-3,4) projects to x = -3 but yields (0,0), at
        // distance 5. Being on the segment follows the default 1e-7 tolerance, also past an end,
        // so 5e-8 passes and 2e-7 does not.
        Point2d closest;
    } cases[] = {
        {{5, 0}, true, {5, 0}},        {{5, 5e-8}, true, {5, 0}},   {{5, 2e-7}, false, {5, 0}},
        {{10 + 5e-8, 0}, true, {10, 0}}, {{11, 0}, false, {10, 0}}, {{-3, 4}, false, {0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(seg.isOn(c.p), c.on) << c.p.x << "," << c.p.y;
        EXPECT_TRUE(seg.closestPointTo(c.p).isEqualTo(c.closest)) << c.p.x << "," << c.p.y;
    }
    EXPECT_NEAR(seg.distanceTo({-3, 4}), 5.0, 1e-12);
    // The caller's tolerance governs (the system passes its own, e.g. 1e-4).
    EXPECT_TRUE(seg.isOn({5, 5e-5}, Tol(1e-4, 1e-4)));
}

TEST(LineSeg2d, ParamRoundTripAndShape)
{
    LineSeg2d seg(Point2d(1, 1), Point2d(4, 5));
    EXPECT_NEAR(seg.length(), 5.0, 1e-12);
    EXPECT_TRUE(seg.midPoint().isEqualTo({2.5, 3}));
    // The parameter is 0 at the start and 1 at the end, and is not clamped: 1.7 and -2.0 lie off
    // the segment and must still survive the round trip.
    for (double t : {0.0, 0.3, 1.0, 1.7, -2.0})
        EXPECT_NEAR(seg.paramOf(seg.evalPoint(t)), t, 1e-12);
    // Reversing swaps the ends in place, so the translation below moves the new start from (4,5)
    // to (5,5).
    seg.reverse();
    EXPECT_TRUE(seg.startPoint().isEqualTo({4, 5}));
    EXPECT_TRUE(seg.endPoint().isEqualTo({1, 1}));
    seg.transformBy(Matrix2d::translation({1, 0}));
    EXPECT_TRUE(seg.startPoint().isEqualTo({5, 5}));
}

TEST(LinearEnt2d, BoundsOfTheKinds)
{
    // One point lies before the common start and one beyond the segment's end at 10. The line
    // holds both, the ray just the one ahead, the segment neither.
    const Point2d behind(-1, 0), ahead(20, 0);
    const Line2d line(Point2d(0, 0), Vector2d(1, 0));
    const Ray2d ray(Point2d(0, 0), Point2d(1, 0));
    const LineSeg2d seg(Point2d(0, 0), Point2d(10, 0));
    EXPECT_TRUE(line.isOn(behind) && line.isOn(ahead));
    EXPECT_TRUE(!ray.isOn(behind) && ray.isOn(ahead));
    EXPECT_TRUE(!seg.isOn(behind) && !seg.isOn(ahead));
    EXPECT_TRUE(ray.closestPointTo({-5, 3}).isEqualTo(Point2d(0, 0)));
    EXPECT_TRUE(line.closestPointTo({-5, 3}).isEqualTo(Point2d(-5, 0)));
    EXPECT_TRUE(seg.extended().isOn(ahead));
}

TEST(LinearEnt2d, ParallelAndColinear)
{
    const LineSeg2d a(Point2d(0, 0), Point2d(1, 1));
    // This direction is (-2,-2), opposite to a's; parallelism ignores the sense. Its points lie
    // off y = x, so it is not colinear.
    EXPECT_TRUE(a.isParallelTo(LineSeg2d(Point2d(5, 0), Point2d(3, -2))));
    EXPECT_FALSE(a.isColinearTo(LineSeg2d(Point2d(5, 0), Point2d(3, -2))));
    EXPECT_TRUE(a.isColinearTo(Line2d(Point2d(7, 7), Vector2d(-1, -1))));
    EXPECT_TRUE(a.isPerpendicularTo(Line2d(Point2d(0, 0), Vector2d(1, -1))));
    // Without length there is no direction: the segment is parallel to nothing, its nearest point
    // is its one location, and paramOf answers 0 instead of dividing by zero.
    const LineSeg2d zero(Point2d(1, 1), Point2d(1, 1));
    EXPECT_TRUE(zero.isDegenerate());
    EXPECT_FALSE(zero.isParallelTo(a));
    EXPECT_TRUE(zero.isOn({1, 1}));
    EXPECT_TRUE(zero.closestPointTo({5, 5}).isEqualTo({1, 1}));
    EXPECT_EQ(zero.paramOf({5, 5}), 0.0);
}

TEST(LineSeg3d, ClosestPointsAndPlane)
{
    const LineSeg3d a(Point3d(0, 0, 0), Point3d(10, 0, 0));
    const LineSeg3d b(Point3d(5, -1, 2), Point3d(5, 1, 2));
    Point3d p, q;
    // The segments pass each other at x = 5, two units apart in z, so the pair is the foot of the
    // common perpendicular on each.
    ASSERT_TRUE(a.closestPointsTo(b, p, q));
    EXPECT_TRUE(p.isEqualTo({5, 0, 0}));
    EXPECT_TRUE(q.isEqualTo({5, 0, 2}));
    // Beyond the ends the nearest points are clamped.
    ASSERT_TRUE(a.closestPointsTo(LineSeg3d(Point3d(12, 3, 0), Point3d(12, 5, 0)), p, q));
    // The carrying lines would meet at (12,0,0), which is on neither segment; a stops at x = 10
    // and the other at y = 3.
    EXPECT_TRUE(p.isEqualTo({10, 0, 0}));
    EXPECT_TRUE(q.isEqualTo({12, 3, 0}));
    // Parallel segments have no unique nearest pair, so the call returns false.
    EXPECT_FALSE(a.closestPointsTo(LineSeg3d(Point3d(0, 1, 0), Point3d(5, 1, 0)), p, q)); // parallel

    // Projecting (3,0,0) on the direction (1,1,1) gives 3/3 = 1, hence (1,1,1).
    EXPECT_TRUE(Line3d(Point3d(0, 0, 0), Point3d(1, 1, 1)).closestPointTo({3, 0, 0}).isEqualTo({1, 1, 1}));
    EXPECT_TRUE(a.intersectWith(Plane(Point3d(4, 0, 0), Vector3d::kXAxis), p));
    EXPECT_TRUE(p.isEqualTo({4, 0, 0}));
    // The plane x = 11 is past the segment's end at 10, but the ray below, from the same start,
    // reaches it.
    EXPECT_FALSE(a.intersectWith(Plane(Point3d(11, 0, 0), Vector3d::kXAxis), p));
    EXPECT_TRUE(Ray3d(Point3d(0, 0, 0), Vector3d::kXAxis).intersectWith(Plane(Point3d(11, 0, 0), Vector3d::kXAxis), p));
    EXPECT_FALSE(a.intersectWith(Plane::kZXPlane, p)); // lies in it: parallel
}

TEST(LineSeg3d, SkewAndCrossingLines)
{
    const LineSeg3d a(Point3d(0, 0, 0), Point3d(10, 0, 0));
    Point3d p;
    EXPECT_TRUE(a.intersectWith(LineSeg3d(Point3d(5, -1, 0), Point3d(5, 1, 0)), p));
    EXPECT_TRUE(p.isEqualTo({5, 0, 0}));
    EXPECT_FALSE(a.intersectWith(LineSeg3d(Point3d(5, -1, 1e-3), Point3d(5, 1, 1e-3)), p)); // skew
    // The lines miss each other by 1e-3, too much for the default tolerance but within the point
    // tolerance of 1e-2 passed here.
    EXPECT_TRUE(a.intersectWith(LineSeg3d(Point3d(5, -1, 1e-3), Point3d(5, 1, 1e-3)), p, Tol(1e-2, 1e-7)));
    EXPECT_FALSE(a.intersectWith(LineSeg3d(Point3d(15, -1, 0), Point3d(15, 1, 0)), p));
    // x = 15 is beyond a's end, so the crossing exists only once the segments are extended.
    EXPECT_TRUE(a.intersectExtendedWith(LineSeg3d(Point3d(15, -1, 0), Point3d(15, 1, 0)), p));
    EXPECT_TRUE(p.isEqualTo({15, 0, 0}));
    // Colinear segments meeting end to end.
    EXPECT_TRUE(a.intersectWith(LineSeg3d(Point3d(10, 0, 0), Point3d(20, 0, 0)), p));
    EXPECT_TRUE(p.isEqualTo({10, 0, 0}));
}
