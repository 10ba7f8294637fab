/*
 * Checks how circular arcs in the plane and in space are built from three points, from a chord
 * with a bulge or a radius, or from angles, and how they then answer queries and transforms. A
 * bulge is the tangent of a quarter of the sweep, positive for counterclockwise. The parameter
 * starts at startAng and grows by the sweep in the arc's own direction, for clockwise arcs too. A
 * set that cannot build an arc returns false and leaves a degenerate one.
 */
#include "host/geometry/CircArc2d.h"
#include "host/geometry/CircArc3d.h"
#include "host/geometry/Matrix2d.h"
#include "host/geometry/Matrix3d.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

using namespace cad;

TEST(CircArc2d, ThroughThreePoints)
{
    struct Case {
        const char* name;
        Point2d p1, p2, p3;
        Point2d centre;
        double radius, sweep;
        bool clockwise;
    } cases[] = {
        {"quarter ccw", {1, 0}, {std::sqrt(0.5), std::sqrt(0.5)}, {0, 1}, {0, 0}, 1.0, kPi / 2, false},
        {"quarter cw", {0, 1}, {std::sqrt(0.5), std::sqrt(0.5)}, {1, 0}, {0, 0}, 1.0, kPi / 2, true},
        {"major arc", {5, 0}, {-5, 0}, {0, -5}, {0, 0}, 5.0, 1.5 * kPi, false},
        {"shifted", {3, 2}, {2, 3}, {1, 2}, {2, 2}, 1.0, kPi, false},
    };
    for (const Case& c : cases) {
        CircArc2d arc;
        ASSERT_TRUE(arc.set(c.p1, c.p2, c.p3)) << c.name;
        EXPECT_TRUE(arc.center().isEqualTo(c.centre)) << c.name;
        EXPECT_NEAR(arc.radius(), c.radius, 1e-12) << c.name;
        // The sweep is a positive amount for clockwise arcs too. The major arc goes from (5, 0)
        // over (-5, 0) to (0, -5), three quarters of a turn, so 1.5 pi.
        EXPECT_NEAR(arc.sweep(), c.sweep, 1e-12) << c.name;
        EXPECT_EQ(arc.isClockWise(), c.clockwise) << c.name;
        EXPECT_TRUE(arc.startPoint().isEqualTo(c.p1)) << c.name;
        EXPECT_TRUE(arc.endPoint().isEqualTo(c.p3)) << c.name;
        // Two arcs of this circle join the same ends; the middle point decides which one is meant.
        EXPECT_TRUE(arc.isOn(c.p2)) << c.name;
    }
}

TEST(CircArc2d, ThreeDegeneratePointsFailWithoutNaN)
{
    // Three points on a line, two equal points, then three equal points: none of these sets fixes
    // a circle.
    for (const auto& pts : {std::array<Point2d, 3>{Point2d(0, 0), Point2d(1, 1), Point2d(2, 2)},
                            std::array<Point2d, 3>{Point2d(0, 0), Point2d(0, 0), Point2d(2, 2)},
                            std::array<Point2d, 3>{Point2d(1, 1), Point2d(1, 1), Point2d(1, 1)}}) {
        CircArc2d arc;
        EXPECT_FALSE(arc.set(pts[0], pts[1], pts[2]));
        EXPECT_TRUE(arc.isDegenerate());
        EXPECT_FALSE(std::isnan(arc.center().x));
        EXPECT_EQ(arc.length(), 0.0);
        // The failed arc has collapsed onto the first point, so a query returns that point.
        EXPECT_TRUE(arc.closestPointTo({5, 5}).isEqualTo(pts[0]));
    }
}

TEST(CircArc2d, FromBulge)
{
    struct Case {
        const char* name;
        Point2d start, end;
        double bulge;
        Point2d centre;
        double radius;
        Point2d mid;
    } cases[] = {
        {"half circle ccw", {0, 0}, {2, 0}, 1.0, {1, 0}, 1.0, {1, -1}},
        {"half circle cw", {0, 0}, {2, 0}, -1.0, {1, 0}, 1.0, {1, 1}},
        {"quarter", {1, 0}, {0, 1}, std::tan(kPi / 8), {0, 0}, 1.0, {std::sqrt(0.5), std::sqrt(0.5)}},
        {"quarter, cw", {0, 1}, {1, 0}, -std::tan(kPi / 8), {0, 0}, 1.0, {std::sqrt(0.5), std::sqrt(0.5)}},
        {"three quarters", {1, 0}, {0, -1}, std::tan(3 * kPi / 8), {0, 0}, 1.0, {-std::sqrt(0.5), std::sqrt(0.5)}},
    };
    // A quarter circle has the bulge tan(90 / 4 degrees) = 0.414 and three quarters have tan(270 /
    // 4 degrees) = 2.414. A positive bulge lies to the right of the way from start to end, so from
    // (0, 0) to (2, 0) a bulge of 1 has its middle at (1, -1).
    for (const Case& c : cases) {
        const CircArc2d arc(c.start, c.end, c.bulge);
        EXPECT_TRUE(arc.center().isEqualTo(c.centre)) << c.name;
        EXPECT_NEAR(arc.radius(), c.radius, 1e-12) << c.name;
        EXPECT_TRUE(arc.midPoint().isEqualTo(c.mid)) << c.name;
        EXPECT_TRUE(arc.startPoint().isEqualTo(c.start)) << c.name;
        EXPECT_TRUE(arc.endPoint().isEqualTo(c.end)) << c.name;
        EXPECT_NEAR(arc.bulge(), c.bulge, 1e-12) << c.name;
    }
}

TEST(CircArc2d, TinyAndZeroBulges)
{
    // Bulges just above the straight limit the system uses (1e-5): a huge
    // radius, the arc hugging its chord.
    const CircArc2d flat(Point2d(0, 0), Point2d(10, 0), 1e-6);
    EXPECT_NEAR(flat.length(), 10.0, 1e-9);
    // The arc's height over its chord is bulge * chord / 2 = 1e-6 * 5, to the right of the travel
    // and so below the X axis.
    EXPECT_NEAR(flat.midPoint().y, -5e-6, 1e-9);
    EXPECT_NEAR(flat.bulge(), 1e-6, 1e-12);
    EXPECT_TRUE(flat.startPoint().isEqualTo({0, 0}));
    EXPECT_TRUE(flat.endPoint().isEqualTo({10, 0}));
    // Far smaller ones still give finite values.
    const CircArc2d flatter(Point2d(0, 0), Point2d(10, 0), 1e-14);
    EXPECT_TRUE(std::isfinite(flatter.radius()) && std::isfinite(flatter.center().y));
    EXPECT_NEAR(flatter.length(), 10.0, 1e-6);
    CircArc2d none;
    // A zero bulge is a straight line without a centre, and equal ends give no chord, so both are
    // refused.
    EXPECT_FALSE(none.set(Point2d(0, 0), Point2d(10, 0), 0.0));
    EXPECT_TRUE(none.isDegenerate());
    EXPECT_FALSE(none.set(Point2d(3, 3), Point2d(3, 3), 0.5));
}

TEST(CircArc2d, FromRadiusIsShorterCounterclockwiseArc)
{
    // Circles of radius 1 through these ends have their centres at (0, 0) and (1, 1). Going
    // counterclockwise, the first needs a quarter turn and the second three quarters, so the first
    // is chosen.
    const CircArc2d arc(Point2d(1, 0), Point2d(0, 1), 1.0, false);
    EXPECT_TRUE(arc.center().isEqualTo({0, 0}));
    EXPECT_FALSE(arc.isClockWise());
    EXPECT_NEAR(arc.sweep(), kPi / 2, 1e-12);
    // Radius below half the chord: the half circle on the chord.
    const CircArc2d half(Point2d(0, 0), Point2d(4, 0), 1.0, false);
    // No circle of radius 1 spans a chord of 4, so the radius is raised to 2.
    EXPECT_NEAR(half.radius(), 2.0, 1e-12);
    EXPECT_NEAR(half.sweep(), kPi, 1e-12);
}

TEST(CircArc2d, ParamPointLengthRoundTrips)
{
    const CircArc2d arcs[] = {CircArc2d(Point2d(2, 3), 4.0, 0.5, 2.5, Vector2d(0, 1), false),
                              CircArc2d(Point2d(2, 3), 4.0, 0.5, 2.5, Vector2d(1, 1), true),
                              CircArc2d(Point2d(0, 0), Point2d(4, 0), -0.4)};
    for (const CircArc2d& arc : arcs) {
        for (double f : {0.0, 0.25, 0.5, 1.0}) {
            const double t = arc.startAng() + f * arc.sweep();
            EXPECT_NEAR(arc.paramOf(arc.evalPoint(t)), t, 1e-12);
            EXPECT_NEAR(arc.length(arc.startAng(), t), f * arc.length(), 1e-12);
            EXPECT_NEAR(arc.paramAtLength(arc.startAng(), f * arc.length()), t, 1e-12);
            // The tangent points to where the arc goes next.
            const Point2d ahead = arc.evalPoint(t + 1e-6);
            EXPECT_TRUE((ahead - arc.evalPoint(t)).isCodirectionalTo(arc.tangent(t), Tol(1e-7, 1e-5)));
        }
    }
}

TEST(CircArc2d, OnAndClosestPoints)
{
    const CircArc2d upper(Point2d(0, 0), 5.0, 0.0, kPi);
    struct Case {
        Point2d p;
        bool on;
        Point2d closest;
    } cases[] = {
        {{0, 5}, true, {0, 5}},     {{0, 5 + 5e-8}, true, {0, 5}}, {{0, 10}, false, {0, 5}},
        {{0, -5}, false, {5, 0}},   {{-6, -1}, false, {-5, 0}},    {{3, 4}, true, {3, 4}},
        {{0, 0}, false, {5, 0}}, // the centre: the start point
    };
    // The point (0, -5) is on the circle but not on the arc, and equally far from both ends, so
    // the start (5, 0) is returned; (-6, -1) is nearer to the end (-5, 0). A point 5e-8 off the
    // arc still counts as on it, within the default tolerance.
    for (const Case& c : cases) {
        EXPECT_EQ(upper.isOn(c.p), c.on) << c.p.x << "," << c.p.y;
        EXPECT_TRUE(upper.closestPointTo(c.p).isEqualTo(c.closest)) << c.p.x << "," << c.p.y;
    }
}

TEST(CircArc2d, ReverseTransformAndExtents)
{
    CircArc2d arc(Point2d(0, 0), Point2d(2, 0), 1.0); // lower half circle about (1, 0)
    // The lowest point (1, -1) lies between the ends, so a box around the end points alone would
    // miss it.
    const Extents2d box = arc.boundBlock();
    EXPECT_TRUE(box.minPoint().isEqualTo({0, -1}));
    EXPECT_TRUE(box.maxPoint().isEqualTo({2, 0}));
    arc.reverse();
    EXPECT_TRUE(arc.startPoint().isEqualTo({2, 0}));
    EXPECT_TRUE(arc.midPoint().isEqualTo({1, -1}));
    EXPECT_NEAR(arc.bulge(), -1.0, 1e-12);

    // Mirroring turns clockwise into counterclockwise, so the bulge changes sign again.
    arc.transformBy(Matrix2d::mirroring(Point2d(0, 0), Vector2d::kXAxis));
    EXPECT_TRUE(arc.startPoint().isEqualTo({2, 0}));
    EXPECT_TRUE(arc.midPoint().isEqualTo({1, 1}));
    EXPECT_NEAR(arc.bulge(), 1.0, 1e-12);
    // The right factor acts first: (2, 0) turns to (0, 2) and doubles to (0, 4); the middle (1, 1)
    // goes through (-1, 1) to (-2, 2).
    arc.transformBy(Matrix2d::scaling(2.0, Point2d(0, 0)) * Matrix2d::rotation(kPi / 2));
    EXPECT_TRUE(arc.startPoint().isEqualTo({0, 4}));
    EXPECT_TRUE(arc.midPoint().isEqualTo({-2, 2}));
    EXPECT_NEAR(arc.radius(), 2.0, 1e-12);

    double s = 0, e = 0;
    // This arc runs clockwise from 90 degrees to 0; taken counterclockwise its ends swap, and the
    // angles read 0 and pi / 2.
    CircArc2d(Point2d(0, 1), Point2d(1, 0), -std::tan(kPi / 8)).getCcwAngles(s, e);
    EXPECT_NEAR(s, 0.0, 1e-12);
    EXPECT_NEAR(e, kPi / 2, 1e-12);
}

TEST(CircArc3d, FromBulgeFollowsPolylineConvention)
{
    // A clockwise segment (negative bulge) becomes an arc about -Z whose
    // refVec points to the start and whose angles run from 0 to the sweep.
    const CircArc3d cw(Point3d(0, 1, 2), Point3d(1, 0, 2), -std::tan(kPi / 8), Vector3d::kZAxis);
    EXPECT_TRUE(cw.normal().isEqualTo(-Vector3d::kZAxis));
    EXPECT_TRUE(cw.center().isEqualTo({0, 0, 2}));
    EXPECT_TRUE(cw.refVec().isEqualTo(Vector3d::kYAxis));
    EXPECT_NEAR(cw.startAng(), 0.0, 1e-12);
    EXPECT_NEAR(cw.endAng(), kPi / 2, 1e-12);
    EXPECT_TRUE(cw.endPoint().isEqualTo({1, 0, 2}));
    EXPECT_TRUE(cw.midPoint().isEqualTo({std::sqrt(0.5), std::sqrt(0.5), 2}));

    const CircArc3d ccw(Point3d(1, 0, 0), Point3d(0, 1, 0), std::tan(kPi / 8), Vector3d::kZAxis);
    EXPECT_TRUE(ccw.normal().isEqualTo(Vector3d::kZAxis));
    double s = 0, e = 0;
    ccw.getOcsAngles(s, e);
    EXPECT_NEAR(s, 0.0, 1e-12);
    EXPECT_NEAR(e, kPi / 2, 1e-12);
}

TEST(CircArc3d, ThreePointsInSpaceAndQueries)
{
    CircArc3d arc;
    ASSERT_TRUE(arc.set(Point3d(1, 0, 0), Point3d(0, 0, 1), Point3d(-1, 0, 0))); // upper half in XZ
    EXPECT_TRUE(arc.center().isEqualTo({0, 0, 0}));
    EXPECT_NEAR(arc.radius(), 1.0, 1e-12);
    EXPECT_TRUE(arc.normal().isParallelTo(Vector3d::kYAxis));
    EXPECT_NEAR(arc.length(), kPi, 1e-12);
    EXPECT_TRUE(arc.isOn({0, 0, 1}));
    EXPECT_FALSE(arc.isOn({0, 0, -1}));
    EXPECT_FALSE(arc.isOn({0, 0.1, 1}));
    // The point drops onto the arc's plane as (0, 0, 3) and is then pulled in to the radius.
    EXPECT_TRUE(arc.closestPointTo({0, 7, 3}).isEqualTo({0, 0, 1}));
    EXPECT_TRUE(arc.closestPointTo({0, 0, -3}).isEqualTo({1, 0, 0}) ||
                arc.closestPointTo({0, 0, -3}).isEqualTo({-1, 0, 0}));
    const Extents3d box = arc.boundBlock();
    EXPECT_TRUE(box.minPoint().isEqualTo({-1, 0, 0}));
    EXPECT_TRUE(box.maxPoint().isEqualTo({1, 0, 1}));
    // The arc was valid until here: a failed set has to clear it and not keep the old circle.
    EXPECT_FALSE(arc.set(Point3d(0, 0, 0), Point3d(1, 1, 1), Point3d(2, 2, 2)));
    EXPECT_TRUE(arc.isDegenerate());
}

TEST(CircArc3d, TransformAndReverseKeepPoints)
{
    CircArc3d arc(Point3d(1, 2, 3), Vector3d(0, 0, 1), Vector3d(1, 0, 0), 2.0, 0.3, 2.0);
    const Point3d s = arc.startPoint(), m = arc.midPoint(), e = arc.endPoint();
    // A mirroring reverses the turning sense, so the middle point is checked along with the ends;
    // an arc going the other way round would still match the ends. The scaling makes the radius 2
    // * 1.5 = 3.
    const Matrix3d xf = Matrix3d::mirroring(Plane(Point3d(0, 0, 0), Vector3d(1, 1, 0))) *
                        Matrix3d::rotation(0.7, Vector3d(1, 2, 3), Point3d(4, 5, 6)) * Matrix3d::scaling(1.5);
    CircArc3d moved = arc;
    moved.transformBy(xf);
    EXPECT_TRUE(moved.startPoint().isEqualTo(xf * s));
    EXPECT_TRUE(moved.midPoint().isEqualTo(xf * m));
    EXPECT_TRUE(moved.endPoint().isEqualTo(xf * e));
    EXPECT_NEAR(moved.radius(), 3.0, 1e-12);
    arc.reverse();
    EXPECT_TRUE(arc.startPoint().isEqualTo(e));
    EXPECT_TRUE(arc.midPoint().isEqualTo(m));
    EXPECT_TRUE(arc.endPoint().isEqualTo(s));
}
